#include <algorithm>

#include "PhysicsFixture.h"
#include "engine/core/Time.h"

using namespace engine;
using namespace physics_test;

namespace {

struct PairCase {
    const char* what;
    Body bodyA;
    bool triggerA;
    Body bodyB;
    bool triggerB;
    bool meet;
};

// Which overlapping pairs report trigger contacts. Box2D makes contacts only when one body is dynamic,
// which is why transform-driven detectors are dynamic bodies.
TEST(TriggerContact, WhichOverlappingPairsMeet) {
    const PairCase cases[] = {
        {"dynamic solid vs static trigger (player in a station area)", Body::Dynamic, false, Body::None, true, true},
        {"dynamic trigger vs static trigger (wand detector in an enemy area)", Body::Dynamic, true, Body::None, true, true},
        {"dynamic trigger vs trigger on a dynamic body (hit box on a hurt box)", Body::Dynamic, true, Body::Dynamic, true, true},
        {"dynamic trigger vs static solid", Body::Dynamic, true, Body::None, false, true},
        {"dynamic solid vs dynamic solid: no trigger", Body::Dynamic, false, Body::Dynamic, false, false},
        {"static trigger vs static trigger", Body::None, true, Body::None, true, false},
        {"kinematic trigger vs static trigger", Body::Kinematic, true, Body::None, true, false},
        {"kinematic trigger vs dynamic solid", Body::Kinematic, true, Body::Dynamic, false, true},
    };
    for (const PairCase& c : cases) {
        Engine eng;
        Made a = MakeBox("A", {0, 0}, c.bodyA, c.triggerA);
        Made b = MakeBox("B", {0.3f, 0}, c.bodyB, c.triggerB);
        Frames(eng, 2);
        std::vector<std::string> expectA, expectB;
        if (c.meet) {
            expectA = {"+B"};
            expectB = {"+A"};
        }
        EXPECT_EQ(a.log->events, expectA) << c.what;
        EXPECT_EQ(b.log->events, expectB) << c.what;
        if (c.meet) {
            EXPECT_EQ(a.log->otherWasTrigger.front(), c.triggerB) << c.what;
            EXPECT_TRUE(a.collider->IsTouching(*b.collider)) << c.what;
        }
    }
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
