#include "Prefabs.h"

#include "Kit.h"
#include "Potions/Potion.h"
#include "YSort.h"
#include "engine/assets/AssetStore.h"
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

}  // namespace

void RegisterPrefabs() {
    using engine::Prefab;
    using engine::PrefabRegistry;
    PrefabRegistry::Register(Prefab{POTION_PURPLE, [](GameObject& r) { BuildPotion(r, "potion_purple", EssenceType::Purple); }});
    PrefabRegistry::Register(Prefab{POTION_ORANGE, [](GameObject& r) { BuildPotion(r, "potion_orange", EssenceType::Orange); }});
    PrefabRegistry::Register(Prefab{HIT_EFFECT, BuildHitEffect});
    PrefabRegistry::Register(Prefab{DEATH_EFFECT, BuildDeathEffect});
}

}  // namespace content
