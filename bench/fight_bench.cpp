// A fight at full load, one engine frame of 0.02 s (one physics step) per iteration: three walled enemy
// areas with a spawner of ten enemies each, the player walking through them with a melee wand spun at
// about 100 turns per minute (spin bonus on), and a ranged wand firing fans so that about 30 projectiles
// are alive.
//
// The physics step is timed by phase hooks around the engine's physics hook. The game's contact
// handlers (hit boxes, the area detector) run inside that step; they are timed by thin subclasses and
// moved from the physics share to the game's. Everything else in the frame (the components' hooks,
// routines, tweens, instantiating and destroying projectiles, the engine's frame loop) is counted as the
// game's, so the game's share is an upper bound. Counters: game_us and physics_us per frame, and
// ratio = game / physics (target: at most 0.5).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Enemy/EnemyManager.h"
#include "Enemy/EnemyMovement.h"
#include "Enemy/EnemySpawner.h"
#include "Player/InputOrbiter.h"
#include "Player/PlayerInput.h"
#include "Triggers/Hitbox2D.h"
#include "Triggers/Hurtbox2D.h"
#include "Triggers/InteractionTrigger2D.h"
#include "Triggers/ProjectileManager.h"
#include "Utils/StaticEvents.h"
#include "Wands/EnemyArea.h"
#include "Wands/ShootBehaviour.h"
#include "Wands/SpinDamageBehaviour.h"
#include "Wands/SpinWandFeedbackManager.h"
#include "Wands/WandManager.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "packages/TweenManagers/ScaleTween.h"

using namespace engine;
using Quorvane::TweenManagers::ScaleTween;

