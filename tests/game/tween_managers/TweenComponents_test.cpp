/*
 * Checks the concrete tween components, for scale, fade, move, anchored position, rotation and 2D
 * bodies, on real transforms and bodies. Build configures each component in a callback before its
 * creation hooks run, and there the component stores the value that a Reset later restores.
 * PlayTween then starts from the target's current value, which may differ from the stored one.
 * Most tests use manual updates and move time with Advance, while those about the time scale and
 * physics step the whole engine.
 */
#include "TweenManagerFixture.h"

#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "packages/TweenManagers/FadeTween.h"
#include "packages/TweenManagers/MoveTween.h"
#include "packages/TweenManagers/RectMoveTween.h"
#include "packages/TweenManagers/Rigidbody2DMoveTween.h"
#include "packages/TweenManagers/RotateTween.h"
#include "packages/TweenManagers/ScaleTween.h"

using namespace tm_test;
using namespace Quorvane::TweenManagers;
using engine::Vector3;
using Orientation = TweenGeneralSettings::TweenOrientation;

namespace {
// Linear easing makes the expected values plain fractions of the way, and manual updates leave the
// tween standing until Advance is called. It overwrites the ease, the update type and the
// orientation, so settings meant to differ have to be made after it.
template <class T>
void ManualLinear(T& c, Orientation o = Orientation::To) {
    c.TweenSettings.EaseType = engine::tween::Ease::Linear;
    c.TweenSettings.Update = engine::tween::UpdateType::Manual;
    c.TweenSettings.Orientation = o;
}
}  // namespace

TEST_F(TweenManagerTest, ScaleTweenShrinksAndResetRestoresTheScaleAtCreation) {
    auto& s = Build<ScaleTween>("s", [](ScaleTween& c, engine::GameObject& o) {
        o.transform().SetLocalScale({2, 2, 2});
        c.SetTweeningTransform(o.transform());
        c.SetScaleTarget({0, 0, 0});
        ManualLinear(c);
    });
    // Changed after creation, so the start of the tween, 4, differs from the stored scale, 2. A
    // Reset that went back to the start of the tween would give 4 and fail the last check.
    s.transform().SetLocalScale({4, 4, 4});
    s.PlayTween();
    Advance(0.5f);
    // Halfway from 4 to 0. That it equals the stored scale is a coincidence; the Reset is proved
    // after the tween has reached 0.
    EXPECT_EQ(s.transform().localScale(), Vector3(2, 2, 2));
    Advance(0.5f);
    EXPECT_EQ(s.transform().localScale(), Vector3(0, 0, 0));
    s.StopTween(TweenCompleteMode::Reset);
    EXPECT_EQ(s.transform().localScale(), Vector3(2, 2, 2));
}

TEST_F(TweenManagerTest, FromOrientationJumpsAndRunsBack) {
    auto& s = Build<ScaleTween>("s", [](ScaleTween& c, engine::GameObject& o) {
        c.SetTweeningTransform(o.transform());
        ManualLinear(c, Orientation::From);
        c.TweenSettings.IsRelative = true;  // no effect on a from-tween
    });
    s.transform().SetLocalScale({3, 3, 3});
    s.PlayTween();
    // Checked before any time has passed: a from-tween puts its target on the configured value as
    // soon as it is played, then runs back to the 3 it found there.
    EXPECT_EQ(s.transform().localScale(), Vector3(0, 0, 0));
    Advance(0.5f);
    EXPECT_EQ(s.transform().localScale(), Vector3(1.5f, 1.5f, 1.5f));
    Advance(0.5f);
    EXPECT_EQ(s.transform().localScale(), Vector3(3, 3, 3));

    engine::CanvasGroup* group = nullptr;
    auto& f = Build<FadeTween>("f", [&](FadeTween& c, engine::GameObject& o) {
        auto& g = o.AddComponent<engine::CanvasGroup>();
        g.SetAlpha(0.8f);
        c.SetCanvasGroup(g);
        // Handed out of the callback because the group is created inside it; the ASSERT below
        // guards the later uses.
        group = &g;
        c.SetFadeEndValue(0);
        ManualLinear(c, Orientation::From);
    });
    ASSERT_NE(group, nullptr);
    f.PlayTween();
    EXPECT_FLOAT_EQ(group->alpha(), 0);
    Advance(1);
    EXPECT_FLOAT_EQ(group->alpha(), 0.8f);
}

