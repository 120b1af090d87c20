// The world looks only at colliders that changed: each way of changing one must still be seen when
// nothing else in the scene moves.
#include <functional>

#include "PhysicsFixture.h"

using namespace physics_test;

namespace {

struct Scene {
    Made body;     // a dynamic trigger body at rest at the origin
    Made area;     // a static trigger 2 units to the right, out of reach
    GameObject* holder;  // the area's parent
};

Scene Build() {
    Scene s;
    s.body = MakeBox("Body", {0, 0}, Body::Dynamic, true, 1.0f, true);
    s.holder = &GameObject::Create("Holder");
    s.area = MakeBox("Area", {0, 0}, Body::None, true);
    s.area.go->transform().SetParent(&s.holder->transform());
    s.holder->transform().SetPosition({2, 0, 0});
    return s;
}

TEST(ChangeTracking, ChangesMadeWhileTheSceneRestsAreSeenInTheNextStep) {
    const struct {
        const char* what;
        std::function<void(Scene&)> change;
    } cases[] = {
        {"the static trigger's parent moves", [](Scene& s) { s.holder->transform().SetPosition({0.9f, 0, 0}); }},
        {"the static trigger's parent grows",
         [](Scene& s) { s.holder->transform().SetLocalScale({3.4f, 3.4f, 1}); }},
        {"the body's circle grows", [](Scene& s) { static_cast<CircleCollider2D*>(s.body.collider)->SetRadius(1.6f); }},
        {"the body's collider is offset", [](Scene& s) { s.body.collider->SetOffset({1.2f, 0}); }},
        {"the body is scaled", [](Scene& s) { s.body.go->transform().SetLocalScale({3.2f, 3.2f, 1}); }},
        {"the area's box is resized", [](Scene& s) { static_cast<BoxCollider2D*>(s.area.collider)->SetSize({3, 1}); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Engine eng;
        Scene s = Build();
        Frames(eng, 3);
        ASSERT_TRUE(s.body.log->events.empty());
        c.change(s);
        Frames(eng, 1);
        EXPECT_EQ(s.body.log->events, std::vector<std::string>{"+Area"});
    }
}

// A collider on a child of a body is placed in the body's frame: moving the child relative to the body
// moves the collider, while the body's own travel carries it along without a rebuild.
TEST(ChangeTracking, ColliderOnAChildFollowsItsOwnMovesAndTheBodys) {
    Engine eng;
    GameObject& player = GameObject::Create("Player");
    auto& rb = player.AddComponent<Rigidbody2D>();
    GameObject& sensor = GameObject::Create("Sensor", &player.transform());
    auto& box = sensor.AddComponent<BoxCollider2D>();
    box.SetIsTrigger(true);
    box.SetSize({0.5f, 0.5f});
    auto& log = sensor.AddComponent<ContactLog>();
    Made area = MakeBox("Area", {3, 0}, Body::None, true);
    Frames(eng, 2);
    sensor.transform().SetLocalPosition({2.8f, 0, 0});
    Frames(eng, 1);
    EXPECT_EQ(log.events, std::vector<std::string>{"+Area"});
    sensor.transform().SetLocalPosition({0, 0, 0});
    Frames(eng, 1);
    EXPECT_EQ(log.events, (std::vector<std::string>{"+Area", "-Area"}));
    rb.SetVelocity({50, 0});  // one unit a step: the body carries the sensor onto the area
    Frames(eng, 4);
    rb.SetVelocity({0, 0});
    EXPECT_EQ(log.events, (std::vector<std::string>{"+Area", "-Area", "+Area"}));
    (void)area;
}

// What the world relies on: a transform's stamps rise with real changes, and moves leave the scale
// stamp alone.
TEST(ChangeTracking, TransformStampsRiseWithEachRealChange) {
    Engine eng;
    Transform& a = GameObject::Create("A").transform();
    Transform& b = GameObject::Create("B").transform();
    a.SetPosition({1, 2, 0});
    const std::uint64_t moved = a.changeStamp(), scaled = a.scaleStamp();
    EXPECT_EQ(moved, Transform::lastChange());
    a.SetPosition({1, 2, 0});
    a.SetLocalRotation(a.localRotation());
    a.SetLocalScale(a.localScale());
    EXPECT_EQ(a.changeStamp(), moved);
    a.SetEulerAngles({0, 0, 30});
    EXPECT_GT(a.changeStamp(), moved);
    EXPECT_EQ(a.scaleStamp(), scaled);
    a.SetLocalScale({2, 2, 1});
    EXPECT_EQ(a.scaleStamp(), a.changeStamp());
    const std::uint64_t before = Transform::lastChange();
    a.SetParent(&b);
    EXPECT_GT(a.scaleStamp(), before);
    EXPECT_LE(b.changeStamp(), before);  // the parent itself did not change
}

// A body that was off while its transform moved starts from there when it is on again, even when
// nothing moves in the step it comes back in.
TEST(ChangeTracking, ABodyMovedWhileOffStartsWhereItsTransformIs) {
    Engine eng;
    Scene s = Build();
    Frames(eng, 2);
    s.body.go->SetActive(false);
    s.body.go->transform().SetPosition({2, 0, 0});
    Frames(eng, 2);
    s.body.go->SetActive(true);
    Frames(eng, 2);
    EXPECT_NEAR(s.body.body->position().x, 2.0f, 1e-5f);
    EXPECT_EQ(s.body.log->events, std::vector<std::string>{"+Area"});
}

}  // namespace
