/*
 * Builds the objects for tests in which a player with a wand meets enemies, and wires them
 * together by hand. Data objects for wands and enemies come first, then the scene objects that
 * take them, and after that a test steers with the stick input and steps time. A fighter is
 * assembled inside one creation batch because player, wand, detector and hub refer to each other.
 * Projectiles are the exception: they are registered as a prefab by name, in a registry that is
 * emptied after each test.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "Enemy/EnemyManager.h"
#include "Enemy/EnemyMovement.h"
#include "Enemy/UniqueEnemyDatabase.h"
#include "Player/InputOrbiter.h"
#include "Player/PlayerManager.h"
#include "PlayerFixture.h"
#include "Triggers/Hitbox2D.h"
#include "Triggers/Hurtbox2D.h"
#include "Triggers/ProjectileManager.h"
#include "Wands/EnemyArea.h"
#include "Wands/ShootBehaviour.h"
#include "Wands/UniqueWandDatabase.h"
#include "Wands/WandManager.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Random.h"
#include "engine/render/Animator.h"
#include "packages/TweenManagers/ScaleTween.h"

namespace player_test {

using Quorvane::TweenManagers::ScaleTween;

// The player of PlayerSessionTest with its hub and a wand: the wand's object orbits the player (its
// head, with the melee hit box unless ranged, sits on the side that faces the stick), its area detector
// is a trigger on a child of the player, and the hub ties stick, wand, movement and inventory together.
struct Fighter {
    // The pointers below are plain references into the scene and own nothing, so they are valid
    // only while the objects exist.
    PlayerRig player;
    PlayerManager* hub = nullptr;
    Animator* animator = nullptr;
    WandManager* wand = nullptr;
    InputOrbiter* orbiter = nullptr;
    GameObject* head = nullptr;
    // Stays null for a ranged wand, so check it before use in code that handles both kinds.
    Hitbox2D* hitbox = nullptr;
    InteractionTrigger2D* detector = nullptr;
};

// Base for tests that need a complete fighter; the builders are static except the one that goes
// through the fixture's own player setup.
class FighterTest : public PlayerSessionTest {
protected:
    void SetUp() override {
        PlayerSessionTest::SetUp();
        // A fixed seed makes random draws repeat from run to run.
        Random::InitState(77);
        Log::SetConsoleOutput(false);
    }
    void TearDown() override {
        PlayerSessionTest::TearDown();
        // The registry is reached through static calls, so a prefab from Shooting, and the
        // behaviour its builder holds, would otherwise stay registered into the next test.
        PrefabRegistry::Clear();
    }

    static std::shared_ptr<UniqueWandDatabase> WandKind(WandType type, float damage,
                                                        std::vector<std::shared_ptr<WandBehaviour>> behaviours = {}) {
        auto db = std::make_shared<UniqueWandDatabase>();
        db->WandType = type;
        db->Damage = damage;
        // Follows from the type: true for ranged, false for melee.
        db->HurtWhenStatic = type == WandType::Ranged;
        db->MainWandBehaviours = std::move(behaviours);
        return db;
    }
    static std::shared_ptr<UniqueEnemyDatabase> EnemyKind(float health, int essence, EssenceType kind) {
        auto db = std::make_shared<UniqueEnemyDatabase>();
        db->Health = health;
        db->MovementSpeed = 0;  // stays where it is put
        db->EssenceGiven = essence;
        db->EssenceType = kind;
        return db;
    }

    // Everything that refers to something else must be wired inside the batch's scope. The wand
    // kind is read at once to choose between melee and ranged, so it must not be null.
    Fighter MakeFighter(Vector2 position, std::shared_ptr<UniqueWandDatabase> wandKind) {
        Fighter f;
        const bool melee = wandKind->WandType == WandType::Melee;
        {
            // One batch with the player's own, so that every reference is set before any creation hook.
            CreationBatch batch;
            f.player = MakePlayer(position);
            GameObject& root = *f.player.root;
            f.player.movement->movementSpeed = 50;  // 5 world units per second at full deflection

            // As a child of the player it moves with the player and not with the wand, so a wand
            // head that reaches into an area ahead of the player does not count as entering it.
            GameObject& detector = GameObject::Create("WandAreaDetector", &root.transform());
            auto& dc = detector.AddComponent<CircleCollider2D>();
            dc.SetRadius(0.3f);
            dc.SetIsTrigger(true);
            f.detector = &detector.AddComponent<InteractionTrigger2D>();

            // The wand is not parented to the player; the orbiter carries it along. It starts on
            // the player's position and eases outward from there.
            GameObject& wandObject = GameObject::Create("Wand");
            wandObject.transform().SetPosition(root.transform().position());
            wandObject.AddComponent<Rigidbody2D>().SetFreezeRotation(true);
            // The orbiter turns the wand's +x away from the stick, so the head sits on its -x side.
            f.head = &GameObject::Create("WandHead", &wandObject.transform());
            // With the orbit distance of 1 the head's centre lies 1.6 from the player at full
            // deflection, and the melee box, 0.5 wide, reaches to 1.85.
            f.head->transform().SetLocalPosition({-0.6f, 0, 0});
            if (melee) {
                auto& hc = f.head->AddComponent<BoxCollider2D>();
                hc.SetSize({0.5f, 0.5f});
                hc.SetIsTrigger(true);
                f.hitbox = &f.head->AddComponent<Hitbox2D>();
                // The hit box sits on the head, so the wand's own object, which carries the
                // WandManager, has to be named as the dealer.
                f.hitbox->SetDamageDealerObj(wandObject);
            }
            f.orbiter = &wandObject.AddComponent<InputOrbiter>();
            f.orbiter->input = f.player.input;
            f.orbiter->player = root.transform();
            f.orbiter->orbitingObject = wandObject.transform();
            // The raw axis gives the full distance at a deflection of 100; the normalised axis
            // would leave the wand almost on the player.
            f.orbiter->inputOrbitType = InputOrbitType::OrbitOnRawAxis;
            f.orbiter->offsetDistance = 1;
            // The eased share of the gap is speed times frame time: 0.5 per frame at 0.01 s, about
            // 0.83 at 1/60 s. The wand therefore trails a walking player slightly.
            f.orbiter->moveSpeed = 50;

            // The tweens scale this child alone. The head is its sibling, so shrinking the visual
            // to zero leaves the hit box at its size.
            GameObject& visual = GameObject::Create("WandVisual", &wandObject.transform());
            auto tween = [&](Vector3 scale) {
                auto& t = wandObject.AddComponent<ScaleTween>();
                t.SetTweeningTransform(visual.transform());
                t.SetScaleTarget(scale);
                t.TweenSettings.Duration = 0.1f;
                return &t;
            };
            f.wand = &wandObject.AddComponent<WandManager>();
            f.wand->SetThisWandDatabase(wandKind);
            f.wand->SetWandHeadPivot(f.head->transform());
            f.wand->wandHitbox = f.hitbox;
            f.wand->wandOrbiter = f.orbiter;
            // Start and exit shrink the visual to nothing, and enter brings it to full size.
            f.wand->triggerEnemyAreaStartTween = tween({0, 0, 0});
            f.wand->triggerEnemyAreaEnterTween = tween({1, 1, 1});
            f.wand->triggerEnemyAreaExitTween = tween({0, 0, 0});
            f.wand->triggerEnemyAreaDetector = f.detector;

            f.animator = &root.AddComponent<Animator>();
            f.hub = &root.AddComponent<PlayerManager>();
            f.hub->playerMovement = f.player.movement;
            f.hub->playerInput = f.player.input;
            f.hub->playerInventoryManager = f.player.inventory;
            f.hub->currentWand = f.wand;
            f.hub->playerAnimator = f.animator;
        }
        return f;
    }

    // The enemy layout: manager and movement on the root, the body with its trigger hurt box below it.
    static EnemyManager& MakeEnemy(std::shared_ptr<const UniqueEnemyDatabase> db, Vector2 position) {
        // Filled in by the callback and dereferenced after Build, which relies on the callback
        // having run by then.
        EnemyManager* made = nullptr;
        Build("Enemy", [&](GameObject& root) {
            root.transform().SetPosition({position.x, position.y, 0});
            BuildEnemy(root, db);
            made = root.GetComponent<EnemyManager>();
        });
        return *made;
    }
    // Fills a root supplied by the caller and leaves its position alone. Both components share one
    // database object.
    static void BuildEnemy(GameObject& root, const std::shared_ptr<const UniqueEnemyDatabase>& db) {
        GameObject& body = GameObject::Create("EnemyBody", &root.transform());
        auto& rb = body.AddComponent<Rigidbody2D>();
        rb.SetFreezeRotation(true);
        auto& c = body.AddComponent<CircleCollider2D>();
        c.SetRadius(0.4f);
        c.SetIsTrigger(true);
        // The hurt box is on the body while the EnemyManager is on the root, so this link names
        // the root as the receiver.
        body.AddComponent<Hurtbox2D>().connectedDamageReceiverObj = root;
        auto& movement = root.AddComponent<EnemyMovement>();
        movement.enemyDatabase = db;
        // Movement acts on the body's transform and rigidbody, so read an enemy's place from the
        // body, not from the root.
        movement.enemyTransform = body.transform();
        movement.enemyRigidbody = rb;
        auto& enemy = root.AddComponent<EnemyManager>();
        enemy.enemyDatabase = db;
        enemy.movement = movement;
        enemy.enemyRigidbody = rb;
    }
    // Dereferenced unchecked: the enemy must still have its hurt box.
    static Hurtbox2D& HurtboxOf(EnemyManager& enemy) { return *enemy.GetComponentInChildren<Hurtbox2D>(true); }

    // The position is the centre: size {6, 6} at {8, 0} spans x from 5 to 11, so the detector of
    // radius 0.3 first touches it with the player at about x = 4.7.
    static GameObject& MakeEnemyArea(Vector2 position, Vector2 size) {
        return Build("EnemyArea", [&](GameObject& go) {
            go.transform().SetPosition({position.x, position.y, 0});
            auto& c = go.AddComponent<BoxCollider2D>();
            c.SetSize(size);
            c.SetIsTrigger(true);
            go.AddComponent<EnemyArea>();
        });
    }

    // A shoot behaviour whose projectiles fly along the wand's heading toward the stick.
    static std::shared_ptr<ShootBehaviour> Shooting(float speed, float interval) {
        auto shoot = std::make_shared<ShootBehaviour>();
        shoot->ProjectileSpeed = speed;
        shoot->ProjectileInterval = interval;
        shoot->ProjectilePrefab = PrefabRef("TestProjectile");
        // The prefab name is fixed, so two behaviours made in one test would both refer to the
        // same name. The builder captures the shared pointer, which keeps the behaviour alive
        // while the prefab is registered.
        PrefabRegistry::Register(Prefab{"TestProjectile", [shoot](GameObject& root) {
                                            root.AddComponent<Rigidbody2D>();
                                            // For a stick at 0 degrees the wand stands at 180;
                                            // adding 90 gives 270, and the up direction of an
                                            // object turned by 270 points to 0, toward the stick.
                                            auto& pm = root.AddComponent<ProjectileManager>();
                                            pm.shootBehaviour = shoot;
                                            // The wand's +x points away from the stick; the flight goes up.
                                            pm.rotationOffset = 90;
                                            GameObject& bolt = GameObject::Create("Bolt", &root.transform());
                                            auto& c = bolt.AddComponent<CircleCollider2D>();
                                            c.SetRadius(0.2f);
                                            c.SetIsTrigger(true);
                                            bolt.AddComponent<Hitbox2D>();
                                        }});
        return shoot;
    }

    // Full deflection toward `degrees`.
    static void Stick(PlayerInput& input, float degrees) {
        const float r = degrees * Mathf::Deg2Rad;
        input.SetInput({100 * std::cos(r), 100 * std::sin(r)});
    }
};

}  // namespace player_test
