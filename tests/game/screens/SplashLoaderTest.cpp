#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "LogCheck.h"
#include "Misc/SplashLoader/SplashLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {

// The real-time clock the tests move by hand; frames move unscaled time on their own.
double g_realNow = 0;
double FakeRealtime() { return g_realNow; }

// A splash over a start-scene object, and a "LevelScene" whose background load the test steps
// through: the worker shows each progress the test asks for until it is told to finish.
class SplashLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_realNow = 0;
        Time::SetRealtimeClock(&FakeRealtime);
        Screen::SetSize(1080, 1920);
        logToken = Log::AddMessageListener([this](const std::string& c, const std::string&, LogType t) {
            if (t == LogType::Error || t == LogType::Exception) errors.push_back(c);
        });
        SceneManager::RegisterScene("LevelScene", {[this](SceneLoadContext& ctx) { LoadStep(ctx); },
                                                   [](Scene&, const SceneLoadContext&) {
                                                       // The game's screen that the invisible splash must not cover.
                                                       GameObject& canvas = GameObject::Create("GameCanvas");
                                                       canvas.AddComponent<RectTransform>();
                                                       canvas.AddComponent<Canvas>();
                                                       GameObject& pad = GameObject::Create("Joystick", &canvas.transform());
                                                       pad.AddComponent<RectTransform>().SetSizeDelta({400, 400});
                                                       pad.AddComponent<Image>();
                                                   }});
        eng = std::make_unique<Engine>();
        startObject = &GameObject::Create("StartSceneObject");
    }

    void TearDown() override {
        finishLoad = true;  // a worker still waiting must end before the engine joins it
        eng.reset();
        Log::RemoveMessageListener(logToken);
        Time::SetRealtimeClock(nullptr);
    }

    void LoadStep(SceneLoadContext& ctx) {
        ++loadCalls;
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!finishLoad && std::chrono::steady_clock::now() < giveUp) {
            const float want = requested.load();
            if (want >= 0) {
                ctx.SetProgress(want);
                shown = want;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        if (throwOnFinish) throw std::runtime_error("corrupt level data");
        ctx.SetProgress(1);
    }
    // Waits (up to a real-time deadline) until the worker reports `fraction` of its own load step.
    void ShowLoadProgress(float fraction) {
        requested = fraction;
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (shown.load() != fraction && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        ASSERT_EQ(shown.load(), fraction);
    }
    // Lets the load step end and waits for its worker: the load is then loaded (or failed).
    void FinishLoad() {
        finishLoad = true;
        eng->JoinPendingLoads();
        ASSERT_EQ(loadCalls, 1) << "the load had begun";
    }

    SplashLoader& MakeSplash(bool autoStart = true) {
        GameObject& root = GameObject::Create("Splash");
        root.AddComponent<RectTransform>();
        Canvas& canvas = root.AddComponent<Canvas>();
        canvas.sortingOrder = 100;
        group = &root.AddComponent<CanvasGroup>();
        GameObject& background = GameObject::Create("Background", &root.transform());
        background.AddComponent<RectTransform>().SetSizeDelta({1080, 1920});
        background.AddComponent<Image>();
        bar = &GameObject::Create("Bar", &root.transform()).AddComponent<Slider>();
        label = &GameObject::Create("Percent", &root.transform()).AddComponent<Text>();
        label->SetText("Loading");
        group->SetAlpha(0.7f);
        SplashLoader& splash = root.AddComponent<SplashLoader>();
        splash.canvasGroup = group;
        splash.progressBar = bar;
        splash.percentText = label;
        splash.autoStart = autoStart;
        return splash;
    }

    // One frame of `unscaled` seconds during which the real clock moves by `real`.
    void Frame(float unscaled, double real) {
        g_realNow += real;
        eng->Step(unscaled);
    }
    void Frame(float seconds) { Frame(seconds, seconds); }
    // Frames of 0.1 s until the fade-in has ended and the load has begun (defaults: five frames).
    void PassFadeIn() {
        for (int i = 0; i < 5; ++i) Frame(0.1f);
    }
    bool LevelActive() const { return SceneManager::GetActiveScene().name() == "LevelScene"; }

    std::atomic<float> requested{-1};
    std::atomic<float> shown{-1};
    std::atomic<bool> finishLoad{false};
    std::atomic<bool> throwOnFinish{false};
    std::atomic<int> loadCalls{0};
    std::vector<std::string> errors;
    Log::Token logToken = 0;
    std::unique_ptr<Engine> eng;
    GameObject* startObject = nullptr;
    CanvasGroup* group = nullptr;
    Slider* bar = nullptr;
    Text* label = nullptr;
};

TEST_F(SplashLoaderTest, FadesInLoadsWithProgressWaitsRealTimeActivatesAndFadesOut) {
    SplashLoader& splash = MakeSplash();
    Ref<GameObject> splashObject = &splash.gameObject();
    Ref<GameObject> startRef = startObject;
    EXPECT_EQ(splash.gameObject().scene(), &eng->persistentScene()) << "kept alive across scene loads";

    // Fade-in over 0.35 s: the first frame already advances, the frame after t passes 0.35 ends it.
    const std::vector<float> fadeIn{0.1f / 0.35f, 0.2f / 0.35f, 0.3f / 0.35f, 1, 1};
    for (std::size_t i = 0; i < fadeIn.size(); ++i) {
        Frame(0.1f);
        EXPECT_NEAR(group->alpha(), fadeIn[i], 1e-5f) << "frame " << i;
    }
    EXPECT_EQ(label->text(), "0%");
    EXPECT_EQ(bar->value(), 0);
    const double startTime = g_realNow;  // the least time counts from here

    struct ProgressCase {
        float loadStep;  // the scene's own load fraction; the engine reports 0.9 of it
        float bar;
        const char* text;
    };
    const std::vector<ProgressCase> progress{
        {0.125f, 0.125f, "12%"},  // 12.5 rounds to the even 12
        {0.5f, 0.5f, "50%"},      // a reported 0.45 is half the bar
        {0.625f, 0.625f, "62%"},  // 62.5 rounds to the even 62
        {0.7f, 0.7f, "70%"},
    };
    for (const auto& c : progress) {
        ShowLoadProgress(c.loadStep);
        Frame(0.1f);
        SCOPED_TRACE(c.text);
        EXPECT_NEAR(bar->value(), c.bar, 1e-6f);
        EXPECT_EQ(label->text(), c.text);
        EXPECT_EQ(group->alpha(), 1);
    }
    FinishLoad();
    Frame(0.1f);
    EXPECT_EQ(bar->value(), 1);
    EXPECT_EQ(label->text(), "100%");
    const double activationAt = startTime + 1.25;

    // Unscaled time alone does not count: long frames with the real clock standing still.
    for (int i = 0; i < 4; ++i) Frame(1.0f, 0);
    EXPECT_EQ(group->alpha(), 1);
    EXPECT_TRUE(startRef) << "not activated on unscaled time";
    Frame(0.1f, activationAt - 0.01 - g_realNow);
    EXPECT_TRUE(startRef);
    EXPECT_EQ(group->alpha(), 1);

    // 1.25 s of real time after the fade-in: activation, and the fade-out starts in that frame.
    Frame(0.1f, 0.01);
    EXPECT_NEAR(group->alpha(), 1 - 0.1f / 0.25f, 1e-5f);
    EXPECT_TRUE(startRef) << "the engine completes the load in the next frame";
    Frame(0.1f);
    EXPECT_TRUE(LevelActive());
    EXPECT_FALSE(startRef) << "the start scene was replaced";
    EXPECT_TRUE(splashObject);
    EXPECT_NEAR(group->alpha(), 1 - 0.2f / 0.25f, 1e-5f);
    EXPECT_TRUE(group->blocksRaycasts) << "still covering the screen while it fades";
    Frame(0.1f);
    EXPECT_EQ(group->alpha(), 0);
    Frame(0.1f);  // the fade ends in the frame after t reached its duration
    EXPECT_EQ(group->alpha(), 0);
    EXPECT_FALSE(group->blocksRaycasts);

    // It stays, invisible and active, for the rest of the run.
    for (int i = 0; i < 20; ++i) Frame(0.5f);
    EXPECT_TRUE(splashObject);
    EXPECT_TRUE(splashObject->activeInHierarchy());
    EXPECT_EQ(group->alpha(), 0);
    EXPECT_EQ(loadCalls, 1);
    EXPECT_TRUE(errors.empty());
}

TEST_F(SplashLoaderTest, InvisibleSplashLetsPointersThroughToTheGameScreen) {
    MakeSplash();
    PassFadeIn();
    const Vector2 centre{540, 960};
    GameObject* hit = EventSystem::Current().RaycastTopmost(centre);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->name(), "Background") << "the splash covers the screen while it shows";
    FinishLoad();
    Frame(0.1f);                 // 100%
    Frame(0.1f, 2.0);            // the least time has passed: activation
    for (int i = 0; i < 4; ++i) Frame(0.1f);
    ASSERT_TRUE(LevelActive());
    ASSERT_EQ(group->alpha(), 0);
    hit = EventSystem::Current().RaycastTopmost(centre);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->name(), "Joystick");
}

