/*
 * Checks how tweens connect to the rest of the engine: the moment and clock that move them,
 * routines that wait on them, and the transform targets. The first two tests run whole frames with
 * eng.Step, because a frame decides when each update type and each routine gets its turn. The
 * rotation and transform tests go back to manual updates, so that the expected values depend only
 * on the tween's progress.
 */
#include "TweenFixture.h"

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenTargets.h"

using namespace engine::tween;

namespace {

struct Waiter : engine::Behaviour {
    Tween tween;
    std::vector<std::string>* log = nullptr;
    // The waits read the tween and log members, so both must be set before the routine is started.
    engine::Routine Run() {
        co_await tween.WaitForStart();
        log->push_back("started");
        co_await tween.WaitForCompletion();
        log->push_back("completed");
        co_await tween.WaitForKill();
        log->push_back("killed");
    }
};

}  // namespace

// Time scale slows or stops a tween unless it is told to ignore it: at scale 0.5 a 0.05 s frame
// counts as 0.025. Fixed steps of 0.02 fit twice into the frame, giving 0.04 with 0.01 left over.
// A manual tween does not move on engine frames at all.
TEST_F(TweenTest, EachUpdateMomentAdvancesOnItsOwnClock) {
    struct Case {
        UpdateType type;
        bool ignoreTimeScale;
        float timeScale;
        float expected;  // after one 0.05 s frame, linear 0 -> 1 over 1 s
    } cases[] = {
        {UpdateType::Normal, false, 1, 0.05f},
        {UpdateType::Late, false, 1, 0.05f},
        {UpdateType::Fixed, false, 1, 0.04f},  // two whole fixed steps of 0.02
        {UpdateType::Manual, false, 1, 0},
        {UpdateType::Normal, false, 0, 0},
        {UpdateType::Normal, true, 0, 0.05f},
        {UpdateType::Normal, false, 0.5f, 0.025f},
        {UpdateType::Late, true, 0.5f, 0.05f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        SCOPED_TRACE(c.timeScale);
        engine::Time::SetTimeScale(c.timeScale);
        float v = 0;
        Tween t = Float(1, 1, &v);
        t.SetUpdate(c.type, c.ignoreTimeScale);
        eng.Step(0.05f);
        EXPECT_NEAR(v, c.expected, 1e-5f);
        // The tween writes to v, which goes out of scope here, while the engine lives on into the
        // next case.
        t.Kill();
    }
    // The scale is set through a static call, so it is put back to 1 after the last case.
    engine::Time::SetTimeScale(1);
}

TEST_F(TweenTest, RoutinesWaitForStartCompletionAndKill) {
    auto& obj = engine::GameObject::Create("waiter");
    auto& w = obj.AddComponent<Waiter>();
    w.log = &log;
    w.tween = Float(1, 1).SetDelay(0.1f).SetUpdate(UpdateType::Normal);
    w.StartRoutine(w.Run());
    eng.Step(0.05f);
    EXPECT_TRUE(log.empty());
    // By the end of this frame 0.15 s have passed, so the 0.1 s delay is over and the tween
    // starts. The short frame after it gives the routine its turn to notice.
    eng.Step(0.1f);
    eng.Step(0.01f);
    EXPECT_EQ(log, (std::vector<std::string>{"started"}));
    // The tween stands at 0.06 s, so the tenth frame takes it past its 1 s and the eleventh lets
    // the routine see it. The wait for the kill then ends as well.
    eng.StepFrames(11, 0.1f);  // a wait sees the completion one frame later
    EXPECT_EQ(log, (std::vector<std::string>{"started", "completed", "killed"}));

    // On a tween that is gone the waits end at once.
    log.clear();
    Tween none;
    w.tween = none;
    w.StartRoutine(w.Run());
    // No frame is stepped: StartRoutine itself runs the body until a wait holds it, and here none
    // does.
    EXPECT_EQ(log, (std::vector<std::string>{"started", "completed", "killed"}));
}

// The tweens last 1 s, so `at` is also the share of the way done. For the two axis modes toZ is a
// turn added to the start: 30 + 400 x 0.5 = 230. For the others it is the angle to reach.
TEST_F(TweenTest, RotationModes) {
    struct Case {
        RotateMode mode;
        float fromZ, toZ, at;
        float expectedZ;
    } cases[] = {
        {RotateMode::FastBeyond360, 0, 720, 0.25f, 180},  // two full turns over the tween
        {RotateMode::FastBeyond360, 0, 720, 0.375f, 270},
        {RotateMode::Fast, 0, 720, 0.5f, 0},              // 720 is where it stands: no turn
        {RotateMode::Fast, 0, 270, 0.5f, 315},            // the short way round, through -45
        {RotateMode::WorldAxisAdd, 30, 90, 1.0f, 120},
        {RotateMode::LocalAxisAdd, 30, 400, 0.5f, 230},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        auto& obj = engine::GameObject::Create("r");
        obj.transform().SetLocalEulerAngles({0, 0, c.fromZ});
        TweenLocalRotation(obj.transform(), {0, 0, c.toZ}, 1, c.mode)
            .SetEase(Ease::Linear)
            .SetUpdate(UpdateType::Manual);
        Advance(c.at);
        EXPECT_NEAR(obj.transform().localEulerAngles().z, c.expectedZ, 1e-2f);
        engine::DestroyImmediate(&obj);
    }
}

TEST_F(TweenTest, TransformTargets) {
    auto& parent = engine::GameObject::Create("p");
    parent.transform().SetPosition({10, 0, 0});
    auto& child = engine::GameObject::Create("c", &parent.transform());
    TweenLocalPosition(child.transform(), {2, 0, 0}, 1).SetEase(Ease::Linear).SetUpdate(UpdateType::Manual);
    TweenLocalScale(parent.transform(), {3, 3, 3}, 1).SetEase(Ease::Linear).SetUpdate(UpdateType::Manual);
    Advance(0.5f);
    // Local values are tweened, so the parent's place at x = 10 and its growing scale do not show
    // in the child's numbers.
    EXPECT_EQ(child.transform().localPosition(), engine::Vector3(1, 0, 0));
    EXPECT_EQ(parent.transform().localScale(), engine::Vector3(2, 2, 2));

    auto& other = engine::GameObject::Create("o");
    TweenPosition(other.transform(), {4, 4, 0}, 1).SetEase(Ease::Linear).SetUpdate(UpdateType::Manual);
    Advance(0.5f);
    EXPECT_EQ(other.transform().position(), engine::Vector3(2, 2, 0));
}
