#include <algorithm>

#include "PhysicsFixture.h"
#include "engine/core/Time.h"

using namespace engine;
using namespace physics_test;

namespace {

// How a collider moves: without a body (left where it was made, or moved by its transform after its
// first step), or on a body of its own.
enum class Kind { Static, Moved, Kinematic, Dynamic };

struct PairCase {
    Kind kindA;
    bool triggerA;
    Kind kindB;
    bool triggerB;
    bool meet;
};

const char* KindName(Kind k) {
    switch (k) {
        case Kind::Static: return "static";
        case Kind::Moved: return "moved static";
        case Kind::Kinematic: return "kinematic";
        case Kind::Dynamic: return "dynamic";
    }
    return "?";
}

std::string Describe(const PairCase& c) {
    return std::string(KindName(c.kindA)) + (c.triggerA ? " trigger" : " solid") + " vs " + KindName(c.kindB) +
           (c.triggerB ? " trigger" : " solid");
}

// Which overlapping pairs report trigger contacts, by body type: at least one side a trigger and at
// least one side able to move (a body, or a body-less collider its transform has moved).
TEST(TriggerContact, WhichOverlappingPairsMeetByBodyType) {
    const PairCase cases[] = {
        {Kind::Dynamic, false, Kind::Static, true, true},
        {Kind::Dynamic, true, Kind::Static, true, true},
        {Kind::Dynamic, true, Kind::Static, false, true},
        {Kind::Dynamic, true, Kind::Dynamic, true, true},
        {Kind::Dynamic, false, Kind::Dynamic, false, false},
        {Kind::Kinematic, true, Kind::Dynamic, false, true},
        {Kind::Kinematic, true, Kind::Static, true, true},
        {Kind::Kinematic, true, Kind::Static, false, true},
        {Kind::Kinematic, false, Kind::Static, true, true},
        {Kind::Kinematic, false, Kind::Static, false, false},
        {Kind::Kinematic, true, Kind::Kinematic, true, true},
        {Kind::Kinematic, true, Kind::Kinematic, false, true},
        {Kind::Kinematic, false, Kind::Kinematic, false, false},
        {Kind::Static, true, Kind::Static, true, false},
        {Kind::Static, true, Kind::Static, false, false},
        {Kind::Moved, true, Kind::Static, true, true},
        {Kind::Moved, true, Kind::Static, false, true},
        {Kind::Moved, false, Kind::Static, true, true},
        {Kind::Moved, false, Kind::Static, false, false},
        {Kind::Moved, true, Kind::Moved, true, true},
        {Kind::Moved, true, Kind::Kinematic, true, true},
        {Kind::Moved, false, Kind::Kinematic, true, true},
        {Kind::Moved, true, Kind::Dynamic, false, true},
    };
    for (const PairCase& c : cases) {
        // Both orders: which side was enabled first must not matter.
        for (bool swapped : {false, true}) {
            Engine eng;
            const Vector2 placeA{0, 0}, placeB{0.3f, 0}, far{50, 50};
            auto make = [&](const char* name, Kind kind, bool trigger, Vector2 place) {
                Body body = kind == Kind::Kinematic ? Body::Kinematic
                            : kind == Kind::Dynamic   ? Body::Dynamic
                                                      : Body::None;
                return MakeBox(name, kind == Kind::Moved ? far + place : place, body, trigger);
            };
            Made first = swapped ? make("B", c.kindB, c.triggerB, placeB) : make("A", c.kindA, c.triggerA, placeA);
            Made second = swapped ? make("A", c.kindA, c.triggerA, placeA) : make("B", c.kindB, c.triggerB, placeB);
            Made& a = swapped ? second : first;
            Made& b = swapped ? first : second;
            Frames(eng, 1);
            if (c.kindA == Kind::Moved) a.go->transform().SetPosition({placeA.x, placeA.y, 0});
            if (c.kindB == Kind::Moved) b.go->transform().SetPosition({placeB.x, placeB.y, 0});
            Frames(eng, 2);
            const std::string what = Describe(c) + (swapped ? " (B enabled first)" : "");
            std::vector<std::string> expectA, expectB;
            if (c.meet) {
                expectA = {"+B"};
                expectB = {"+A"};
            }
            EXPECT_EQ(a.log->events, expectA) << what;
            EXPECT_EQ(b.log->events, expectB) << what;
            EXPECT_EQ(a.collider->IsTouching(*b.collider), c.meet) << what;
            if (!c.meet || a.log->otherWasTrigger.empty()) continue;
            EXPECT_EQ(a.log->otherWasTrigger.front(), c.triggerB) << what;
            // Taking the side that can move away ends the contact on both sides.
            Made& mover = c.kindA != Kind::Static ? a : b;
            mover.go->transform().SetPosition({-far.x, -far.y, 0});
            Frames(eng, 2);
            EXPECT_EQ(a.log->events, (std::vector<std::string>{"+B", "-B"})) << what;
            EXPECT_EQ(b.log->events, (std::vector<std::string>{"+A", "-A"})) << what;
        }
    }
}

TEST(TriggerContact, KinematicAndTransformMovedCollidersMeetStaticTriggersAlongTheirWay) {
    Engine eng;
    PhysicsWorld::Get().IgnoreLayerCollision(0, 6);
    Made area = MakeBox("Area", {0, 0}, Body::None, true);
    Made ignored = MakeBox("Ignored", {0, 0}, Body::None, true);
    ignored.go->SetLayer(6);
    // A bolt flying by velocity, one unit per step: found at the pose a step starts from.
    Made bolt = MakeBox("Bolt", {-3, 0}, Body::Kinematic, true, 0.5f);
    bolt.body->SetVelocity({50, 0});
    Frames(eng, 3);
    EXPECT_TRUE(bolt.log->events.empty());
    Frames(eng, 1);
    EXPECT_EQ(bolt.log->events, std::vector<std::string>{"+Area"});
    Frames(eng, 1);
    EXPECT_EQ(bolt.log->events, (std::vector<std::string>{"+Area", "-Area"}));
    EXPECT_EQ(area.log->events, (std::vector<std::string>{"+Bolt", "-Bolt"}));

    // A body-less wand carried by its transform, with a detector on a child: both meet the area, and
    // colliders of one body-less hierarchy never meet each other.
    GameObject& wand = GameObject::Create("Wand");
    wand.transform().SetPosition({10, 0, 0});
    wand.AddComponent<BoxCollider2D>().SetSize({0.4f, 0.4f});
    auto& wandLog = wand.AddComponent<ContactLog>();
    GameObject& detector = GameObject::Create("Detector", &wand.transform());
    auto& detectorBox = detector.AddComponent<BoxCollider2D>();
    detectorBox.SetIsTrigger(true);
    auto& detectorLog = detector.AddComponent<ContactLog>();
    Frames(eng, 1);
    for (float x : {5.0f, 0.3f, 0.2f}) {
        wand.transform().SetPosition({x, 0, 0});
        Frames(eng, 1);
    }
    EXPECT_EQ(detectorLog.events, std::vector<std::string>{"+Area"});
    EXPECT_EQ(wandLog.events, std::vector<std::string>{"+Area"});
    EXPECT_EQ(area.log->events, (std::vector<std::string>{"+Bolt", "-Bolt", "+Wand", "+Detector"}));
    EXPECT_TRUE(ignored.log->events.empty()) << "the collision matrix holds for these pairs too";
    // Standing still after a move, the pair goes on; moving off ends it.
    Frames(eng, 3);
    EXPECT_EQ(detectorLog.events.size(), 1u);
    wand.transform().SetPosition({-10, 0, 0});
    Frames(eng, 1);
    EXPECT_EQ(detectorLog.events, (std::vector<std::string>{"+Area", "-Area"}));
}

TEST(TriggerContact, EnterAndExitReachEveryComponentOnBothObjectsOnly) {
    Engine eng;
    Made player = MakeBox("Player", {0, 0}, Body::Dynamic, false);
    Made area = MakeBox("Area", {5, 0}, Body::None, true, 2.0f);
    auto& second = area.go->AddComponent<ContactLog>();
    // A child of the area object carries no collider of its own and hears nothing.
    GameObject& child = GameObject::Create("Child", &area.go->transform());
    auto& childLog = child.AddComponent<ContactLog>();

    Frames(eng, 1);
    EXPECT_TRUE(area.log->events.empty());
    player.go->transform().SetPosition({4.5f, 0, 0});  // moved by code
    Frames(eng, 1);
    EXPECT_EQ(area.log->events, std::vector<std::string>{"+Player"});
    EXPECT_EQ(second.events, std::vector<std::string>{"+Player"});
    EXPECT_EQ(player.log->events, std::vector<std::string>{"+Area"});
    EXPECT_EQ(player.log->otherWasTrigger, std::vector<bool>{true});
    EXPECT_EQ(area.log->otherWasTrigger, std::vector<bool>{false});

    Frames(eng, 5);  // staying inside reports nothing new
    EXPECT_EQ(area.log->events.size(), 1u);

    player.body->SetVelocity({-20, 0});  // walks out during the next steps
    Frames(eng, 10);
    EXPECT_EQ(area.log->events, (std::vector<std::string>{"+Player", "-Player"}));
    EXPECT_EQ(player.log->events, (std::vector<std::string>{"+Area", "-Area"}));
    EXPECT_TRUE(childLog.events.empty());
}

TEST(TriggerContact, ContactsOfOneStepArriveExitsFirstThenInEnableOrder) {
    Engine eng;
    Made probe = MakeBox("Probe", {0, 0}, Body::Dynamic, true, 0.5f);
    Made old = MakeBox("Old", {0, 0}, Body::None, true);
    Made first = MakeBox("First", {10, 0}, Body::None, true);
    Made second = MakeBox("Second", {10, 0.2f}, Body::None, true);
    Made third = MakeBox("Third", {10, -0.2f}, Body::None, true);
    Frames(eng, 1);
    ASSERT_EQ(probe.log->events, std::vector<std::string>{"+Old"});
    probe.go->transform().SetPosition({10, 0, 0});
    Frames(eng, 1);
    EXPECT_EQ(probe.log->events, (std::vector<std::string>{"+Old", "-Old", "+First", "+Second", "+Third"}));
    (void)old;
    (void)first;
    (void)second;
    (void)third;
}

TEST(TriggerContact, StaticTriggerMovedByCodeIsFollowedByItsCollider) {
    Engine eng;
    Made player = MakeBox("Player", {0, 0}, Body::Dynamic, false);
    Made area = MakeBox("Area", {3, 0}, Body::None, true);
    Frames(eng, 2);
    EXPECT_TRUE(player.log->events.empty());
    area.go->transform().SetPosition({0.2f, 0, 0});
    Frames(eng, 1);
    EXPECT_EQ(player.log->events, std::vector<std::string>{"+Area"});
    area.go->transform().SetPosition({-3, 0, 0});
    Frames(eng, 1);
    EXPECT_EQ(player.log->events, (std::vector<std::string>{"+Area", "-Area"}));
}

TEST(TriggerContact, LayersIgnoredByTheMatrixNeverMeet) {
    Engine eng;
    PhysicsWorld& world = PhysicsWorld::Get();
    world.IgnoreLayerCollision(3, 4);
    EXPECT_TRUE(world.GetIgnoreLayerCollision(4, 3));
    Made a = MakeBox("A", {0, 0}, Body::Dynamic, true);
    Made b = MakeBox("B", {0.2f, 0}, Body::None, true);
    a.go->SetLayer(3);
    b.go->SetLayer(4);
    Frames(eng, 2);
    EXPECT_TRUE(a.log->events.empty());
    // Moving B to another layer lets the pair meet; ignoring that layer again ends it.
    b.go->SetLayer(5);
    Frames(eng, 2);
    EXPECT_EQ(a.log->events, std::vector<std::string>{"+B"});
    world.IgnoreLayerCollision(3, 5);
    Frames(eng, 2);
    EXPECT_EQ(a.log->events, (std::vector<std::string>{"+B", "-B"}));
}

TEST(TriggerContact, ColliderOnAChildMovesWithTheParentsBody) {
    Engine eng;
    GameObject& player = GameObject::Create("Player");
    auto& rb = player.AddComponent<Rigidbody2D>();
    GameObject& sensor = GameObject::Create("Sensor", &player.transform());
    sensor.transform().SetLocalPosition({1, 0, 0});
    auto& box = sensor.AddComponent<BoxCollider2D>();
    box.SetIsTrigger(true);
    box.SetSize({0.5f, 0.5f});
    auto& sensorLog = sensor.AddComponent<ContactLog>();
    Made area = MakeBox("Area", {3, 0}, Body::None, true, 0.5f);
    Frames(eng, 1);
    EXPECT_EQ(box.attachedRigidbody(), &rb);
    rb.SetVelocity({50, 0});  // 1 unit per step; Box2D finds a contact at the start of the step after
    Frames(eng, 3);
    EXPECT_EQ(sensorLog.events, std::vector<std::string>{"+Area"});
    EXPECT_EQ(area.log->events, std::vector<std::string>{"+Sensor"});
    // Moved relative to its body by code, the collider goes along.
    rb.SetVelocity({0, 0});
    sensor.transform().SetLocalPosition({-5, 0, 0});
    Frames(eng, 1);
    EXPECT_EQ(sensorLog.events, (std::vector<std::string>{"+Area", "-Area"}));
}

TEST(TriggerContact, PolygonAndCircleCollidersUseTheirShapes) {
    Engine eng;
    // An L-shaped (concave) trigger: its notch is empty.
    GameObject& l = GameObject::Create("L");
    auto& poly = l.AddComponent<PolygonCollider2D>();
    poly.SetPoints({{0, 0}, {2, 0}, {2, 0.5f}, {0.5f, 0.5f}, {0.5f, 2}, {0, 2}});
    poly.SetIsTrigger(true);
    Made probe = MakeBox("Probe", {1.5f, 1.5f}, Body::Dynamic, true, 0.4f, true);
    Frames(eng, 2);
    EXPECT_TRUE(probe.log->events.empty()) << "inside the notch";
    probe.go->transform().SetPosition({1.5f, 0.25f, 0});
    Frames(eng, 1);
    EXPECT_EQ(probe.log->events, std::vector<std::string>{"+L"});
    // The circle's radius, not its bounding box, decides.
    Made ball = MakeBox("Ball", {10, 10}, Body::None, true, 2.0f, true);
    probe.go->transform().SetPosition({10.9f, 10.9f, 0});  // inside the box corner, outside the circle
    Frames(eng, 1);
    EXPECT_EQ(ball.log->events, std::vector<std::string>{});
    probe.go->transform().SetPosition({10.9f, 10, 0});
    Frames(eng, 1);
    EXPECT_EQ(ball.log->events, std::vector<std::string>{"+Probe"});
}

}  // namespace
