/*
 * Drives scene loading through an Engine whose frames each test steps by hand. A scene is
 * registered under a name with two callables, either of which may be null: a load step that fills
 * a SceneLoadContext and, for an async load, runs on a worker, and a build step that creates
 * objects from that context when the scene is activated. Tests that hold the load step block it on
 * an atomic flag, install RealClock so that frames go on meanwhile, then set the flag and call
 * JoinPendingLoads before they look at the result. Without RealClock a frame waits for the load
 * step instead.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "HookRecorder.h"
#include "LogCheck.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

// An empty type private to this file, so FindObjectsOfType counts just the objects that a test
// here has tagged.
struct Marker : Behaviour {};

// A plain function rather than a lambda with state, since the clock is handed over by its address.
double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Steps frames of 10 ms until `done` holds or 15 s of real time have passed.
bool StepWithDeadline(Engine& eng, const std::function<bool()>& done) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (!done() && std::chrono::steady_clock::now() < giveUp) {
        // Gives the worker real time to get on; otherwise the loop would burn through frames while
        // the load step had barely started.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        eng.Step(0.01f);
    }
    // Asked once more, so a condition that came true in the very last step counts even though the
    // deadline has passed.
    return done();
}

// A worker's wait for the test, bounded so that a failed test still ends.
void WaitFor(const std::atomic<bool>& flag) {
    // Longer than the 15 s of StepWithDeadline, so the test's own wait gives up while the worker
    // is still held.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!flag && std::chrono::steady_clock::now() < giveUp) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// A real clock, as under the backend: frames go on while a worker runs.
struct RealClock {
    // The clock is static state shared by all engines in the process. Passing nullptr on the way
    // out puts back the headless behaviour that other tests here count on.
    RealClock() { Time::SetRealtimeClock(&SteadySeconds); }
    ~RealClock() { Time::SetRealtimeClock(nullptr); }
};

TEST(SceneLoading, AsyncLoadWithHeldActivationStopsAtNinetyPercentThenActivates) {
    // Declared before the engine and so destroyed after it: the engine has this clock for its
    // whole life.
    RealClock clock;
    Engine eng;
    std::atomic<bool> release{false};
    std::vector<std::string> order;
    SceneManager::RegisterScene("async-a", {[](SceneLoadContext& ctx) { ctx.SetProgress(0.5f); },
                                            [](Scene&, const SceneLoadContext&) { GameObject::Create("old"); }});
    SceneManager::RegisterScene("async-b", {[&](SceneLoadContext& ctx) {
                                                ctx.SetProgress(0.5f);
                                                WaitFor(release);
                                                // Written on the worker and read by the build step,
                                                // which runs only after the load step has returned.
                                                // The text turning up in `order` shows that the
                                                // context was handed across.
                                                ctx.texts["data"] = "from worker";
                                            },
                                            [&](Scene&, const SceneLoadContext& ctx) {
                                                order.push_back("build:" + ctx.texts.at("data"));
                                                GameObject::Create("new").AddComponent<Marker>();
                                            }});
    SceneManager::LoadScene("async-a");
    auto& survivor = GameObject::Create("survivor");
    survivor.AddComponent<Marker>();
    DontDestroyOnLoad(survivor);
    // A Ref turns false once its object is destroyed, so it can be asked about "old" after the
    // scene has gone.
    Ref<GameObject> oldObj = SceneManager::GetActiveScene().GetRootGameObjects().front();

    auto token = SceneManager::sceneLoaded().Add([&](Scene& s, LoadSceneMode) { order.push_back("loaded:" + s.name()); });
    auto op = SceneManager::LoadSceneAsync("async-b");
    op->SetAllowSceneActivation(false);
    // The worker runs on its own schedule.
    EXPECT_TRUE(StepWithDeadline(eng, [&] { return op->progress() >= 0.45f - 1e-6f; }));
    // The load step's own 0 to 1 is scaled to the first 0.9 of the operation: 0.5 * 0.9 = 0.45.
    EXPECT_NEAR(op->progress(), 0.45f, 1e-6f);
    eng.StepFrames(5, 0.01f);
    EXPECT_NEAR(op->progress(), 0.45f, 1e-6f) << "frames do not wait for the worker";
    release = true;
    // Must come after `release` is set, or the join would sit out the worker's 20 s wait. Once it
    // returns the load step has surely ended, so 0.9 can be checked without another frame.
    eng.JoinPendingLoads();
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    eng.StepFrames(5, 0.01f);
    EXPECT_FALSE(op->isDone()) << "held activation";
    EXPECT_TRUE(oldObj);
    op->SetAllowSceneActivation(true);
    eng.Step(0.01f);
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_FALSE(oldObj) << "the old scene is torn down";
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "async-b");
    // The build step runs before the sceneLoaded handlers. "async-a" is absent because it was
    // loaded before the handler was added.
    EXPECT_EQ(order, (std::vector<std::string>{"build:from worker", "loaded:async-b"}));
    auto markers = FindObjectsOfType<Marker>();
    ASSERT_EQ(markers.size(), 2u);
    // The active scene's object is listed ahead of the survivor, although the survivor was created
    // first.
    EXPECT_EQ(markers[0]->name(), "new");
    EXPECT_EQ(markers[1]->name(), "survivor");
    // The handler refers to the local `order`, so it has to be off the static event before this
    // test returns.
    SceneManager::sceneLoaded().Remove(token);
}

TEST(SceneLoading, AHeadlessFrameWaitsForASlowLoadStepInsteadOfFindingItUnfinished) {
    Engine eng;
    SceneManager::RegisterScene("async-slow", {[](SceneLoadContext&) {
                                                   // Thirty times the 10 ms frame, so a Step that did
                                                   // not wait would return with the load still
                                                   // unfinished.
                                                   std::this_thread::sleep_for(std::chrono::milliseconds(300));
                                               },
                                               [](Scene&, const SceneLoadContext&) { GameObject::Create("built"); }});
    auto op = SceneManager::LoadSceneAsync("async-slow");
    eng.Step(0.01f);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "async-slow");
}

TEST(SceneLoading, ProgressReachesNinetyPercentOnlyOnceTheLoadStepHasReturned) {
    RealClock clock;
    Engine eng;
    std::atomic<bool> release{false};
    SceneManager::RegisterScene("async-late-throw", {[&](SceneLoadContext& ctx) {
                                                         // Full progress is reported before the failure. The
                                                         // operation may show almost 0.9 for it, but not 0.9
                                                         // itself until the load step has ended.
                                                         ctx.SetProgress(1);
                                                         WaitFor(release);
                                                         throw std::runtime_error("late failure");
                                                     },
                                                     nullptr});
    auto op = SceneManager::LoadSceneAsync("async-late-throw");
    op->SetAllowSceneActivation(false);
    ASSERT_TRUE(StepWithDeadline(eng, [&] { return op->progress() > 0.89f; }));
    EXPECT_LT(op->progress(), 0.9f) << "a reader waiting for 0.9 must not go on before it can see a failure";
    EXPECT_FALSE(op->failed());
    release = true;
    eng.JoinPendingLoads();
    // A load step that throws has ended too, so progress still gets to 0.9: a loop waiting for
    // that value comes free and can then look at failed().
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_TRUE(op->failed());
    testing_support::ExpectLogError("std::runtime_error: late failure", 1);
    op->SetAllowSceneActivation(true);
    eng.Step(0.01f);
    // isDone means that the operation is over, not that it succeeded; here it holds together with
    // failed().
    EXPECT_TRUE(op->isDone());
}

TEST(SceneLoading, FindObjectsOfTypeSkipsInactiveUnlessAsked) {
    Engine eng;
    auto& a = GameObject::Create("a");
    a.AddComponent<Marker>();
    auto& b = GameObject::Create("b");
    b.AddComponent<Marker>();
    b.SetActive(false);
    EXPECT_EQ(FindObjectsOfType<Marker>().size(), 1u);
    EXPECT_EQ(FindObjectsOfType<Marker>(true).size(), 2u);
}

TEST(SceneLoading, StartupHooksRunAroundTheFirstScene) {
    // Hooks are static and outlast an Engine. They are cleared first so that none from elsewhere
    // run here, and again at the end because these refer to the local `order`.
    Engine::ClearStartupHooks();
    std::vector<std::string> order;
    SceneManager::RegisterScene("boot", {nullptr, [&](Scene&, const SceneLoadContext&) { order.push_back("scene"); }});
    Engine::RegisterBeforeFirstSceneLoad([&] { order.push_back("before"); });
    Engine::RegisterAfterFirstSceneLoad([&] { order.push_back("after"); });
    {
        Engine eng;
        eng.Boot("boot");
    }
    Engine::ClearStartupHooks();
    EXPECT_EQ(order, (std::vector<std::string>{"before", "scene", "after"}));
}

TEST(SceneLoading, UnknownSceneIsAClearError) {
    Engine eng;
    EXPECT_THROW(SceneManager::LoadScene("no-such-scene"), std::invalid_argument);
}

TEST(SceneLoading, AsyncLoadWhoseLoadStepThrowsReportsFailureAndNeverActivates) {
    testing_support::ExpectLogError("std::runtime_error: bad data", 1);
    Engine eng;
    SceneManager::RegisterScene("async-broken", {[](SceneLoadContext&) { throw std::runtime_error("bad data"); },
                                                 [](Scene&, const SceneLoadContext&) { GameObject::Create("built"); }});
    SceneManager::RegisterScene("async-fine", {nullptr, [](Scene&, const SceneLoadContext&) {}});
    auto fine = SceneManager::LoadSceneAsync("async-fine");
    auto broken = SceneManager::LoadSceneAsync("async-broken");
    // Only the broken load is held; the other one, asked for first, still activates in the next
    // frame.
    broken->SetAllowSceneActivation(false);
    // Headless: the frame waits for each load step rather than find it unfinished.
    eng.Step(0.01f);
    EXPECT_TRUE(fine->isDone());
    EXPECT_TRUE(broken->failed());
    EXPECT_FALSE(fine->failed());
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "async-fine");
    EXPECT_FALSE(broken->isDone()) << "held like any other load";
    broken->SetAllowSceneActivation(true);
    eng.Step(0.01f);
    EXPECT_TRUE(broken->isDone());
    EXPECT_TRUE(broken->failed());
    // Letting a failed load go on finishes it without running its build step, so the scene that
    // was active stays.
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "async-fine");
}

}  // namespace

namespace {

// Replaces the scene its own object lives in, then goes on to read gameObject() and write a
// member. The component's storage therefore has to last until the hook returns, even though it
// already counts as destroyed.
struct LoadsFromUpdate : Behaviour {
    std::string seenScene;
    void Update() override {
        SceneManager::LoadScene("empty-target");
        // This object is torn down by now, but the rest of this hook still runs safely.
        seenScene = gameObject().scene()->name();
    }
};

TEST(SceneLoading, HookThatLoadsASceneOverItsOwnSurvivesToItsEnd) {
    Engine eng;
    SceneManager::RegisterScene("empty-target", {nullptr, [](Scene&, const SceneLoadContext&) {}});
    auto& c = GameObject::Create("loader").AddComponent<LoadsFromUpdate>();
    // After the step only the Ref may be asked about the component; the plain reference `c` may no
    // longer refer to a live object.
    Ref<LoadsFromUpdate> ref = c;
    eng.Step(0.01f);
    EXPECT_FALSE(ref);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "empty-target");
}

}  // namespace