TEST_F(SplashLoaderTest, LoadDoneAtItsFirstReadingShowsNoIntermediateValues) {
    MakeSplash();
    std::vector<float> barValues;
    bar->onValueChanged.Add([&](float v) { barValues.push_back(v); });
    PassFadeIn();  // the load starts here, its first reading is 0
    FinishLoad();
    std::vector<std::string> texts{label->text()};
    Frame(0.1f);
    texts.push_back(label->text());
    EXPECT_EQ(texts, (std::vector<std::string>{"0%", "100%"}));
    EXPECT_EQ(barValues, std::vector<float>{1});
    // The rest of the least time is waited out: 1.25 s from the end of the fade-in (0.5 s).
    Frame(0.1f, 1.7499 - g_realNow);
    EXPECT_EQ(group->alpha(), 1);
    Frame(0.1f, 0.0001);
    EXPECT_LT(group->alpha(), 1);
}

TEST_F(SplashLoaderTest, LoadLongerThanTheLeastTimeActivatesInTheFrameThatShowsFullProgress) {
    MakeSplash();
    PassFadeIn();
    ShowLoadProgress(0.5f);
    for (int i = 0; i < 10; ++i) Frame(0.5f);  // 5 s of loading
    EXPECT_EQ(label->text(), "50%");
    EXPECT_EQ(group->alpha(), 1);
    FinishLoad();
    Frame(0.1f);
    EXPECT_EQ(label->text(), "100%");
    EXPECT_NEAR(group->alpha(), 1 - 0.1f / 0.25f, 1e-5f) << "no extra wait";
    Frame(0.1f);
    EXPECT_TRUE(LevelActive());
}

