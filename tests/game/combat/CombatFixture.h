/*
 * Provides the base fixture and building blocks for combat tests: stub dealers and receivers, and
 * makers for hit boxes, hurt boxes, enemies, wands and areas in a fresh engine per test. Makers
 * that wire references do so within one creation batch, so the objects come back connected and
 * past their creation hooks. Tests then advance the simulation with Frames or Seconds and read the
 * stubs, the reports or the tween log. The references and raw pointers handed out point to objects
 * of the engine and end with it in TearDown. A derived fixture that overrides SetUp or TearDown
 * has to call the ones here.
 */
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Enemy/EnemyManager.h"
#include "Enemy/EnemyMovement.h"
#include "Enemy/UniqueEnemyDatabase.h"
#include "HookRecorder.h"
#include "Player/InputOrbiter.h"
#include "Player/PlayerInput.h"
#include "Triggers/Hitbox2D.h"
#include "Triggers/Hurtbox2D.h"
#include "Triggers/InteractionTrigger2D.h"
#include "Triggers/ProjectileManager.h"
#include "Utils/StaticEvents.h"
#include "Wands/EnemyArea.h"
#include "Wands/UniqueWandDatabase.h"
#include "Wands/WandManager.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "packages/TweenManagers/ScaleTween.h"

namespace combat_test {

using namespace engine;
using Quorvane::TweenManagers::ScaleTween;

// A dealer whose values a test sets.
struct DealerStub : Behaviour, IDamageDealer {
    // Reported as it stands and not tied to the object's transform, so moving the object leaves
    // this position alone.
    Vector3 position{};
    float damage = 1, knockback = 0;
    bool canDamage = true;
    Vector3 Position() const override { return position; }
    float Damage() const override { return damage; }
    float KnockbackValue() const override { return knockback; }
    bool CanDamage() const override { return canDamage; }
};

// A receiver that records every hit and answers as told.
struct ReceiverStub : Behaviour, IDamageReceiver {
    float health = 10;
    bool accept = true;
    std::vector<Vector2> directions;
    std::vector<std::string>* log = nullptr;
    // Runs inside the hit, before accept is read and before health drops, so a test can still
    // change the answer here or act in the middle of a hit.
    std::function<void()> onHit;
    float Health() const override { return health; }
    bool TryReceiveDamage(IDamageDealer& source, Vector2 hitDirection) override {
        // Refused hits are recorded as well. An accepted one takes health with no floor: from 10,
        // three hits of 4 leave 6, 2 and -2.
        directions.push_back(hitDirection);
        if (log) log->push_back("receive");
        if (onHit) onHit();
        if (!accept) return false;
        health -= source.Damage();
        return true;
    }
};

// A hit a hit box (or the wand) reported.
struct Report {
    Hurtbox2D* hurtbox;
    IDamageDealer* dealer;
    IDamageReceiver* receiver;
    // Copied when the report is made, so later hits do not change it. The pointers above own
    // nothing and go stale once their object is destroyed.
    float receiverHealth;
};

class CombatTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Static events outlive an engine, so listeners left from before are dropped before this
        // test builds anything.
        ResetStaticEvents();
        Log::SetConsoleOutput(false);
        // A fixed seed gives each test the same random sequence, whatever ran before it.
        Random::InitState(20240611);
        eng = std::make_unique<Engine>();
    }
    void TearDown() override {
        // The engine goes first, so objects are torn down while the prefab registry and the static
        // events still stand; what they leave behind in the events is cleared last.
        eng.reset();
        PrefabRegistry::Clear();
        ResetStaticEvents();
    }

    // One frame holding exactly one physics step.
    void Frames(int n) { eng->StepFrames(n, Time::fixedDeltaTime()); }
    // Rounds to the nearest whole step, as a plain cast would lose one whenever the division lands
    // just below: with a step of 0.02, for instance, 0.1 s might come out as 4.9999 and still
    // gives 5 frames. Less than half a step gives 0 frames.
    void Seconds(float s) { Frames(static_cast<int>(s / Time::fixedDeltaTime() + 0.5f)); }

    // Builds inside one creation batch, so a setup wires every reference before the creation hooks run.
    template <class F>
    decltype(auto) Batch(F build) {
        // The return type decltype(auto) passes a reference through as a reference, which is why
        // the lambdas below spell out theirs. The result is computed before batch is destroyed,
        // and the caller goes on only after that.
        CreationBatch batch;
        return build();
    }

    // A trigger box on a dynamic body without gravity, as hit boxes, hurt boxes and the wand use.
    static Collider2D& Body(GameObject& go, Vector2 size = {1, 1}) {
        go.AddComponent<Rigidbody2D>();
        auto& c = go.AddComponent<BoxCollider2D>();
        c.SetSize(size);
        c.SetIsTrigger(true);
        return c;
    }
    static GameObject& Object(const std::string& name, Vector3 position, Transform* parent = nullptr) {
        GameObject& go = GameObject::Create(name, parent);
        // Set after parenting and meant as a world position: MakeWand gives the detector the
        // player's own position to put it right on the player.
        go.transform().SetPosition(position);
        return go;
    }

    // A hit box for `dealer`, standing at `position`.
    Hitbox2D& MakeHitbox(const std::string& name, Vector3 position, GameObject& dealer) {
        return Batch([&]() -> Hitbox2D& {
            GameObject& go = Object(name, position);
            Body(go);
            auto& hb = go.AddComponent<Hitbox2D>();
            hb.SetDamageDealerObj(dealer);
            return hb;
        });
    }
    // A hurt box for `receiver` on its own body at `position`.
    Hurtbox2D& MakeHurtbox(const std::string& name, Vector3 position, GameObject& receiver) {
        return Batch([&]() -> Hurtbox2D& {
            GameObject& go = Object(name, position);
            Body(go);
            auto& hb = go.AddComponent<Hurtbox2D>();
            hb.connectedDamageReceiverObj = receiver;
            return hb;
        });
    }
    DealerStub& MakeDealer(Vector3 position = {}) {
        auto& d = GameObject::Create("Dealer").AddComponent<DealerStub>();
        // Goes into the stub only; the object itself is not moved there.
        d.position = position;
        return d;
    }

    // The enemy template's layout: the manager and its movement on the root, which stays active for the
    // removal; the body with its trigger hurt box below it, hidden at death.
    static void BuildEnemy(GameObject& root, std::shared_ptr<const UniqueEnemyDatabase> db) {
        // Unlike the makers this opens no batch, although the references are filled in after
        // AddComponent. A caller needs a batch around it, as MakeEnemy has.
        GameObject& body = GameObject::Create("Body", &root.transform());
        auto& rb = body.AddComponent<Rigidbody2D>();
        rb.SetFreezeRotation(true);
        auto& c = body.AddComponent<CircleCollider2D>();
        c.SetRadius(0.4f);
        c.SetIsTrigger(true);
        auto& hurtbox = body.AddComponent<Hurtbox2D>();
        hurtbox.connectedDamageReceiverObj = root;
        auto& movement = root.AddComponent<EnemyMovement>();
        movement.enemyDatabase = db;
        movement.enemyTransform = body.transform();
        // Movement and manager are both handed the rigidbody of the body object; the root has
        // none.
        movement.enemyRigidbody = rb;
        auto& enemy = root.AddComponent<EnemyManager>();
        enemy.enemyDatabase = db;
        enemy.movement = movement;
        enemy.enemyRigidbody = rb;
    }
    EnemyManager& MakeEnemy(std::shared_ptr<const UniqueEnemyDatabase> db, Vector3 position = {},
                            const std::function<void(EnemyManager&, EnemyMovement&)>& setup = {}) {
        return Batch([&]() -> EnemyManager& {
            GameObject& root = Object("Enemy", position);
            BuildEnemy(root, std::move(db));
            auto& enemy = *root.GetComponent<EnemyManager>();
            // Runs inside the batch after the default wiring, so a test can replace a field or add
            // a listener before the creation hooks see the enemy.
            if (setup) setup(enemy, *root.GetComponent<EnemyMovement>());
            return enemy;
        });
    }
    static std::shared_ptr<UniqueEnemyDatabase> EnemyKind(float health, float speed = 20, int essence = 1) {
        // Returned non-const so that a test can change more of it; fields not set here, such as
        // EssenceType, keep their defaults.
        auto db = std::make_shared<UniqueEnemyDatabase>();
        db->Health = health;
        db->MovementSpeed = speed;
        db->EssenceGiven = essence;
        return db;
    }
    // Passing true asks for inactive children too, as the body with the hurt box is hidden at
    // death. The result is dereferenced unchecked, so the enemy must have a hurt box below it.
    static Hurtbox2D& HurtboxOf(EnemyManager& enemy) { return *enemy.GetComponentInChildren<Hurtbox2D>(true); }
    static GameObject& BodyOf(EnemyManager& enemy) { return HurtboxOf(enemy).gameObject(); }

    // The player with its stick, the wand on an orbiter around it with a head (melee hit box unless
    // ranged), an area detector following the player, three scale tweens that log when they start,
    // and one effect object.
    struct WandRig {
        // Plain pointers into the scene, owned by the engine and not by the rig; hitbox is null
        // for a rig built without one.
        PlayerInput* input;
        GameObject* player;
        InputOrbiter* orbiter;
        WandManager* wand;
        GameObject* head;
        Hitbox2D* hitbox;
        InteractionTrigger2D* detector;
        ScaleTween *startTween, *enterTween, *exitTween;
        GameObject* effect;
        // The tween listeners write here through a reference to the rig, so a test has to keep the
        // rig alive as long as it runs frames.
        std::vector<std::string> tweens;  // "start", "enter", "exit" as each starts
    };
    std::unique_ptr<WandRig> MakeWand(std::shared_ptr<UniqueWandDatabase> db, bool withHitbox = true,
                                      Vector3 playerPosition = {}) {
        // On the heap because the listeners added below keep a reference to the rig: returning the
        // unique_ptr moves the pointer but leaves the rig at its address.
        auto rig = std::make_unique<WandRig>();
        WandRig& r = *rig;
        Batch([&] {
            r.player = &Object("Player", playerPosition);
            r.input = &r.player->AddComponent<PlayerInput>();

            GameObject& wandObj = Object("Wand", playerPosition);
            wandObj.AddComponent<Rigidbody2D>().SetFreezeRotation(true);
            // The head stands 0.6 to the left of the player. Its collider, if it gets one, has no
            // body of its own and sits under the wand's.
            r.head = &Object("WandHead", playerPosition + Vector3{-0.6f, 0, 0}, &wandObj.transform());
            if (withHitbox) {
                auto& c = r.head->AddComponent<BoxCollider2D>();
                c.SetSize({0.5f, 0.5f});
                c.SetIsTrigger(true);
                r.hitbox = &r.head->AddComponent<Hitbox2D>();
                r.hitbox->SetDamageDealerObj(wandObj);
            } else {
                r.hitbox = nullptr;
            }
            r.orbiter = &wandObj.AddComponent<InputOrbiter>();
            r.orbiter->input = r.input;
            r.orbiter->player = r.player->transform();
            r.orbiter->orbitingObject = wandObj.transform();
            r.orbiter->moveSpeed = 50;  // snaps to the stick in one frame, so turns are exact
            r.orbiter->inputOrbitType = InputOrbitType::OrbitOnNormalizedAxis;

            GameObject& detectorObj = Object("Detector", playerPosition, &r.player->transform());
            detectorObj.AddComponent<Rigidbody2D>();
            auto& dc = detectorObj.AddComponent<CircleCollider2D>();
            dc.SetRadius(0.5f);
            dc.SetIsTrigger(true);
            r.detector = &detectorObj.AddComponent<InteractionTrigger2D>();

            GameObject& visual = Object("WandVisual", playerPosition, &wandObj.transform());
            // The three tweens scale the same transform, and start and exit both go to zero, so
            // the labels are what tells them apart. The label is captured as a pointer, which
            // works for the string literals passed here but would not for a temporary string.
            auto tween = [&](const char* label, Vector3 target) {
                auto& t = wandObj.AddComponent<ScaleTween>();
                t.SetTweeningTransform(visual.transform());
                t.SetScaleTarget(target);
                t.TweenSettings.Duration = 0.1f;
                t.TweenSettings.OnTweenStarted->Add([&r, label] { r.tweens.push_back(label); });
                return &t;
            };
            r.startTween = tween("start", {0, 0, 0});
            r.enterTween = tween("enter", {1, 1, 1});
            r.exitTween = tween("exit", {0, 0, 0});

            r.effect = &Object("Effect", playerPosition, &wandObj.transform());

            // Added once everything it refers to exists. Its fields are filled after AddComponent,
            // which works because the batch holds the creation hooks back until the lambda has
            // returned; without the batch they would run on references not yet set.
            r.wand = &wandObj.AddComponent<WandManager>();
            r.wand->SetThisWandDatabase(std::move(db));
            r.wand->SetWandHeadPivot(r.head->transform());
            r.wand->wandHitbox = r.hitbox;
            r.wand->wandOrbiter = r.orbiter;
            r.wand->triggerEnemyAreaStartTween = r.startTween;
            r.wand->triggerEnemyAreaEnterTween = r.enterTween;
            r.wand->triggerEnemyAreaExitTween = r.exitTween;
            r.wand->triggerEnemyAreaDetector = r.detector;
            r.wand->effects = {*r.effect};
            return 0;
        });
        return rig;
    }
    static std::shared_ptr<UniqueWandDatabase> WandKind(float damage, WandType type = WandType::Melee,
                                                        std::vector<std::shared_ptr<WandBehaviour>> behaviours = {}) {
        auto db = std::make_shared<UniqueWandDatabase>();
        db->Damage = damage;
        // The same for each kind made here; a test that needs another knockback sets it on the
        // returned object before building the wand.
        db->KnockbackValue = 3;
        db->WandType = type;
        db->MainWandBehaviours = std::move(behaviours);
        return db;
    }

    // A static trigger marked as an enemy area (or a plain one).
    GameObject& MakeArea(const std::string& name, Vector3 position, Vector2 size, bool enemyArea = true) {
        return Batch([&]() -> GameObject& {
            GameObject& go = Object(name, position);
            // No Rigidbody2D is added, which keeps the area static. With enemyArea false the shape
            // and trigger stay the same, so the marker component is all that differs.
            auto& c = go.AddComponent<BoxCollider2D>();
            c.SetSize(size);
            c.SetIsTrigger(true);
            if (enemyArea) go.AddComponent<EnemyArea>();
            return go;
        });
    }

    // Records every hit an event reports, with the receiver's health at that moment.
    static void Record(OnHitboxEnterEvent& event, std::vector<Report>& out) {
        // The out list is held by reference and has to outlive the listener. Health is read while
        // the event is raised: with a receiver at 10 and a hit of 4, a report of 6 means that the
        // damage came before the event, and 10 that it did not. A null receiver is reported with
        // 0.
        event.Add([&out](Hurtbox2D& hurtbox, IDamageDealer* dealer, IDamageReceiver* receiver) {
            out.push_back({&hurtbox, dealer, receiver, receiver ? receiver->Health() : 0.0f});
        });
    }

    // Sets the stick to the direction `degrees` at full deflection.
    static void Stick(PlayerInput& input, float degrees) {
        // 0 degrees gives (100, 0) and 90 gives (0, 100), up to rounding.
        const float r = degrees * Mathf::Deg2Rad;
        input.SetInput({100 * std::cos(r), 100 * std::sin(r)});
    }

    // Null until SetUp and again after TearDown, so the makers and Frames belong between the two.
    std::unique_ptr<Engine> eng;
};

}  // namespace combat_test
