#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

class b2Contact;
class b2World;

namespace engine {

// The engine's one Box2D world. It steps in every fixed step (after FixedUpdate and the fixed-update
// tweens), then reports the trigger contacts that began or ended in that step: exits first, then
// enters, each in the order the colliders were first enabled. Handlers run outside Box2D, so they may
// switch colliders, create or destroy objects; structural Box2D changes wait for the next step.
// Messages go to every component of the collider's object, enabled or not.
// Box2D pairs only fixtures of which one is on a dynamic body; pairs of kinematic and moved body-less
// colliders with static and kinematic ones are found by testing their shapes before each step.
// As in Box2D, a step tests contacts at the poses it starts from: colliders placed by code (switched
// on, moved by their transform) are reported in that same step, bodies moved by velocity one step on.
class PhysicsWorld final : public EngineSystem {
public:
    // Box2D filters carry 16 category bits: layers 0..15 take part in the collision matrix.
    static constexpr int kLayerCount = 16;
    static constexpr int kHookOrder = 100;

    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The current engine's world (made on first use).
    static PhysicsWorld& Get();

    // Collision matrix: layers collide unless ignored (symmetric; triggers obey it too).
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;

    // One step of `seconds`: push moved transforms, step Box2D, write bodies back, report contacts.
    // The frame loop calls it in every fixed step; tests and tools may call it directly.
    void Simulate(float seconds);

    std::size_t touchingPairCount() const { return pairs_.size(); }
    b2World& box2d() { return *world_; }

private:
    friend class Collider2D;
    friend class Rigidbody2D;

    struct Pair {
        std::uint64_t key;
        Collider2D* lo;  // earlier-enabled collider
        Collider2D* hi;
        std::uint64_t serial;
        // The components of each side that were told of the enter: only they are told of the exit.
        std::vector<Ref<Component>> heardLo, heardHi;
    };
    struct Touch {
        std::uint64_t key;
        Collider2D* lo;
        Collider2D* hi;
    };
    struct Exit {
        Ref<Collider2D> lo, hi;
        std::vector<Ref<Component>> toLo, toHi;
    };
    struct Enter {
        std::uint64_t key, serial;
        Ref<Collider2D> lo, hi;
    };
    // Box2D's touching contacts of a pair with a trigger (a pair may have several: one per fixture pair).
    struct SensorTouch {
        std::uint64_t key;
        Collider2D* lo;
        Collider2D* hi;
        int contacts;
    };
    class ContactRecorder;

    // Components call these.
    void AddCollider(Collider2D& c);
    void ColliderOff(Collider2D& c);
    void RemoveCollider(Collider2D& c);
    void AddBody(Rigidbody2D& rb);
    void BodyOff(Rigidbody2D& rb);
    void RemoveBody(Rigidbody2D& rb);

    void Sync(float dt);
    void SyncCollider(Collider2D& c);
    void SyncFilter(Collider2D& c);
    void DetachFixtures(Collider2D& c);
    void BuildFixtures(Collider2D& c, const std::vector<ColliderShape>& shapes);
    b2Body* EnsureBody(PhysicsBodyRecord& rec);
    PhysicsBodyRecord* ResolveBody(const Collider2D& c) const;
    std::uint16_t CategoryBits(Collider2D& c);
    void TestUnpairedOverlaps();
    void WriteBack();
    void RecordContact(b2Contact* contact, int change);
    void ScanContacts();
    void Dispatch();
    void SendExit(const Exit& e);
    void DeliverEnter(Collider2D& self, Collider2D& other, std::uint64_t key, std::uint64_t serial, bool selfIsLo);
    void DeliverExit(Collider2D& self, Collider2D& other, const std::vector<Ref<Component>>& heard);
    std::vector<Ref<Component>> TakeHeardList();
    void KeepHeardList(std::vector<Ref<Component>>& list);
    const Pair* FindPair(std::uint64_t key) const;
    Pair* FindPair(std::uint64_t key);

    Engine* engine_;
    Engine::HookToken hook_ = 0;
    std::unique_ptr<ContactRecorder> recorder_;
    std::unique_ptr<b2World> world_;
    std::array<std::uint16_t, kLayerCount> masks_;
    std::uint64_t filterEpoch_ = 1;
    std::uint64_t attachEpoch_ = 1;
    std::uint32_t nextId_ = 1;
    std::uint64_t nextSerial_ = 1;
    std::vector<Collider2D*> colliders_;
    // By collider slot: what places each one, for a quick look at whether it moved.
    struct Watch {
        const Transform* transform;
        const Transform* bodyFrame;  // the body's transform it is placed on; null without a body
        std::uint64_t placedAt;
    };
    std::vector<Watch> watches_;
    std::vector<Collider2D*> looks_;  // colliders changed other than by their transforms
    std::vector<Collider2D*> lookList_;  // the looks being taken
    // Every collider gets a look at the next step: bodies came, went or changed type, the layers or
    // their matrix changed.
    bool lookAtAll_ = true;
    std::uint64_t layerVersionSeen_ = 0;
    std::uint64_t filterEpochSeen_ = 0;
    // Transform::lastChange() once this world wrote its bodies back: no transform moved since then but
    // those, and they move no collider in its body's frame.
    std::uint64_t quietStamp_ = 0;
    bool moversChanged_ = true;
    std::vector<std::unique_ptr<PhysicsBodyRecord>> bodies_;
    std::vector<b2Fixture*> deadFixtures_;
    std::vector<b2Body*> deadBodies_;
    std::vector<Pair> pairs_;  // reported trigger contacts, sorted by key
    std::vector<Pair> nextPairs_;
    std::vector<Touch> touches_;
    std::vector<SensorTouch> sensorTouches_;  // sorted by key, kept by Box2D's contact callbacks
    std::vector<Collider2D*> movers_;  // kinematic and moved body-less colliders of this step
    std::vector<Exit> exits_;
    std::vector<Enter> enters_;
    std::vector<ColliderShape> scratchShapes_;
    // Buffers kept between steps so that contact delivery does not allocate: emptied lists of who heard
    // an enter, the components an enter goes to, and the exits of a collider switched off.
    std::vector<std::vector<Ref<Component>>> spareHeard_;
    std::vector<Ref<Component>> enterTargets_;
    std::vector<Exit> offExits_;
    bool stepping_ = false;
};

}  // namespace engine
