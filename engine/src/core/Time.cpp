/*
 * Reads real time from the installed clock, or from a stored headless value without one; Reset
 * restores defaults but keeps that clock.
 */
#include "engine/core/Time.h"

namespace engine {

double Time::realtimeSinceStartup() { return realtimeClock_ ? realtimeClock_() : headlessRealtime_; }

void Time::Reset() {
    deltaTime_ = unscaledDeltaTime_ = 0;
    time_ = unscaledTime_ = fixedTime_ = 0;
    headlessRealtime_ = 0;
    fixedDeltaTime_ = 0.02f;
    maximumDeltaTime_ = 1.0f / 3.0f;
    timeScale_ = 1;
    frameCount_ = 0;
    inFixedStep_ = false;
}

}  // namespace engine
