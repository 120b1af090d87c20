/*
 * Checks how routines started by a component advance with the frames, wait, nest, stop and fail.
 * Host offers one routine per situation, and its marks take the form "name@frame", so one
 * comparison proves both what ran and in which frame. RoutineFixture supplies a fresh engine with
 * a Host; a test starts a routine, steps the engine and looks at the marks, the log or a handle.
 * Marks at frame 0 were made inside StartRoutine, before the first Step.
 */
#include <gtest/gtest.h>

#include "HookRecorder.h"
#include "LogCheck.h"
#include "engine/core/Engine.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"

using namespace engine;
using Marks = std::vector<std::string>;

namespace {

struct Host : Behaviour {
    Marks marks;
    void Mark(const std::string& m) { marks.push_back(m + "@" + std::to_string(Time::frameCount())); }

    Routine Waits(float seconds) {
        Mark("begin");
        co_await WaitForSeconds{seconds};
        Mark("after");
    }
    Routine Realtime(float seconds) {
        co_await WaitForSecondsRealtime{seconds};
        Mark("real");
    }
    Routine Inner() {
        Mark("inner-begin");
        co_await NextFrame{};
        Mark("inner-end");
    }
    Routine Outer() {
        Mark("outer-begin");
        // Inner starts inside this wait. When it ends in frame 1, Outer goes on in the same frame,
        // so nesting costs no extra frame; its own wait then ends in frame 2.
        co_await Inner();
        Mark("outer-resumed");
        co_await NextFrame{};
        Mark("outer-end");
    }
    Routine Forever() {
        for (;;) {
            Mark("tick");
            co_await NextFrame{};
        }
    }
    Routine DestroysSelf() {
        co_await NextFrame{};
        Mark("destroying");
        // The routine is a member of the component being destroyed; it runs on to the next wait
        // and is not resumed from there.
        DestroyImmediate(&gameObject());
        co_await NextFrame{};
        Mark("never");
    }
    Routine DeactivatesSelf() {
        co_await NextFrame{};
        gameObject().SetActive(false);
        Mark("after-deactivate");  // runs on until the next wait
        co_await NextFrame{};
        Mark("never");
    }
    Routine Throws() {
        co_await NextFrame{};
        throw std::runtime_error("routine failed");
    }
};

struct RoutineFixture {
    Engine eng;
    GameObject& go = GameObject::Create("host");
    Host& host = go.AddComponent<Host>();
};

TEST(Routines, FirstStepRunsInsideStartRoutine) {
    RoutineFixture f;
    f.host.StartRoutine(f.host.Waits(1));
    EXPECT_EQ(f.host.marks, (Marks{"begin@0"}));
}

// At 0.1 s a frame, a wait of 0.25 ends in frame 3, at 0.3; scale 0.5 makes each frame worth 0.05,
// so 0.3 takes 6. A wait of 0 still ends in frame 1 and not at once.
TEST(Routines, ScaledWaitLandsOnFirstFrameAtWhichItHasElapsed) {
    struct Case {
        float frame, wait, timeScale;
        int expectedFrame;
    };
    // Started before frame 1 (time 0); resumes at the first frame whose time >= wait.
    for (Case c : {Case{0.1f, 0.3f, 1, 3}, Case{0.1f, 0.25f, 1, 3}, Case{0.02f, 1.0f, 1, 50},
                   Case{0.5f, 0.0f, 1, 1}, Case{0.1f, 0.3f, 0.5f, 6}}) {
        RoutineFixture f;
        Time::SetTimeScale(c.timeScale);
        f.host.StartRoutine(f.host.Waits(c.wait));
        // Stops at two marks, "begin" and "after"; the cap of 1000 frames turns a wait that never
        // ends into a failure instead of a hang.
        f.eng.StepUntil([&] { return f.host.marks.size() == 2; }, 1000, c.frame);
        ASSERT_EQ(f.host.marks.size(), 2u);
        EXPECT_EQ(f.host.marks[1], "after@" + std::to_string(c.expectedFrame))
            << "frame " << c.frame << " wait " << c.wait << " scale " << c.timeScale;
    }
}

TEST(Routines, RealtimeWaitIgnoresTimeScale) {
    RoutineFixture f;
    // With scaled time standing still, only real time can end the wait: 3 x 0.1 = 0.3.
    Time::SetTimeScale(0);
    f.host.StartRoutine(f.host.Realtime(0.3f));
    f.eng.StepFrames(2, 0.1f);
    EXPECT_TRUE(f.host.marks.empty());
    f.eng.Step(0.1f);
    EXPECT_EQ(f.host.marks, (Marks{"real@3"}));
}

TEST(Routines, NestedRoutineStartsAtOnceAndCallerResumesWhenItEnds) {
    RoutineFixture f;
    f.host.StartRoutine(f.host.Outer());
    EXPECT_EQ(f.host.marks, (Marks{"outer-begin@0", "inner-begin@0"}));
    f.eng.StepFrames(3, 0.02f);
    EXPECT_EQ(f.host.marks,
              (Marks{"outer-begin@0", "inner-begin@0", "inner-end@1", "outer-resumed@1", "outer-end@2"}));
}

TEST(Routines, StopOnDeactivateAndNoRestartOnReactivate) {
    RoutineFixture f;
    f.host.StartRoutine(f.host.Forever());
    f.eng.Step(0.02f);
    f.go.SetActive(false);
    f.eng.Step(0.02f);
    f.go.SetActive(true);
    f.eng.Step(0.02f);
    EXPECT_EQ(f.host.marks, (Marks{"tick@0", "tick@1"}));
}

TEST(Routines, StartOnInactiveObjectIsRefusedWithAnError) {
    testing_support::ExpectLogError("is inactive or destroyed", 1);
    RoutineFixture f;
    testing_support::LogCapture logs;
    f.go.SetActive(false);
    // The refused routine does not run even its first step, and its handle is expired from the
    // start.
    auto handle = f.host.StartRoutine(f.host.Forever());
    EXPECT_TRUE(handle.expired());
    EXPECT_TRUE(f.host.marks.empty());
    EXPECT_TRUE(logs.Contains("inactive"));
}

TEST(Routines, StopRoutineByHandle) {
    RoutineFixture f;
    auto h = f.host.StartRoutine(f.host.Forever());
    f.eng.Step(0.02f);
    f.host.StopRoutine(h);
    f.eng.StepFrames(3, 0.02f);
    EXPECT_EQ(f.host.marks, (Marks{"tick@0", "tick@1"}));
}

TEST(Routines, RoutineThatDestroysItsOwnObjectEndsSafely) {
    RoutineFixture f;
    // f.go and f.host refer to a destroyed object afterwards, so only this handle is looked at.
    Ref<GameObject> ref = f.go;
    f.host.StartRoutine(f.host.DestroysSelf());
    f.eng.StepFrames(3, 0.02f);
    EXPECT_FALSE(ref);
}

TEST(Routines, RoutineThatDeactivatesItsObjectRunsToItsNextWaitThenEnds) {
    RoutineFixture f;
    f.host.StartRoutine(f.host.DeactivatesSelf());
    f.eng.StepFrames(2, 0.02f);
    // Turning the object on again must not revive the ended routine, or "never" would appear.
    f.go.SetActive(true);
    f.eng.StepFrames(2, 0.02f);
    EXPECT_EQ(f.host.marks, (Marks{"after-deactivate@1"}));
}

TEST(Routines, ExceptionEndsTheRoutineAndIsLogged) {
    testing_support::ExpectLogError("std::runtime_error: routine failed", 1);
    RoutineFixture f;
    testing_support::LogCapture logs;
    f.host.StartRoutine(f.host.Throws());
    // It throws in frame 1; the second frame and the count of one error show that it is not
    // resumed.
    f.eng.StepFrames(2, 0.02f);
    EXPECT_TRUE(logs.Contains("Exception: std::runtime_error: routine failed"));
}

TEST(Routines, WaitUntilResumesOnceTheConditionHolds) {
    RoutineFixture f;
    bool flag = false;
    struct Waiter : Behaviour {
        bool* flag;
        int* resumed;
        Routine Run() {
            co_await WaitUntil{[this] { return *flag; }};
            ++*resumed;
        }
    };
    int resumed = 0;
    auto& w = f.go.AddComponent<Waiter>();
    // Both pointers must be set before the routine runs, since the condition and the step after it
    // go through them.
    w.flag = &flag;
    w.resumed = &resumed;
    w.StartRoutine(w.Run());
    f.eng.StepFrames(3, 0.02f);
    EXPECT_EQ(resumed, 0);
    flag = true;
    f.eng.Step(0.02f);
    EXPECT_EQ(resumed, 1);
}

}  // namespace