// The fades run on unscaled time: a game paused at time scale 0 still gets its splash in and out.
TEST_F(SplashLoaderTest, FadesRunWhileTheTimeScaleIsZero) {
    MakeSplash();
    Time::SetTimeScale(0);
    PassFadeIn();
    EXPECT_EQ(group->alpha(), 1);
    FinishLoad();
    for (int i = 0; i < 20; ++i) Frame(0.1f);  // past the least time and the 0.25 s fade-out
    EXPECT_EQ(group->alpha(), 0);
    EXPECT_TRUE(LevelActive());
}

TEST_F(SplashLoaderTest, ZeroFadeTimesJumpWithoutWaitingAFrame) {
    SplashLoader& splash = MakeSplash();
    splash.fadeInSeconds = 0;
    splash.fadeOutSeconds = 0;
    splash.minSplashSeconds = 0;
    Frame(0.1f);
    EXPECT_EQ(group->alpha(), 1) << "the fade-in ends in the frame it starts";
    FinishLoad();
    Frame(0.1f);
    EXPECT_EQ(label->text(), "100%");
    EXPECT_EQ(group->alpha(), 0) << "activation and the whole fade-out in the same frame";
    EXPECT_FALSE(group->blocksRaycasts);
    Frame(0.1f);
    EXPECT_TRUE(LevelActive());
}

TEST_F(SplashLoaderTest, WithoutAutoStartNothingHappens) {
    MakeSplash(false);
    for (int i = 0; i < 30; ++i) Frame(0.1f);
    EXPECT_FLOAT_EQ(group->alpha(), 0.7f);
    EXPECT_EQ(label->text(), "Loading");
    EXPECT_EQ(bar->value(), 0);
    EXPECT_EQ(loadCalls, 0);
    EXPECT_FALSE(LevelActive());
}

// After either failure the splash stays up over the start scene instead of fading into nothing.
TEST_F(SplashLoaderTest, UnknownSceneNameIsAnErrorNamingItAndTheSplashStays) {
    testing_support::ExpectLogError("no scene by that name", 1);
    SplashLoader& splash = MakeSplash();
    splash.sceneToLoad = "NoSuchScene";
    Ref<GameObject> startRef = startObject;
    for (int i = 0; i < 30; ++i) Frame(0.1f);
    EXPECT_EQ(errors, std::vector<std::string>{"SplashLoader: the scene 'NoSuchScene' cannot be loaded: no scene by that name"});
    EXPECT_EQ(group->alpha(), 1);
    EXPECT_TRUE(startRef);
    EXPECT_EQ(loadCalls, 0);
}

TEST_F(SplashLoaderTest, LoadThatFailsIsAnErrorNamingTheSceneAndTheSplashStays) {
    testing_support::ExpectLogError("the scene 'LevelScene' failed to load", 1);
    testing_support::ExpectLogError("std::runtime_error: corrupt level data", 1);
    MakeSplash();
    Ref<GameObject> startRef = startObject;
    throwOnFinish = true;
    PassFadeIn();
    ShowLoadProgress(0.5f);
    Frame(0.1f);
    FinishLoad();
    for (int i = 0; i < 30; ++i) Frame(0.1f);
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.front(), "SplashLoader: the scene 'LevelScene' failed to load");
    EXPECT_EQ(label->text(), "50%") << "a failed load never shows as complete";
    EXPECT_EQ(group->alpha(), 1);
    EXPECT_TRUE(startRef);
    EXPECT_FALSE(LevelActive());
}

}  // namespace