namespace {

using Clock = std::chrono::steady_clock;
// Filled by the timed handlers below and zeroed by BM_Fight before each measured step, so after a
// step it holds that one frame's total.
double handlerSeconds = 0;  // game contact handlers inside the physics step, this frame
// Raised by the hit callback MakeWand adds to both wands; BM_Fight zeroes it after the warm-up so
// the average covers measured frames alone.
long wandHits = 0;

// The steady clock never runs backwards, so the seconds returned cannot be negative.
double Since(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

// Calls the base handler unchanged and adds its duration to handlerSeconds. The melee head and the
// projectiles both carry it, so hits from either wand are moved to the game's share.
struct TimedHitbox : Hitbox2D {
    void OnTriggerEnter2D(Collider2D& other) override {
        const auto t0 = Clock::now();
        Hitbox2D::OnTriggerEnter2D(other);
        handlerSeconds += Since(t0);
    }
};
// Times entering and leaving alike, since the wands show and hide on these events and both run
// inside the physics step.
struct TimedTrigger : InteractionTrigger2D {
    void OnTriggerEnter2D(Collider2D& other) override {
        const auto t0 = Clock::now();
        InteractionTrigger2D::OnTriggerEnter2D(other);
        handlerSeconds += Since(t0);
    }
    void OnTriggerExit2D(Collider2D& other) override {
        const auto t0 = Clock::now();
        InteractionTrigger2D::OnTriggerExit2D(other);
        handlerSeconds += Since(t0);
    }
};

// Half the side of a square area: each is 12 wide, and with centres 16 apart there is a gap of 4
// between neighbours, for example from -10 to -6.
constexpr float kAreaHalf = 6;
const float kAreaX[] = {-16, 0, 16};

// The position is set after parenting, and callers pass the full position for children too, such
// as the player's position plus an offset for a wand head.
GameObject& Make(const std::string& name, Vector3 p, Transform* parent = nullptr) {
    GameObject& go = GameObject::Create(name, parent);
    go.transform().SetPosition(p);
    return go;
}
BoxCollider2D& Box(GameObject& go, Vector2 size, bool trigger) {
    auto& c = go.AddComponent<BoxCollider2D>();
    c.SetSize(size);
    c.SetIsTrigger(trigger);
    return c;
}

// Owns the shared enemy and wand settings and builds the arena. The prefab builders capture this
// object's address, so it must stay alive and in place for as long as an enemy or projectile can
// be instantiated.
struct Fight {
    std::shared_ptr<UniqueEnemyDatabase> enemyKind = std::make_shared<UniqueEnemyDatabase>();
    std::shared_ptr<SpinDamageBehaviour> spin = std::make_shared<SpinDamageBehaviour>();
    std::shared_ptr<ShootBehaviour> shoot = std::make_shared<ShootBehaviour>();
    // This pointer, the player and the spawners are borrowed from scene objects; they are null or
    // empty until Build has run, and Drive relies on them.
    PlayerInput* input = nullptr;
    GameObject* player = nullptr;
    std::vector<EnemySpawner*> spawners;
    float stickAngle = 0;
    int frame = 0;

    void Build() {
        enemyKind->Health = 1e9f;  // nobody dies: the load stays full
        enemyKind->MovementSpeed = 20;
        shoot->ProjectileSpeed = 6;
        // With a burst of 3 every 0.1 s and a lifetime of 1, about 3 / 0.1 * 1 = 30 projectiles
        // are in flight once the first ones start to expire.
        shoot->ProjectileInterval = 0.1f;
        shoot->ProjectileBurstCount = 3;
        shoot->ProjectileBurstSpread = 20;
        shoot->ProjectilePrefab = PrefabRef("BenchProjectile");

        // Runs on the root of each new enemy. The collider and rigidbody sit on a child body,
        // while the movement and manager components sit on the root and are pointed at that child.
        PrefabRegistry::Register(Prefab{"BenchEnemy", [this](GameObject& root) {
                                            GameObject& body = GameObject::Create("Body", &root.transform());
                                            auto& rb = body.AddComponent<Rigidbody2D>();
                                            rb.SetFreezeRotation(true);
                                            auto& hurt = body.AddComponent<CircleCollider2D>();
                                            hurt.SetRadius(0.4f);
                                            hurt.SetIsTrigger(true);
                                            // The hurtbox is on the child but EnemyManager is on
                                            // the root, so damage has to be directed there
                                            // explicitly.
                                            body.AddComponent<Hurtbox2D>().connectedDamageReceiverObj = root;
                                            // Solid feet keep the enemy inside its walls.
                                            GameObject& feet = GameObject::Create("Feet", &body.transform());
                                            feet.AddComponent<CircleCollider2D>().SetRadius(0.3f);
                                            auto& movement = root.AddComponent<EnemyMovement>();
                                            movement.enemyDatabase = enemyKind;
                                            movement.enemyTransform = body.transform();
                                            movement.enemyRigidbody = rb;
                                            auto& enemy = root.AddComponent<EnemyManager>();
                                            enemy.enemyDatabase = enemyKind;
                                            enemy.movement = movement;
                                            enemy.enemyRigidbody = rb;
                                        }});
        PrefabRegistry::Register(Prefab{"BenchProjectile", [this](GameObject& root) {
                                            root.AddComponent<Rigidbody2D>();
                                            auto& pm = root.AddComponent<ProjectileManager>();
                                            pm.shootBehaviour = shoot;
                                            pm.timeToExpire = 1;
                                            auto& c = root.AddComponent<CircleCollider2D>();
                                            c.SetRadius(0.15f);
                                            c.SetIsTrigger(true);
                                            // The timed variant keeps the cost of projectile hits
                                            // out of the physics share.
                                            root.AddComponent<TimedHitbox>();
                                        }});

        CreationBatch batch;
        for (float x : kAreaX) {
            GameObject& area = Make("EnemyArea", {x, 0, 0});
            Box(area, {2 * kAreaHalf, 2 * kAreaHalf}, true);
            area.AddComponent<EnemyArea>();
            // Each row is an offset from the area's centre and a size. For the area at 16 the
            // third wall is centred at 22, 0.5 wide and 12 high, so its inner face is at 21.75.
            const Vector2 walls[4][2] = {{{0, kAreaHalf}, {2 * kAreaHalf, 0.5f}},
                                         {{0, -kAreaHalf}, {2 * kAreaHalf, 0.5f}},
                                         {{kAreaHalf, 0}, {0.5f, 2 * kAreaHalf}},
                                         {{-kAreaHalf, 0}, {0.5f, 2 * kAreaHalf}}};
            for (const auto& w : walls) Box(Make("Wall", {x + w[0].x, w[0].y, 0}), w[1], false);

            auto& spawner = Make("Spawner", {x, 0, 0}).AddComponent<EnemySpawner>();
            // The four points lie at -3, -1, 1 and 3 from the centre, at heights 0, 1.5, 0 and
            // 1.5, well inside the walls.
            for (int i = 0; i < 4; ++i)
                spawner.spawnPoints.emplace_back(
                    Make("Point", {x - 3 + 2.0f * static_cast<float>(i), 1.5f * static_cast<float>(i % 2), 0})
                        .transform());
            EnemySpawnEntry entry;
            entry.enemy = PrefabRef("BenchEnemy");
            entry.spawnWeight = 1;
            spawner.enemySpawnEntries = {entry};
            // Three areas with this limit give at most 30 living enemies.
            spawner.spawningLimit = 10;
            spawners.push_back(&spawner);
        }

        // Must exist before MakeWand, which reads the player's position and input. The first Drive
        // moves the player from here to about x = 0.07.
        player = &Make("Player", {kAreaX[0], 0, 0});
        input = &player->AddComponent<PlayerInput>();
        // A child of the player, so it is carried along as Drive moves the player; both wands
        // listen to this one detector.
        GameObject& detector = Make("Detector", {kAreaX[0], 0, 0}, &player->transform());
        detector.AddComponent<Rigidbody2D>();
        auto& dc = detector.AddComponent<CircleCollider2D>();
        dc.SetRadius(0.5f);
        dc.SetIsTrigger(true);
        auto& trigger = detector.AddComponent<TimedTrigger>();

        MakeWand("MeleeWand", WandType::Melee, {spin}, true, trigger);
        MakeWand("RangedWand", WandType::Ranged, {shoot}, false, trigger);
    }

    // Builds one wand at the player's position. Only the melee wand gets a hitbox on its head and
    // spin feedback; the ranged one keeps a null hitbox and hits through its projectiles.
    void MakeWand(const std::string& name, WandType type, std::vector<std::shared_ptr<WandBehaviour>> behaviours,
                  bool melee, InteractionTrigger2D& detector) {
        auto db = std::make_shared<UniqueWandDatabase>();
        db->Damage = 4;
        db->KnockbackValue = 4;
        db->HurtWhenStatic = true;
        db->WandType = type;
        db->MainWandBehaviours = std::move(behaviours);

        GameObject& wandObj = Make(name, player->transform().position());
        wandObj.AddComponent<Rigidbody2D>().SetFreezeRotation(true);
        GameObject& head = Make("Head", player->transform().position() + Vector3{-0.8f, 0, 0}, &wandObj.transform());
        Hitbox2D* hitbox = nullptr;
        if (melee) {
            Box(head, {0.6f, 0.6f}, true);
            hitbox = &head.AddComponent<TimedHitbox>();
            hitbox->SetDamageDealerObj(wandObj);
        }
        auto& orbiter = wandObj.AddComponent<InputOrbiter>();
        orbiter.input = input;
        orbiter.player = player->transform();
        orbiter.orbitingObject = wandObj.transform();
        orbiter.inputOrbitType = InputOrbitType::OrbitOnRawAxis;
        orbiter.moveSpeed = 20;
        GameObject& visual = Make("Visual", wandObj.transform().position(), &wandObj.transform());
        std::vector<ScaleTween*> tweens;
        // All three tweens scale the same visual. Index 1 grows it to full size for entering an
        // area, while 0 and 2 shrink it to 0.2 for the start and for leaving, so the order must
        // match the assignments below.
        for (int i = 0; i < 3; ++i) {
            auto& t = wandObj.AddComponent<ScaleTween>();
            t.SetTweeningTransform(visual.transform());
            t.SetScaleTarget(i == 1 ? Vector3{1, 1, 1} : Vector3{0.2f, 0.2f, 1});
            t.TweenSettings.Duration = 0.2f;
            tweens.push_back(&t);
        }
        GameObject& effect = Make("Trail", wandObj.transform().position(), &wandObj.transform());
        auto& wand = wandObj.AddComponent<WandManager>();
        wand.SetThisWandDatabase(db);
        wand.SetWandHeadPivot(head.transform());
        wand.wandHitbox = hitbox;
        wand.wandOrbiter = orbiter;
        wand.triggerEnemyAreaStartTween = tweens[0];
        wand.triggerEnemyAreaEnterTween = tweens[1];
        wand.triggerEnemyAreaExitTween = tweens[2];
        wand.triggerEnemyAreaDetector = detector;
        wand.effects = {effect};
        wand.OnWandHit.Add([](Hurtbox2D&, IDamageDealer*, IDamageReceiver*) { ++wandHits; });
        if (melee) {
            auto& feedback = Make("SpinFeedback", {}).AddComponent<SpinWandFeedbackManager>();
            // The same behaviour object the wand's database holds, so the feedback follows the
            // spin of this wand.
            feedback.connectedBehaviour = spin;
            feedback.wand = wand;
        }
    }

    // The stick turns 12 degrees a frame (100 turns per minute); the player walks back and forth across
    // the three areas, so the wand is shown, hidden and shown again.
    void Drive() {
        // Call once before every engine step: the motion depends on the frame count and not on
        // elapsed time.
        ++frame;
        stickAngle += 12;
        const float r = stickAngle * Mathf::Deg2Rad;
        input->SetInput({100 * std::cos(r), 100 * std::sin(r)});
        // One full walk takes 2 * pi / 0.004, about 1571 frames or 31 s. The reach of 18 goes 2
        // past the outer centres at 16, and the gaps between areas are crossed on the way.
        const float x = 18 * std::sin(static_cast<float>(frame) * 0.004f);
        player->transform().SetPosition({x, 0.3f * std::sin(static_cast<float>(frame) * 0.05f), 0});
    }
};

// The library may call this several times with different iteration counts, so each call resets the
// static events, reseeds and builds a new arena.
void BM_Fight(benchmark::State& state) {
    Log::SetConsoleOutput(false);
    ResetStaticEvents();
    Random::InitState(7);
    {
        // The inner block ends the fight and the engine before the prefab registry is cleared.
        Engine eng;
        Fight fight;
        fight.Build();
        PhysicsWorld::Get();
        Clock::time_point physicsStart;
        double physicsSeconds = 0;
        // Orders one below and one above the physics hook bracket it closely. Both hooks capture
        // locals by reference, so the engine must not be stepped outside this block.
        eng.AddPhaseHook(FramePhase::FixedStep, PhysicsWorld::kHookOrder - 1, [&] { physicsStart = Clock::now(); });
        eng.AddPhaseHook(FramePhase::FixedStep, PhysicsWorld::kHookOrder + 1,
                         [&] { physicsSeconds += Since(physicsStart); });
        for (int i = 0; i < 300; ++i) {  // projectiles up to their steady count
            fight.Drive();
            eng.Step(Time::fixedDeltaTime());
        }

        wandHits = 0;
        double frameTotal = 0, physicsTotal = 0, handlerTotal = 0, projectiles = 0;
        for (auto _ : state) {
            fight.Drive();
            // Also discards what the hooks added up during the warm-up.
            physicsSeconds = 0;
            handlerSeconds = 0;
            // Taken after Drive, so the counters leave out the driving and the projectile search
            // below; the library's own time per iteration includes both.
            const auto t0 = Clock::now();
            eng.Step(Time::fixedDeltaTime());
            frameTotal += Since(t0);
            physicsTotal += physicsSeconds;
            handlerTotal += handlerSeconds;
            projectiles += static_cast<double>(FindObjectsOfType<ProjectileManager>().size());
        }
        const double n = static_cast<double>(state.iterations());
        // Handler time is inside the physics time, so it is taken off here and added to the game.
        // With a frame of 100 us, physics 40 and handlers 10, physics is 30 and the game 100 - 40
        // + 10 = 70, a ratio of about 2.3.
        const double physics = (physicsTotal - handlerTotal) / n;
        const double game = (frameTotal - physicsTotal + handlerTotal) / n;
        state.counters["game_us"] = game * 1e6;
        state.counters["physics_us"] = physics * 1e6;
        state.counters["ratio"] = game / physics;
        state.counters["projectiles"] = projectiles / n;
        state.counters["hits"] = static_cast<double>(wandHits) / n;
        // A count taken once after the last frame, not an average, showing whether the load was
        // still full.
        std::size_t enemies = 0;
        for (auto* s : fight.spawners) enemies += s->LivingEnemyCount();
        state.counters["enemies"] = static_cast<double>(enemies);
    }
    // The registered builders still hold the address of the fight that has just ended, so they are
    // dropped before anything can instantiate from them.
    PrefabRegistry::Clear();
    ResetStaticEvents();
}

}  // namespace

BENCHMARK(BM_Fight)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
