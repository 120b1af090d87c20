/*
 * Checks the frame driver together with the static services around it: time, logging, posted work,
 * phase hooks, random numbers and vector maths. The loop tests build an Engine, attach counting
 * components or callbacks, push it forward with Step or StepFrames using exact frame lengths, and
 * compare counts or recorded lines. Log listeners, the crash buffer and the random state are
 * reached through static calls, so the tests set them up themselves.
 */
#include <gtest/gtest.h>

#include <thread>

#include "HookRecorder.h"
#include "LogCheck.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

// Counts fixed steps and checks that, inside FixedUpdate, deltaTime reads as the fixed step and
// not as the frame's own length.
struct FixedCounter : Behaviour {
    int fixed = 0;
    void FixedUpdate() override {
        EXPECT_FLOAT_EQ(Time::deltaTime(), Time::fixedDeltaTime());
        ++fixed;
    }
};

// One engine runs the whole series, so a total depends on what earlier frames left over: 0.016 +
// 0.016 = 0.032 gives one step and leaves 0.012, and 0.012 + 0.02 gives the second.
TEST(FrameLoop, FixedStepCountsForASeriesOfFrameTimes) {
    Engine eng;
    auto& c = GameObject::Create().AddComponent<FixedCounter>();
    struct Step {
        float frame;
        int total;  // fixed steps so far
    };
    // 0.02 s steps; leftovers carry; a long frame is clamped to 1/3 s.
    for (Step s : {Step{0.016f, 0}, Step{0.016f, 1}, Step{0.02f, 2}, Step{0.05f, 5}, Step{0.0f, 5},
                   Step{0.008f, 5}, Step{5.0f, 22}, Step{0.1f, 27}}) {
        // The 5 s frame adds only 0.3333 to the 0.010 left over, and 0.3433 / 0.02 makes 17 steps,
        // from 5 to 22.
        eng.Step(s.frame);
        EXPECT_EQ(c.fixed, s.total) << "after a frame of " << s.frame;
    }
}

TEST(FrameLoop, TimeScaleScalesDeltaButNotUnscaledDelta) {
    Engine eng;
    Time::SetTimeScale(0.5f);
    eng.Step(0.1f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.1f);
    eng.Step(2.0f);  // unscaled time is not clamped
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 2.0f);
    // The 2 s frame is first clamped to 1/3 s and then halved by the scale, about 0.1667.
    EXPECT_NEAR(Time::deltaTime(), 0.5f / 3.0f, 1e-6);
}

struct Thrower : Behaviour {
    void Update() override { throw std::runtime_error("update broke"); }
};
struct Counter : Behaviour {
    int updates = 0;
    void Update() override { ++updates; }
};

TEST(FrameLoop, ExceptionInOneUpdateDoesNotStopTheOthersAndReachesTheLogCallback) {
    testing_support::ExpectLogError("std::runtime_error: update broke", 2);
    Engine eng;
    testing_support::LogCapture logs;
    GameObject::Create("t").AddComponent<Thrower>();
    // Made after the thrower, so its Update comes later in the same walk and would be lost if the
    // exception escaped.
    auto& c = GameObject::Create("c").AddComponent<Counter>();
    eng.StepFrames(2, 0.02f);
    EXPECT_EQ(c.updates, 2);
    EXPECT_TRUE(logs.Contains("Exception: std::runtime_error: update broke"));
}

TEST(FrameLoop, LogCallbackFromAnotherThread) {
    std::mutex m;
    std::vector<std::string> seen;
    auto token = Log::AddMessageListener([&](const std::string& c, const std::string&, LogType t) {
        // The listener can be entered by four threads at once, and push_back on a shared vector
        // needs the lock.
        std::lock_guard lock(m);
        std::string line = ToString(t);
        line += '|';
        line += c;
        seen.push_back(std::move(line));
    });
    std::vector<std::thread> threads;
    for (int i = 0; i < 4; ++i)
        threads.emplace_back([i] {
            for (int k = 0; k < 50; ++k) Log::Warning("t" + std::to_string(i));
        });
    for (auto& t : threads) t.join();
    // Removed before the next warning, so the count stays at 4 x 50 = 200. The joins above let
    // seen be read without the lock.
    Log::RemoveMessageListener(token);
    Log::Warning("after removal");
    EXPECT_EQ(seen.size(), 200u);
    EXPECT_EQ(seen.front().rfind("Warning|t", 0), 0u);
}

TEST(FrameLoop, CrashReportHandlerKeepsTheLastLines) {
    CrashReportHandler::SetLogBufferSize(3);
    CrashReportHandler::Clear();
    for (int i = 0; i < 5; ++i) Log::Info("line " + std::to_string(i));
    EXPECT_EQ(CrashReportHandler::BufferedLines(),
              (std::vector<std::string>{"Log: line 2", "Log: line 3", "Log: line 4"}));
    CrashReportHandler::SetLogBufferSize(15);
}

