/*
 * Drives an engine into a halt, from a creation hook, from an Update and by direct calls, and
 * checks what still runs afterwards. Halter raises the halt ahead of the recorders because its
 * type is given a lower order, HookRecorder components write their hooks to a shared log, and
 * Ticker shows whether routines are resumed. After a halt, frames no longer run hooks, routines or
 * posted work, while service answers are still delivered. A new engine starts out running again.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "HookRecorder.h"
#include "LogCheck.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"

using namespace engine;
using testing_support::HookRecorder;
using testing_support::LogCapture;
using Log_ = std::vector<std::string>;

namespace {

// Halts in the hook named by `when` ("Awake" or "Update").
class Halter : public Behaviour {
public:
    explicit Halter(std::string when) : when_(std::move(when)) {}
    void Awake() override {
        if (when_ == "Awake") Application::Halt("The game cannot go on: reason A");
    }
    void Update() override {
        if (when_ == "Update") Application::Halt("The game cannot go on: reason B");
    }

private:
    std::string when_;
};
// Below the default 0, so the halter's hooks come before those of components made earlier.
constexpr int HALTER_ORDER = -50;

// Counts its routine's steps, one per frame.
class Ticker : public Behaviour {
public:
    void Start() override { StartRoutine(Tick()); }
    int ticks = 0;

private:
    // The first step runs inside StartRoutine, so ticks is already 1 when Start returns; each
    // later tick needs the routine to be resumed in a new frame.
    Routine Tick() {
        for (;;) {
            ++ticks;
            co_await NextFrame{};
        }
    }
};

class Halt : public ::testing::Test {
protected:
    void SetUp() override { ExecutionOrder::Set<Halter>(HALTER_ORDER); }
    // The order belongs to the type and not to the engine, so it is put back to 0 for the tests
    // that follow.
    void TearDown() override { ExecutionOrder::Set<Halter>(0); }

    // Everything that would run in a frame, counted.
    void WatchTheFrame() {
        eng.AddPhaseHook(FramePhase::FrameBegin, 0, [this] { ++phaseHooks; });
        eng.AddPhaseHook(FramePhase::EndOfFrame, 0, [this] { ++phaseHooks; });
    }

    Log_ log;  // before the engine: teardown hooks still write to it
    Engine eng;
    int phaseHooks = 0;
};

TEST_F(Halt, InACreationHookStopsTheRestOfTheSceneAndEveryLaterFrame) {
    testing_support::ExpectLogError("reason A", 1);
    LogCapture logs;
    auto& earlier = GameObject::Create("earlier").AddComponent<Ticker>();
    eng.Step(0.01f);
    ASSERT_EQ(earlier.ticks, 1);
    // Creation hooks wait until the scene is built and then run by execution order, so the
    // halter's Awake goes first and not even "before" is awoken.
    SceneManager::RegisterScene("HaltScene", {nullptr, [this](Scene&, const SceneLoadContext&) {
                                    GameObject::Create("before").AddComponent<HookRecorder>(log, "before");
                                    GameObject::Create("halter").AddComponent<Halter>("Awake");
                                    GameObject::Create("after").AddComponent<HookRecorder>(log, "after");
                                }});
    // Additive, so that the object named "earlier" stays loaded and its ticks can be watched after
    // the halt.
    SceneManager::LoadScene("HaltScene", LoadSceneMode::Additive);
    EXPECT_TRUE(Application::halted());
    EXPECT_EQ(Application::haltMessage(), "The game cannot go on: reason A");
    EXPECT_TRUE(logs.Contains("Error: The game cannot go on: reason A"));
    // Both recorders come after the halter in the execution order, whatever their place in the build.
    EXPECT_TRUE(log.empty()) << log.front();

    WatchTheFrame();
    bool posted = false;
    std::vector<int> answers;
    // A plain post goes between two service answers to show that it is held back without blocking
    // or reordering them.
    Application::PostServiceAnswer([&] { answers.push_back(1); });
    Application::Post([&] { posted = true; });
    Application::PostServiceAnswer([&] { answers.push_back(2); });
    eng.QueueFocusChange(false);
    eng.StepFrames(5, 0.1f);
    // An object made after the halt does not get its creation hooks either.
    GameObject::Create("late").AddComponent<HookRecorder>(log, "late");
    eng.Step(0.1f);
    EXPECT_TRUE(log.empty()) << log.front();
    EXPECT_EQ(earlier.ticks, 1);
    EXPECT_EQ(phaseHooks, 0);
    EXPECT_FALSE(posted);
    EXPECT_EQ(answers, (std::vector<int>{1, 2})) << "a service's answer still runs, once each";
}

TEST_F(Halt, InAFrameStopsTheRestOfThatFrame) {
    testing_support::ExpectLogError("reason B", 1);
    GameObject::Create("halter").AddComponent<Halter>("Update");
    GameObject::Create("after").AddComponent<HookRecorder>(log, "after");
    auto& ticker = GameObject::Create("ticker").AddComponent<Ticker>();
    auto& doomed = GameObject::Create("doomed").AddComponent<HookRecorder>(log, "doomed");
    WatchTheFrame();
    Destroy(doomed.gameObject());
    log.clear();
    eng.Step(0.1f);  // Start and FixedUpdate run, then the halter's Update halts
    ASSERT_TRUE(Application::halted());
    Log_ after;
    for (const auto& line : log)
        if (line.starts_with("after.")) after.push_back(line);
    // 0.1 s holds five fixed steps of 0.02 s; Update is absent because the halter's came first.
    EXPECT_EQ(after, (Log_{"after.Start", "after.FixedUpdate", "after.FixedUpdate", "after.FixedUpdate",
                           "after.FixedUpdate", "after.FixedUpdate"}));
    EXPECT_EQ(ticker.ticks, 1);  // its first step ran in Start; no resume after the halt
    EXPECT_EQ(phaseHooks, 1);    // FrameBegin only
    // What was destroyed before the halt goes at teardown.
    EXPECT_FALSE(doomed.destroyed());
    EXPECT_EQ(std::count(log.begin(), log.end(), "doomed.OnDestroy"), 0);
}

TEST_F(Halt, KeepsTheFirstMessageAndEndsWithItsEngine) {
    testing_support::ExpectLogError("Error: first", 1);
    testing_support::ExpectLogError("Error: second", 1);
    LogCapture logs;
    Application::Halt("first");
    // Logged like the first, but haltMessage keeps the first reason.
    Application::Halt("second");
    EXPECT_EQ(Application::haltMessage(), "first");
    EXPECT_TRUE(logs.Contains("Error: second"));
}

// Does without the fixture, whose own engine would live through the whole test, because here one
// engine has to end before another begins.
TEST(HaltEdges, ANewEngineStartsRunning) {
    testing_support::ExpectLogError("Error: stopped", 1);
    {
        Engine eng;
        Application::Halt("stopped");
    }
    Log_ log;  // before the engine: teardown hooks still write to it
    Engine eng;
    EXPECT_FALSE(Application::halted());
    EXPECT_EQ(Application::haltMessage(), "");
    GameObject::Create("c").AddComponent<HookRecorder>(log, "c");
    // Half a fixed step long, so no FixedUpdate is expected.
    eng.Step(0.01f);
    EXPECT_EQ(log, (Log_{"c.Awake", "c.OnEnable", "c.Start", "c.Update", "c.LateUpdate"}));
}

}  // namespace