// Each mode of the settings, seen on a component's target (local x of a MoveTween, linear unless set).
TEST_F(TweenManagerTest, SettingsModesReachTheComponentsTween) {
    using engine::tween::Ease;
    using engine::tween::Evaluate;
    struct Case {
        const char* name;
        float from, to;
        // A plain function pointer, so the lambdas in the table cannot capture anything.
        void (*set)(TweenGeneralSettings&);
        float at, expected;
    } cases[] = {
        {"relative: the configured value is an offset", 1, 2, [](TweenGeneralSettings& s) { s.IsRelative = true; }, 1, 3},
        {"inverted: from the configured value back to the start", 3, 0,
         [](TweenGeneralSettings& s) { s.IsInverted = true; }, 0.25f, 0.75f},
        {"inverted from-tween: from the start value to the configured one", 3, 0,
         [](TweenGeneralSettings& s) {
             // From and inverted cancel out in direction: it starts at 3 and heads for 0, so a
             // quarter of the way is 2.25.
             s.Orientation = Orientation::From;
             s.IsInverted = true;
         },
         0.25f, 2.25f},
        {"speed-based: 4 units a second over 2 units", 0, 2,
         [](TweenGeneralSettings& s) {
             // With a speed, Duration means units per second. 2 units at 4 a second take 0.5 s, so
             // at 0.25 s the move is halfway, at 1.
             s.Duration = 4;
             s.IsSpeedBased = true;
         },
         0.25f, 1},
        {"back overshoot by the amplitude", 0, 1,
         [](TweenGeneralSettings& s) {
             // For this ease the amplitude is the overshoot, so the expected value passes the same
             // 3 to Evaluate.
             s.EaseType = Ease::OutBack;
             s.EaseAmplitude = 3;
         },
         0.5f, Evaluate(Ease::OutBack, 0.5f, 3)},
        {"elastic by the amplitude and the period", 0, 1,
         [](TweenGeneralSettings& s) {
             s.EaseType = Ease::OutElastic;
             s.EaseAmplitude = 1;
             s.EasePeriod = 0.5f;
         },
         0.3f, Evaluate(Ease::OutElastic, 0.3f, 1, 0.5f)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& m = Build<MoveTween>("m", [&](MoveTween& t, engine::GameObject& o) {
            o.transform().SetLocalPosition({c.from, 0, 0});
            t.SetTweeningTransform(o.transform());
            t.SetTargetDestination({c.to, 0, 0});
            ManualLinear(t);
            // Runs after ManualLinear, which would otherwise undo the ease and the orientation
            // chosen by the case.
            c.set(t.TweenSettings);
        });
        m.PlayTween();
        Advance(c.at);
        EXPECT_NEAR(m.transform().localPosition().x, c.expected, 1e-4f);
        engine::DestroyImmediate(&m.gameObject());
    }
}

TEST_F(TweenManagerTest, IgnoreTimeScaleRunsOnUnscaledFrameTime) {
    struct Case {
        bool ignore;
        float expected;
    } cases[] = {{true, 0.25f}, {false, 0.125f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ignore);
        auto& s = Build<ScaleTween>("s", [&](ScaleTween& t, engine::GameObject& o) {
            o.transform().SetLocalScale({0, 0, 0});
            t.SetTweeningTransform(o.transform());
            t.SetScaleTarget({1, 1, 1});
            t.TweenSettings.EaseType = engine::tween::Ease::Linear;
            t.TweenSettings.IgnoreTimeScale = c.ignore;
        });
        // At half speed a step of 0.25 s counts as 0.125 s of scaled time. With a duration of 1 s
        // and a target of 1, the scale reached equals the time the tween has seen.
        engine::Time::SetTimeScale(0.5f);
        s.PlayTween();
        eng.Step(0.25f);
        // The time scale is global, so it is put back before the next case and the next test.
        engine::Time::SetTimeScale(1);
        EXPECT_NEAR(s.transform().localScale().x, c.expected, 1e-5f);
        engine::DestroyImmediate(&s.gameObject());
    }
}

TEST_F(TweenManagerTest, MoveTweenWorksInTheSpaceItsFlagNames) {
    for (bool local : {true, false}) {
        SCOPED_TRACE(local);
        auto& parent = engine::GameObject::Create("parent");
        parent.transform().SetPosition({10, 0, 0});
        auto& m = Build<MoveTween>("m", [&](MoveTween& c, engine::GameObject& o) {
            // False keeps the local values, so the child starts at local 0, which is world x 10.
            o.transform().SetParent(&parent.transform(), false);
            c.SetTweeningTransform(o.transform());
            c.SetLocalMove(local);
            c.SetTargetDestination({2, 0, 0});
            ManualLinear(c);
        });
        m.PlayTween();
        Advance(1);
        // With the local flag a target of 2 means local x 2, world x 12; without it, world x 2. A
        // mix-up of the spaces would therefore be 10 units off.
        EXPECT_EQ(local ? m.transform().localPosition() : m.transform().position(), Vector3(2, 0, 0));
        m.StopTween(TweenCompleteMode::Reset);
        EXPECT_EQ(m.transform().position(), Vector3(10, 0, 0));
        engine::DestroyImmediate(&parent);
    }
}

TEST_F(TweenManagerTest, RectMoveTweenUsesOnlyXAndY) {
    engine::RectTransform* rect = nullptr;
    auto& r = Build<RectMoveTween>("r", [&](RectMoveTween& c, engine::GameObject& o) {
        rect = &o.AddComponent<engine::RectTransform>();
        rect->SetAnchoredPosition({5, 6});
        c.SetTweeningTransform(*rect);
        // The third component has no place in an anchored position, so its 99 must leave no trace.
        c.SetTargetAnchoredDestination({1, 2, 99});
        ManualLinear(c);
    });
    ASSERT_NE(rect, nullptr);
    r.PlayTween();
    Advance(1);
    EXPECT_EQ(rect->anchoredPosition(), engine::Vector2(1, 2));
    r.StopTween(TweenCompleteMode::Reset);
    EXPECT_EQ(rect->anchoredPosition(), engine::Vector2(5, 6));
}

TEST_F(TweenManagerTest, RotateTweenModesAndItsSpaceFlag) {
    struct Case {
        engine::tween::RotateMode mode;
        // 720 degrees in one second give 180 after a quarter. Fast takes the shorter way, and as
        // 720 is the same angle as 0 it does not turn at all.
        float at, expectedZ;
    } cases[] = {{engine::tween::RotateMode::FastBeyond360, 0.25f, 180},  // the default mode: two turns
                 {engine::tween::RotateMode::Fast, 0.25f, 0}};
    for (const auto& c : cases) {
        auto& r = Build<RotateTween>("r", [&](RotateTween& t, engine::GameObject& o) {
            t.SetTweeningTransform(o.transform());
            t.SetRotatingTarget({0, 0, 720});
            // The default mode is not set explicitly, so the first case also proves what a
            // component does when nobody calls SetRotateMode.
            if (c.mode != engine::tween::RotateMode::FastBeyond360) t.SetRotateMode(c.mode);
            ManualLinear(t);
        });
        EXPECT_EQ(Build<RotateTween>("d", [](RotateTween& t, engine::GameObject& o) { t.SetTweeningTransform(o.transform()); })
                      .RotateMode(),
                  engine::tween::RotateMode::FastBeyond360);
        r.PlayTween();
        Advance(c.at);
        EXPECT_NEAR(r.transform().localEulerAngles().z, c.expectedZ, 1e-2f);
        r.StopTween(false);
    }

    auto& parent = engine::GameObject::Create("parent");
    parent.transform().SetEulerAngles({0, 0, 90});
    auto& r = Build<RotateTween>("r", [&](RotateTween& t, engine::GameObject& o) {
        o.transform().SetParent(&parent.transform(), false);
        o.transform().SetLocalEulerAngles({0, 0, 10});
        t.SetTweeningTransform(o.transform());
    });
    // Cleared after creation, when the local 10 degrees are already stored. Reset writes that
    // number as a world angle, so the result is 10 and not 100.
    r.localRotate = false;
    r.StopTween(TweenCompleteMode::Reset);  // the stored local angles go into world space
    EXPECT_NEAR(r.transform().eulerAngles().z, 10, 1e-3f);

    // Cleared before creation, the flag stores the world angles.
    auto& w = Build<RotateTween>("w", [&](RotateTween& t, engine::GameObject& o) {
        o.transform().SetParent(&parent.transform(), false);
        o.transform().SetLocalEulerAngles({0, 0, 10});
        t.SetTweeningTransform(o.transform());
        // Stored this time is the world angle, 90 from the parent plus 10 of its own. Turning the
        // local angle to 0 afterwards leaves 90 in the world, and Reset brings back 100.
        t.localRotate = false;
    });
    w.transform().SetLocalEulerAngles({0, 0, 0});
    w.StopTween(TweenCompleteMode::Reset);
    EXPECT_NEAR(w.transform().eulerAngles().z, 100, 1e-3f);
}

TEST_F(TweenManagerTest, Rigidbody2DMoveTweenMovesTheBody) {
    engine::Rigidbody2D* body = nullptr;
    auto& m = Build<Rigidbody2DMoveTween>("b", [&](Rigidbody2DMoveTween& c, engine::GameObject& o) {
        o.transform().SetPosition({1, 1, 0});
        body = &o.AddComponent<engine::Rigidbody2D>();
        body->SetBodyType(engine::RigidbodyType2D::Kinematic);
        c.SetTweeningRigidbody(*body);
        // A 2D body has no depth, so the 42 must not reach the transform's z.
        c.SetTargetDestination({3, 5, 42});
        c.TweenSettings.EaseType = engine::tween::Ease::Linear;
        c.TweenSettings.Update = engine::tween::UpdateType::Fixed;
    });
    m.PlayTween();
    // 1.2 s, a little more than the tween needs, so the body has arrived when it is checked.
    eng.StepFrames(60, 0.02f);
    ASSERT_NE(body, nullptr);
    EXPECT_NEAR(body->position().x, 3, 1e-3f);
    EXPECT_NEAR(body->position().y, 5, 1e-3f);
    EXPECT_NEAR(m.transform().position().z, 0, 1e-6f);
    m.StopTween(TweenCompleteMode::Reset);
    // One step lets physics run after the reset before the body is read.
    eng.Step(0.02f);
    EXPECT_NEAR(body->position().x, 1, 1e-3f);
    EXPECT_NEAR(body->position().y, 1, 1e-3f);
}

// A body tweened after Update has a move queued for the next step; a reset must win over it.
TEST_F(TweenManagerTest, Rigidbody2DMoveTweenResetPlacesTheBodyAtOnceAndKeepsItThere) {
    engine::Rigidbody2D* body = nullptr;
    auto& m = Build<Rigidbody2DMoveTween>("b", [&](Rigidbody2DMoveTween& c, engine::GameObject& o) {
        o.transform().SetPosition({1, 1, 0});
        body = &o.AddComponent<engine::Rigidbody2D>();
        body->SetBodyType(engine::RigidbodyType2D::Kinematic);
        c.SetTweeningRigidbody(*body);
        c.SetTargetDestination({3, 5, 0});
        c.TweenSettings.EaseType = engine::tween::Ease::Linear;
    });
    ASSERT_NE(body, nullptr);
    m.PlayTween();
    // 0.2 s into the move, around x 1.4 on the way from 1 to 3. The ASSERT below makes sure that
    // the body has really left its start, as the reset would prove nothing otherwise.
    eng.StepFrames(10, 0.02f);
    ASSERT_GT(body->position().x, 1.1f);
    m.StopTween(TweenCompleteMode::Reset);
    // Exact and without a step in between: the reset places the body itself instead of queuing one
    // more move.
    EXPECT_EQ(body->position(), engine::Vector2(1, 1));
    // These steps would carry out a move still queued from the tween and pull the body away from
    // 1, 1 again.
    eng.StepFrames(3, 0.02f);
    EXPECT_NEAR(body->position().x, 1, 1e-5f);
    EXPECT_NEAR(body->position().y, 1, 1e-5f);
    EXPECT_NEAR(m.transform().position().x, 1, 1e-5f);
}