TEST(FrameLoop, PostedWorkRunsOnTheMainThreadAtTheNextFrame) {
    Engine eng;
    std::thread::id ranOn;
    std::thread worker([&] { Application::Post([&] { ranOn = std::this_thread::get_id(); }); });
    worker.join();
    // A default id stands for no thread: the worker has ended and the work still has not run.
    EXPECT_EQ(ranOn, std::thread::id());
    eng.Step(0.01f);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST(FrameLoop, PhaseHooksRunInOrderAndCanBeRemoved) {
    Engine eng;
    std::vector<std::string> log;
    // Registered first but with order 100, so it must run after the hook with order 0.
    eng.AddPhaseHook(FramePhase::FixedStep, 100, [&] { log.push_back("physics"); });
    eng.AddPhaseHook(FramePhase::FixedStep, 0, [&] { log.push_back("tweens"); });
    auto late = eng.AddPhaseHook(FramePhase::AfterLateUpdate, 0, [&] { log.push_back("late"); });
    eng.Step(0.02f);
    eng.RemovePhaseHook(late);
    eng.Step(0.02f);
    EXPECT_EQ(log, (std::vector<std::string>{"tweens", "physics", "late", "tweens", "physics"}));
}

TEST(RandomRanges, EndsAndDegenerateRanges) {
    Random::InitState(1234);
    EXPECT_EQ(Random::Range(5, 5), 5);
    // An empty or reversed int range gives its first argument. Otherwise the upper end is
    // excluded, so 7 to 8 can only give 7.
    EXPECT_EQ(Random::Range(5, 2), 5);
    EXPECT_EQ(Random::Range(7, 8), 7);
    EXPECT_EQ(Random::Range(3.5f, 3.5f), 3.5f);
    EXPECT_EQ(Random::Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::min() + 1),
              std::numeric_limits<int>::min());
    bool seen[3] = {};
    float lo = 1, hi = 0;
    for (int i = 0; i < 5000; ++i) {
        int v = Random::Range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        seen[v] = true;
        float f = Random::Range(0.1f, 0.3f);
        ASSERT_GE(f, 0.1f);
        ASSERT_LE(f, 0.3f);
        float u = Random::value();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
        lo = std::min(lo, u);
        hi = std::max(hi, u);
    }
    EXPECT_TRUE(seen[0] && seen[1] && seen[2]);
    EXPECT_LT(lo, 0.01f);
    EXPECT_GT(hi, 0.99f);
    // The span is 2^32 - 1, which does not fit in an int, so the width must be computed in a wider
    // or unsigned type.
    int wide = Random::Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    EXPECT_LT(wide, std::numeric_limits<int>::max());
}

TEST(RandomRanges, SeedingRepeatsTheSequence) {
    Random::InitState(42);
    float a = Random::value();
    int b = Random::Range(0, 1000);
    Random::InitState(42);
    EXPECT_EQ(Random::value(), a);
    EXPECT_EQ(Random::Range(0, 1000), b);
}

// The generator is the standard's 64-bit Mersenne Twister, whose output for a seed is fixed: these seeds
// were found (by search) to make the first draw's top 24 bits all ones and all zeros.
TEST(RandomRanges, ValueReachesBothEndsExactly) {
    Random::InitState(3138459);
    EXPECT_EQ(Random::value(), 1.0f);
    // Seeded again because the draw above used up the value that maps to 1; here it gives 2 + 3 x
    // 1 = 5.
    Random::InitState(3138459);
    EXPECT_EQ(Random::Range(2.0f, 5.0f), 5.0f);
    Random::InitState(5322908);
    EXPECT_EQ(Random::value(), 0.0f);
}

// The cut-off lies between 5e-6 and 2e-5: a shorter vector normalises to zero instead of having
// its tiny length blown up to 1.
TEST(MathRules, ZeroAndNormaliseThresholds) {
    EXPECT_TRUE((Vector2{3e-6f, 0}).IsZero());
    EXPECT_FALSE((Vector2{2e-5f, 0}).IsZero());
    EXPECT_EQ((Vector2{5e-6f, 0}).normalized(), Vector2::zero());
    EXPECT_FLOAT_EQ((Vector2{2e-5f, 0}).normalized().x, 1.0f);
    EXPECT_FLOAT_EQ((Vector3{3, 4, 0}).normalized().magnitude(), 1.0f);
    EXPECT_EQ(Mathf::Epsilon, std::numeric_limits<float>::denorm_min());
    Quaternion q = Quaternion::Euler(0, 0, 90);
    Vector3 r = q * Vector3{1, 0, 0};
    EXPECT_NEAR(r.x, 0, 1e-6);
    EXPECT_NEAR(r.y, 1, 1e-6);
    EXPECT_NEAR(q.eulerAngles().z, 90, 1e-3);
    EXPECT_NEAR(Quaternion::Euler(10, 20, 30).eulerAngles().y, 20, 1e-3);
}

}  // namespace
