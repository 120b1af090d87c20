#include "Prefabs.h"

#include "Effects/AudioPlayer.h"
#include "Effects/ParticleDynamicSpawner.h"
#include "Effects/SpriteFlasher.h"
#include "Enemy/EnemyManager.h"
#include "Enemy/EnemyMovement.h"
#include "Kit.h"
#include "Layers.h"
#include "LevelLayout.h"
#include "LevelSettings.h"
#include "NPCs/BuyerAI.h"
#include "Potions/Potion.h"
#include "Triggers/Hitbox2D.h"
#include "Triggers/Hurtbox2D.h"
#include "Triggers/ProjectileManager.h"
#include "Visuals.h"
#include "Wands/ShootBehaviour.h"
#include "YSort.h"
#include "engine/assets/AssetStore.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"

namespace content {
namespace {

using engine::Color;
using engine::GameObject;

// A potion standing on a spot: its bottom on the spot, drawn over the furniture it stands on.
void BuildPotion(GameObject& root, const char* sprite, EssenceType kind) {
    root.AddComponent<Potion>().SetEssenceType(kind);
    kit::StandingNode("Art", &root.transform(), {0, 0.23f}, sprite, 0.55f, 30);
}

// A burst that removes its object once its last particle is gone.
engine::ParticleSystem& Burst(GameObject& root, const char* sprite, int count) {
    auto& ps = root.AddComponent<engine::ParticleSystem>();
    ps.sprite = kit::SpriteNamed(sprite);
    ps.main.duration = 0.5f;
    ps.main.loop = false;
    ps.main.playOnAwake = true;
    ps.main.stopAction = engine::ParticleStopAction::Destroy;
    ps.emission.bursts = {{0, count}};
    ps.sortingOrder = DrawLayer::Overhead - 100;
    return ps;
}

void BuildHitEffect(GameObject& root) {
    auto& ps = Burst(root, "essence_spark", 7);
    ps.main.startLifetimeMin = 0.18f;
    ps.main.startLifetimeMax = 0.32f;
    ps.main.startSpeedMin = 2.5f;
    ps.main.startSpeedMax = 4.5f;
    ps.main.startSizeMin = 0.12f;
    ps.main.startSizeMax = 0.22f;
    ps.main.startColor = Color{1, 0.95f, 0.7f, 1};
    ps.main.endColor = Color{1, 0.6f, 0.3f, 0};
    ps.main.endSizeFactor = 0.3f;
    ps.main.drag = 4;
    ps.shape.arc = 70;  // a spray along the hit's direction
}

void BuildDeathEffect(GameObject& root) {
    auto& ps = Burst(root, "death_puff", 10);
    ps.main.duration = 0.7f;
    ps.main.startLifetimeMin = 0.45f;
    ps.main.startLifetimeMax = 0.7f;
    ps.main.startSpeedMin = 0.8f;
    ps.main.startSpeedMax = 2.0f;
    ps.main.startSizeMin = 0.35f;
    ps.main.startSizeMax = 0.6f;
    ps.main.startColor = Color{0.95f, 0.92f, 1, 0.9f};
    ps.main.endColor = Color{0.8f, 0.75f, 0.9f, 0};
    ps.main.endSizeFactor = 1.8f;
    ps.main.drag = 3;
    ps.shape.arc = 360;
    ps.shape.radius = 0.15f;
}

// How an enemy kind looks and how big it is; its numbers are its settings asset's.
struct EnemyLook {
    const char* asset;   // the UniqueEnemyDatabase, named like the prefab
    const char* frames;  // walk frames <frames>_0 and <frames>_1
    float radius;        // of the solid body, world units
    float scale;         // of the picture
};

// The enemy's root keeps the manager, the movement and the effects, and stays for the removal after the
// death; the body below it moves, takes the hits and is hidden at the death.
void BuildEnemy(GameObject& root, const EnemyLook& look) {
    auto database = engine::AssetStore::Main().Load<UniqueEnemyDatabase>(look.asset);

    GameObject& body = kit::Node("Body", &root.transform());
    body.AddComponent<YSortGroup>();
    auto& rb = body.AddComponent<engine::Rigidbody2D>();
    rb.SetFreezeRotation(true);
    kit::Circle(body, look.radius, false, Layer::Enemy, {0, look.radius * 0.8f});

    GameObject& hurt = kit::Node("Hurtbox", &body.transform());
    kit::Circle(hurt, look.radius * 1.3f, true, Layer::EnemyHurtbox, {0, look.radius});
    auto& hurtbox = hurt.AddComponent<Hurtbox2D>();
    hurtbox.connectedDamageReceiverObj = root;

    GameObject& visual = kit::Node("Visual", &body.transform());
    visual.transform().SetLocalScale({look.scale, look.scale, 1});
    kit::Standing(visual, std::string(look.frames) + "_0", 0, true);
    visual.AddComponent<Character>();
    Loop(visual, {std::string(look.frames) + "_0", std::string(look.frames) + "_1"}, 5);
    GameObject& shadow = kit::FlatNode("Shadow", &body.transform(), {0, 0.02f}, "shadow", DrawLayer::GroundDecal);
    shadow.transform().SetLocalScale({look.radius * 2.6f, look.radius * 2.6f, 1});

    auto& movement = root.AddComponent<EnemyMovement>();
    movement.enemyDatabase = database;
    movement.enemyTransform = visual.transform();
    movement.enemyRigidbody = rb;
    auto& enemy = root.AddComponent<EnemyManager>();
    enemy.enemyDatabase = database;
    enemy.movement = movement;
    enemy.enemyRigidbody = rb;

    // A hit flashes the body white, sounds and sprays sparks away from the wand; a death puffs and squishes.
    auto& flasher = visual.AddComponent<SpriteFlasher>();
    flasher.flashMaterial = engine::Materials::FlashWhite();
    flasher.flashDuration = 0.08f;
    auto sound = [&root](const char* clip, float volume, float minPitch, float maxPitch) -> AudioPlayer& {
        auto& player = root.AddComponent<AudioPlayer>();
        player.source = AddSound(root, clip, volume);
        player.minPitch = minPitch;
        player.maxPitch = maxPitch;
        return player;
    };
    auto& hitSound = sound("hit", 0.7f, 0.9f, 1.15f);
    auto& deathSound = sound("death", 0.8f, 0.9f, 1.1f);
    auto spawner = [&](const char* effect) -> ParticleDynamicSpawner& {
        auto& s = root.AddComponent<ParticleDynamicSpawner>();
        s.effectPrefab = &engine::PrefabRegistry::Get(effect);
        s.positionTarget = hurt.transform();
        return s;
    };
    auto& hitSpray = spawner(HIT_EFFECT);
    auto& deathPuff = spawner(DEATH_EFFECT);
    enemy.EnemyHitFeedbacks.Add([flasher = engine::Ref<SpriteFlasher>(flasher),
                                 hitSound = engine::Ref<AudioPlayer>(hitSound),
                                 hitSpray = engine::Ref<ParticleDynamicSpawner>(hitSpray)](engine::Vector2 direction) {
        if (flasher) flasher->Flash();
        if (hitSound) hitSound->Play();
        if (hitSpray) hitSpray->SpawnLookingAtDirection(direction);
    });
    enemy.EnemyDeathFeedbacks.Add(
        [deathSound = engine::Ref<AudioPlayer>(deathSound),
         deathPuff = engine::Ref<ParticleDynamicSpawner>(deathPuff)](engine::Vector2 direction) {
            if (deathPuff) deathPuff->SpawnLookingAtDirection(direction);
            if (deathSound) deathSound->Play();
        });
}

// A bolt flying along its own up axis; its hit box delivers the wand's hits.
void BuildProjectile(GameObject& root) {
    root.AddComponent<engine::Rigidbody2D>().SetFreezeRotation(true);  // moved by its transform
    auto& projectile = root.AddComponent<ProjectileManager>();
    projectile.shootBehaviour = engine::AssetStore::Main().Load<ShootBehaviour>("WandShoot");
    projectile.rotationOffset = 90;  // the wand's heading points its -x at the stick; the bolt flies along +y
    projectile.timeToExpire = 1.2f;
    GameObject& head = kit::Node("Hitbox", &root.transform());
    kit::Circle(head, 0.2f, true, Layer::Wand);
    head.AddComponent<Hitbox2D>();
    GameObject& art = kit::Node("Art", &root.transform());
    kit::Standing(art, "projectile", 60, true);
    AddSound(root, "shoot", 0.5f).playOnAwake = true;
}

// A villager: walks the navigation mesh to a shelf, the counter and the exit, with the potion it took
// shown over its head. Its look is picked when it is made.
void BuildBuyer(GameObject& root) {
    auto level = engine::AssetStore::Main().Load<content::LevelSettings>(content::LEVEL_SETTINGS);
    root.AddComponent<YSortGroup>();
    auto& agent = root.AddComponent<engine::NavMeshAgent>();
    agent.SetRadius(layout::BUYER_RADIUS);

    GameObject& pivot = kit::Node("ScalePivot", &root.transform());
    GameObject& art = kit::Node("Art", &pivot.transform());
    kit::Standing(art, "buyer_0", 0, true);
    art.AddComponent<Character>();
    auto& animator = art.AddComponent<engine::Animator>();
    GameObject& shadow = kit::FlatNode("Shadow", &root.transform(), {0, 0.02f}, "shadow", DrawLayer::GroundDecal);
    shadow.transform().SetLocalScale({0.7f, 0.7f, 1});

    GameObject& head = kit::Node("PotionInHead", &root.transform(), {0, 1.38f});
    GameObject& purple = kit::StandingNode("Purple", &head.transform(), {}, "potion_purple", 0.5f, 40, true);
    GameObject& orange = kit::StandingNode("Orange", &head.transform(), {}, "potion_orange", 0.5f, 40, true);
    head.SetActive(false);

    auto& look = root.AddComponent<BuyerLook>();
    look.animator = animator;
    look.agent = agent;

    auto& buyer = root.AddComponent<BuyerAI>();
    // Buyers bound for one point crowd round it: a radius that holds a few of them side by side lets each
    // count as arrived instead of all of them jostling just outside it for ever.
    buyer.minRadius = 0.65f;
    buyer.navMeshAgent = agent;
    buyer.characterScalePivot = pivot.transform();
    buyer.potionInHead = head;
    buyer.purplePotion = purple;
    buyer.orangePotion = orange;
    buyer.speedClamp = {level->BuyerSpeedMin, level->BuyerSpeedMax};
    buyer.accelerationClamp = {level->BuyerAccelerationMin, level->BuyerAccelerationMax};
    buyer.npcSetScale = {1, 1, 1};  // the pictures are drawn at their size
}

}  // namespace

void RegisterPrefabs() {
    using engine::Prefab;
    using engine::PrefabRegistry;
    PrefabRegistry::Register(
        Prefab{POTION_PURPLE, [](GameObject& r) { BuildPotion(r, "potion_purple", EssenceType::Purple); }});
    PrefabRegistry::Register(
        Prefab{POTION_ORANGE, [](GameObject& r) { BuildPotion(r, "potion_orange", EssenceType::Orange); }});
    PrefabRegistry::Register(Prefab{HIT_EFFECT, BuildHitEffect});
    PrefabRegistry::Register(Prefab{DEATH_EFFECT, BuildDeathEffect});
    PrefabRegistry::Register(Prefab{PROJECTILE, BuildProjectile});
    PrefabRegistry::Register(Prefab{BUYER, BuildBuyer});
    static constexpr EnemyLook slime{ENEMY_PURPLE_SLIME, "enemy_slime", 0.3f, 0.9f};
    static constexpr EnemyLook imp{ENEMY_ORANGE_IMP, "enemy_imp", 0.26f, 0.85f};
    static constexpr EnemyLook brute{ENEMY_PURPLE_BRUTE, "enemy_brute", 0.45f, 1.0f};
    for (const EnemyLook* look : {&slime, &imp, &brute})
        PrefabRegistry::Register(Prefab{look->asset, [look](GameObject& r) { BuildEnemy(r, *look); }});
}

}  // namespace content
