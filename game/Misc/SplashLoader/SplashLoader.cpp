#include "Misc/SplashLoader/SplashLoader.h"

#include <cstdio>

#include "Utils/TextFormat.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

namespace {
// While its activation is held back, a background load reports at most this much progress.
constexpr float HELD_LOAD_PROGRESS = 0.9f;
}  // namespace

void SplashLoader::Awake() { engine::DontDestroyOnLoad(gameObject()); }

void SplashLoader::Start() {
    if (autoStart) StartRoutine(Run());
}

engine::Routine SplashLoader::Run() {
    if (progressBar) progressBar->SetValue(0);
    if (percentText) percentText->SetText("0%");
    canvasGroup->SetAlpha(0);

    co_await FadeCanvas(0, 1, fadeInSeconds);

    // Start and wait on the one real-time clock: unscaled time is only the sum of the frame times the
    // engine was handed, and mixing the two clocks would make the minimum time drift.
    const double startTime = engine::Time::realtimeSinceStartup();

    // A name the build does not know would throw inside the engine and leave the splash hanging.
    if (!engine::SceneManager::HasScene(sceneToLoad)) {
        engine::Log::Error("SplashLoader: the scene '" + sceneToLoad + "' cannot be loaded: no scene by that name");
        co_return;
    }
    auto operation = engine::SceneManager::LoadSceneAsync(sceneToLoad, engine::LoadSceneMode::Single);
    operation->SetAllowSceneActivation(false);

    // The worker moves the progress on: read it once per frame.
    for (float p = operation->progress(); p < HELD_LOAD_PROGRESS; p = operation->progress()) {
        UpdateProgress(engine::Mathf::Clamp01(p / HELD_LOAD_PROGRESS));
        co_await engine::NextFrame{};
    }
    if (operation->failed()) {
        engine::Log::Error("SplashLoader: the scene '" + sceneToLoad + "' failed to load");
        // Lets the engine drop the load (and log its error); nothing activates.
        operation->SetAllowSceneActivation(true);
        co_return;
    }
    UpdateProgress(1);

    const double elapsed = engine::Time::realtimeSinceStartup() - startTime;
    if (elapsed < minSplashSeconds)
        co_await engine::WaitForSecondsRealtime{static_cast<float>(minSplashSeconds - elapsed)};

    operation->SetAllowSceneActivation(true);

    co_await FadeCanvas(1, 0, fadeOutSeconds);
    // Invisible from now on; it must not take the touches meant for the game's screens below it.
    canvasGroup->blocksRaycasts = false;
    // Marks the first frame the player can act in, for start-up measurements.
    char line[64];
    std::snprintf(line, sizeof line, "Ready to play after %.3f s", engine::Time::realtimeSinceStartup());
    engine::Log::Info(line);
}

void SplashLoader::UpdateProgress(float normalized) {
    if (progressBar) progressBar->SetValue(normalized);
    if (percentText) {
        // The product in single precision, rounded in double with ties to even (12.5 -> 12).
        const float percent = normalized * 100.0f;
        percentText->SetText(TextFormat::Integer(engine::Mathf::RoundToInt(percent)) + "%");
    }
}

engine::Routine SplashLoader::FadeCanvas(float from, float to, float duration) {
    if (duration <= 0) {
        canvasGroup->SetAlpha(to);
        co_return;
    }
    float t = 0;
    canvasGroup->SetAlpha(from);
    while (t < duration) {
        t += engine::Time::unscaledDeltaTime();
        canvasGroup->SetAlpha(from + (to - from) * engine::Mathf::Clamp01(t / duration));
        co_await engine::NextFrame{};
    }
    canvasGroup->SetAlpha(to);
}
