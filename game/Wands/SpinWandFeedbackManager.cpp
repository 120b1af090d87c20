/*
 * Compares the wand's RPM with the behaviour's RpmMin in Update and invokes a feedback list only
 * when the result differs from the one kept in hasPassedRpm.
 */
#include "Wands/SpinWandFeedbackManager.h"

#include <stdexcept>

void SpinWandFeedbackManager::Awake() {
    if (!connectedBehaviour)
        throw std::logic_error("SpinWandFeedbackManager on '" + gameObject().name() +
                               "': connectedBehaviour is not set");
    if (!wand) throw std::logic_error("SpinWandFeedbackManager on '" + gameObject().name() + "': wand is not set");
}

void SpinWandFeedbackManager::Update() {
    // Exactly at the threshold counts as not above.
    const bool above = connectedBehaviour->RpmMin < wand->WandOrbitRPM();
    // With RpmMin 100, readings of 90, 100, 120 and 130 invoke this once, at 120.
    if (above && !hasPassedRpm) OnRPMPassedFeedbacks.Invoke();
    if (!above && hasPassedRpm) OnRPMReturnFeedbacks.Invoke();
    hasPassedRpm = above;
}
