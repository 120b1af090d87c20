/*
 * Runs small scenes for a known number of physics steps and compares where the bodies end up with
 * positions worked out by hand. Velocities, queued moves, direct placement and transform edits are
 * checked on the Rigidbody2D, its Transform or both, since a step must leave the two in agreement.
 * Frames advances the time, so an expected distance is velocity times steps times
 * Time::fixedDeltaTime(). The later tests add solid colliders and check who blocks or pushes whom.
 */
#include "PhysicsFixture.h"
#include "engine/core/Time.h"

using namespace engine;
using namespace physics_test;

namespace {

// Sets its body's velocity in every physics step, like the player's and the enemies' movement.
struct Walker : Behaviour {
    // Must be set before the first physics step, because FixedUpdate dereferences it without a
    // check.
    Rigidbody2D* rb = nullptr;
    Vector2 velocity;
    void FixedUpdate() override { rb->SetVelocity(velocity); }
};

TEST(BodyMotion, VelocitySetEachStepMovesTheBodyAndItsTransform) {
    struct Case {
        Vector2 velocity;
        int steps;
    };
    for (Case c : {Case{{0.5f, 0}, 10}, Case{{-2, 1.5f}, 25}, Case{{0, 0}, 5}, Case{{0.3f, -0.4f}, 50}}) {
        Engine eng;
        Made m = MakeBox("Walker", {1, 2}, Body::Dynamic, false, 0.2f);
        auto& w = m.go->AddComponent<Walker>();
        w.rb = m.body;
        w.velocity = c.velocity;
        // The z of 7 shows that writing the body's 2D position back to the transform leaves the
        // depth alone.
        m.go->transform().SetPosition({1, 2, 7});
        Frames(eng, c.steps);
        // With a step of 0.02 s the second case runs 25 steps, or 0.5 s: x goes from 1 to 1 - 2 *
        // 0.5 = 0 and y from 2 to 2.75.
        float t = Time::fixedDeltaTime() * static_cast<float>(c.steps);
        Vector3 p = m.go->transform().position();
        EXPECT_NEAR(p.x, 1 + c.velocity.x * t, 1e-4f) << c.velocity;
        EXPECT_NEAR(p.y, 2 + c.velocity.y * t, 1e-4f) << c.velocity;
        EXPECT_FLOAT_EQ(p.z, 7) << "z is the transform's own";
        EXPECT_NEAR(m.body->velocity().x, c.velocity.x, 1e-6f);
        EXPECT_NEAR(m.body->position().x, p.x, 1e-6f);
    }
}

// Knockback: a velocity set from a contact handler holds until the movement sets one again.
TEST(BodyMotion, KnockbackSetInAHandlerCarriesTheBodyUntilOverwritten) {
    Engine eng;
    Made enemy = MakeBox("Enemy", {0, 0}, Body::Dynamic, true, 0.5f);
    Made hit = MakeBox("Hit", {3, 0}, Body::Dynamic, true, 0.5f);
    enemy.log->onEnter = [&](Collider2D& other) {
        // From the hit box at x 0.3 to the enemy at 0 this gives (-1, 0), so the enemy leaves to
        // the left at 4 units a second.
        Vector2 away = (Pos(*enemy.go) - Pos(other.gameObject())).normalized();
        enemy.body->SetVelocity(away * 4.0f);
    };
    Frames(eng, 1);
    hit.go->transform().SetPosition({0.3f, 0, 0});  // the hit box arrives from the right
    Frames(eng, 1);
    ASSERT_EQ(enemy.log->events, std::vector<std::string>{"+Hit"});
    // Read after the contact's own frame, so the distance below covers just the five free steps: 4
    // * 5 * 0.02 = 0.4.
    float x0 = Pos(*enemy.go).x;
    Frames(eng, 5);
    EXPECT_NEAR(Pos(*enemy.go).x, x0 - 4.0f * 5 * Time::fixedDeltaTime(), 1e-4f);
    // The wandering sets its own velocity at the next step: the push is over.
    auto& w = enemy.go->AddComponent<Walker>();
    w.rb = enemy.body;
    Frames(eng, 3);
    EXPECT_NEAR(enemy.body->velocity().x, 0, 1e-6f);
}

TEST(BodyMotion, MovePositionArrivesInOneStepAndKeepsTheBodysVelocity) {
    struct Case {
        Body kind;
        Vector2 target;  // from the origin; beyond Box2D's travel per step it is a jump
    };
    for (Case c : {Case{Body::Dynamic, {0.1f, 0.05f}}, Case{Body::Kinematic, {0.1f, 0.05f}}, Case{Body::Dynamic, {2, -1}},
                   Case{Body::Kinematic, {-3, 0}}}) {
        Engine eng;
        Made m = MakeBox("Mover", {0, 0}, c.kind, true, 0.2f);
        Frames(eng, 1);
        m.body->SetVelocity({1, 0});
        // The move must not replace the velocity set just before it: one step reaches the target,
        // and the next adds 1 * 0.02 to x, so 0.1 becomes 0.12.
        m.body->MovePosition(c.target);
        Frames(eng, 1);
        EXPECT_NEAR(Pos(*m.go).x, c.target.x, 1e-4f) << c.target;
        EXPECT_NEAR(Pos(*m.go).y, c.target.y, 1e-4f) << c.target;
        EXPECT_NEAR(m.body->velocity().x, 1, 1e-6f);
        Frames(eng, 1);  // then it goes on at its own velocity
        EXPECT_NEAR(Pos(*m.go).x, c.target.x + Time::fixedDeltaTime(), 1e-4f) << c.target;
    }
}

TEST(BodyMotion, SetPositionPlacesTheBodyAtOnceAndDropsAQueuedMove) {
    struct Case {
        Body kind;
        bool bodyMade;  // placed before the first step made the Box2D body
    };
    for (Case c : {Case{Body::Dynamic, true}, Case{Body::Kinematic, true}, Case{Body::Kinematic, false}}) {
        Engine eng;
        Made m = MakeBox("Mover", {0, 0}, c.kind, true, 0.2f);
        m.go->transform().SetPosition({0, 0, 3});
        if (c.bodyMade) Frames(eng, 1);
        m.body->SetVelocity({1, 0});
        // Queued first so that SetPosition has something to cancel; if the move survived, the step
        // would end near (2, 2) instead of (-0.98, 4).
        m.body->MovePosition({2, 2});
        m.body->SetPosition({-1, 4});
        // Both sides are read before another step runs, so SetPosition itself has to update body
        // and transform, and keep z at 3.
        EXPECT_EQ(m.body->position(), Vector2(-1, 4));
        EXPECT_EQ(m.go->transform().position(), Vector3(-1, 4, 3));
        Frames(eng, 1);  // the queued move is gone; the body's own velocity stays
        EXPECT_NEAR(Pos(*m.go).x, -1 + Time::fixedDeltaTime(), 1e-4f);
        EXPECT_NEAR(Pos(*m.go).y, 4, 1e-4f);
        EXPECT_NEAR(m.body->position().x, Pos(*m.go).x, 1e-6f);
    }
}

TEST(BodyMotion, TransformMovedByCodeTeleportsTheBodyAndRotationFollowsUnlessFrozen) {
    Engine eng;
    Made m = MakeBox("Wand", {0, 0}, Body::Dynamic, true, 0.2f);
    Frames(eng, 1);
    m.go->transform().SetPosition({5, 5, 0});
    m.go->transform().SetEulerAngles({0, 0, 90});
    Frames(eng, 1);
    EXPECT_NEAR(m.body->position().x, 5, 1e-5f);
    EXPECT_NEAR(m.body->rotation(), 90, 1e-3f);
    m.body->SetAngularVelocity(90);
    Frames(eng, 10);
    // Angular velocity is in degrees per second: 90 * 10 * 0.02 adds 18, which makes 108.
    EXPECT_NEAR(m.go->transform().eulerAngles().z, 90 + 90 * 10 * Time::fixedDeltaTime(), 0.01f);
    m.body->SetFreezeRotation(true);
    float before = m.go->transform().eulerAngles().z;
    Frames(eng, 10);
    EXPECT_NEAR(m.go->transform().eulerAngles().z, before, 1e-3f);
}

// Solid walls keep enemies inside their area; the player's layer does not collide with them.
TEST(BodyMotion, WallsHoldTheLayersThatCollideWithThemAndLetTheOthersPass) {
    constexpr int kPlayer = 6, kEnemy = 7, kWalls = 8;
    Engine eng;
    PhysicsWorld::Get().IgnoreLayerCollision(kPlayer, kWalls);
    // A 4 x 4 pen of four wall boxes around the origin.
    struct Wall {
        Vector2 pos, size;
    };
    // The walls are 0.2 thick and centred 2.1 out, so their inner faces lie at 2.0; the length of
    // 4.4 closes the corners.
    for (Wall w : {Wall{{0, 2.1f}, {4.4f, 0.2f}}, Wall{{0, -2.1f}, {4.4f, 0.2f}}, Wall{{2.1f, 0}, {0.2f, 4.4f}},
                   Wall{{-2.1f, 0}, {0.2f, 4.4f}}}) {
        GameObject& g = GameObject::Create("Wall");
        g.SetLayer(kWalls);
        g.transform().SetPosition({w.pos.x, w.pos.y, 0});
        g.AddComponent<BoxCollider2D>().SetSize(w.size);
    }
    struct Runner {
        int layer;
        Vector2 velocity;
        bool staysInside;
    };
    for (Runner r : {Runner{kEnemy, {3, 0}, true}, Runner{kEnemy, {-2, -2}, true}, Runner{kPlayer, {3, 0}, false},
                     Runner{kPlayer, {0, -3}, false}}) {
        Made m = MakeBox("Runner", {0, 0}, Body::Dynamic, false, 0.3f, true);
        m.go->SetLayer(r.layer);
        auto& w = m.go->AddComponent<Walker>();
        w.rb = m.body;
        w.velocity = r.velocity;
        Frames(eng, 100);  // two seconds of pushing
        Vector2 p = Pos(*m.go);
        // Unblocked, a speed of 3 covers 6 units in this time, well past the walls; a blocked
        // circle of radius 0.15 keeps its centre near 1.85.
        bool inside = std::fabs(p.x) < 2 && std::fabs(p.y) < 2;
        EXPECT_EQ(inside, r.staysInside) << "layer " << r.layer << " at " << p;
        // The runners share one engine and start at the origin, so each must be gone before the
        // next is made.
        DestroyImmediate(m.go);
    }
}

TEST(BodyMotion, DynamicBodiesPushEachOtherAndKinematicOnesAreNotPushed) {
    Engine eng;
    Made pusher = MakeBox("Pusher", {0, 0}, Body::Dynamic, false, 0.5f, true);
    Made crate = MakeBox("Crate", {1, 0}, Body::Dynamic, false, 0.5f, true);
    Made post = MakeBox("Post", {3, 0}, Body::Kinematic, false, 0.5f, true);
    auto& w = pusher.go->AddComponent<Walker>();
    w.rb = pusher.body;
    w.velocity = {1, 0};
    // The circles have radius 0.25, so the pusher meets the crate after 0.5 units and drives it on
    // until it touches the post, with the crate's centre near 2.5; the limit of 2.55 below leaves
    // a little slack.
    Frames(eng, 100);
    EXPECT_GT(Pos(*crate.go).x, 1.5f) << "pushed along";
    EXPECT_NEAR(Pos(*post.go).x, 3, 1e-5f) << "kinematic bodies ignore pushes";
    EXPECT_LT(Pos(*crate.go).x, 3 - 0.45f) << "and stop the crate";
}

}  // namespace
