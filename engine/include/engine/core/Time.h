#pragma once
#include <cstdint>

namespace engine {

// Frame clock. Written only by the engine's frame loop (and the backend's real-time clock).
class Time {
public:
    static float deltaTime() { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
    static float unscaledDeltaTime() { return unscaledDeltaTime_; }
    static float time() { return static_cast<float>(time_); }
    static double timeAsDouble() { return time_; }
    static float unscaledTime() { return static_cast<float>(unscaledTime_); }
    static double unscaledTimeAsDouble() { return unscaledTime_; }
    static float fixedTime() { return static_cast<float>(fixedTime_); }
    static float fixedDeltaTime() { return fixedDeltaTime_; }
    static void SetFixedDeltaTime(float v) { fixedDeltaTime_ = v; }
    static float maximumDeltaTime() { return maximumDeltaTime_; }
    static void SetMaximumDeltaTime(float v) { maximumDeltaTime_ = v; }
    static float timeScale() { return timeScale_; }
    static void SetTimeScale(float v) { timeScale_ = v < 0 ? 0 : v; }
    static std::int64_t frameCount() { return frameCount_; }
    static bool inFixedTimeStep() { return inFixedStep_; }
    // Real seconds since start-up: the backend's clock; in headless runs the sum of frame times.
    static double realtimeSinceStartup();
    using Clock = double (*)();
    static void SetRealtimeClock(Clock clock) { realtimeClock_ = clock; }
    // No backend clock: real time is frame time, so work on other threads takes none of it.
    static bool headless() { return realtimeClock_ == nullptr; }

private:
    friend class Engine;
    static void Reset();
    static inline double headlessRealtime_ = 0;
    static inline float deltaTime_ = 0, unscaledDeltaTime_ = 0;
    static inline double time_ = 0, unscaledTime_ = 0, fixedTime_ = 0;
    static inline float fixedDeltaTime_ = 0.02f, maximumDeltaTime_ = 1.0f / 3.0f, timeScale_ = 1;
    static inline std::int64_t frameCount_ = 0;
    static inline bool inFixedStep_ = false;
    static inline Clock realtimeClock_ = nullptr;
};

}  // namespace engine
