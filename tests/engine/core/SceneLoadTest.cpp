#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "LogCheck.h"
#include "HookRecorder.h"
#include "engine/core/Engine.h"

using namespace engine;

namespace {

struct Marker : Behaviour {};

TEST(SceneLoading, AsyncLoadWithHeldActivationStopsAtNinetyPercentThenActivates) {
    Engine eng;
    std::atomic<bool> release{false};
    std::vector<std::string> order;
    SceneManager::RegisterScene("async-a", {[](SceneLoadContext& ctx) { ctx.SetProgress(0.5f); },
                                            [](Scene&, const SceneLoadContext&) { GameObject::Create("old"); }});
    SceneManager::RegisterScene("async-b", {[&](SceneLoadContext& ctx) {
                                                ctx.SetProgress(0.5f);
                                                while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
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
    Ref<GameObject> oldObj = SceneManager::GetActiveScene().GetRootGameObjects().front();

    auto token = SceneManager::sceneLoaded().Add([&](Scene& s, LoadSceneMode) { order.push_back("loaded:" + s.name()); });
    auto op = SceneManager::LoadSceneAsync("async-b");
    op->SetAllowSceneActivation(false);
    // The worker runs on its own schedule: wait for it in real time, bounded.
    for (int i = 0; i < 5000 && op->progress() < 0.45f - 1e-6f; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        eng.Step(0.01f);
    }
    EXPECT_NEAR(op->progress(), 0.45f, 1e-6f);
    release = true;
    for (int i = 0; i < 5000 && op->progress() < 0.9f; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        eng.Step(0.01f);
    }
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
    EXPECT_EQ(order, (std::vector<std::string>{"build:from worker", "loaded:async-b"}));
    auto markers = FindObjectsOfType<Marker>();
    ASSERT_EQ(markers.size(), 2u);
    EXPECT_EQ(markers[0]->name(), "new");
    EXPECT_EQ(markers[1]->name(), "survivor");
    SceneManager::sceneLoaded().Remove(token);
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
    broken->SetAllowSceneActivation(false);
    for (int i = 0; i < 5000 && !(broken->failed() && fine->isDone()); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        eng.Step(0.01f);
    }
    EXPECT_TRUE(broken->failed());
    EXPECT_FALSE(fine->failed());
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "async-fine");
    EXPECT_FALSE(broken->isDone()) << "held like any other load";
    broken->SetAllowSceneActivation(true);
    eng.Step(0.01f);
    EXPECT_TRUE(broken->isDone());
    EXPECT_TRUE(broken->failed());
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "async-fine");
}

}  // namespace

namespace {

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
    Ref<LoadsFromUpdate> ref = c;
    eng.Step(0.01f);
    EXPECT_FALSE(ref);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "empty-target");
}

}  // namespace
