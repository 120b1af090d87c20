/*
 * Runs the life of one tween for the derived components, which supply TriggerTween, StoreTween and
 * ResetTween. PlayTween ends the previous tween, builds a new one, applies the settings and then
 * plays the chained components. Stops travel down the same chain.
 */
#include "packages/TweenManagers/TweenManager.h"

#include <stdexcept>
#include <string>

namespace Quorvane::TweenManagers {

using InitMethod = TweenGeneralSettings::InitMethod;
using DisposeMethod = TweenGeneralSettings::DisposeMethod;

void TweenManager::Awake() {
    // Stored before a possible play, so that Reset returns to the value from before that tween.
    StoreTween();
    if (TweenSettings.InitializeMethod == InitMethod::Awake) PlayTween();
}

void TweenManager::Start() {
    if (TweenSettings.InitializeMethod == InitMethod::Start) PlayTween();
}

void TweenManager::OnEnable() {
    if (TweenSettings.InitializeMethod == InitMethod::OnEnable) PlayTween();
}

void TweenManager::OnDisable() {
    // Leaves the target where it stands, and stops the chained components too. With Manual,
    // neither this method nor OnDestroy stops anything.
    if (TweenSettings.DisposingMethod == DisposeMethod::OnDisable) StopTween(TweenCompleteMode::Default);
}

void TweenManager::OnDestroy() {
    if (TweenSettings.DisposingMethod == DisposeMethod::OnDestroy) StopTween(TweenCompleteMode::Default);
}

void TweenManager::PlayTween() {
    // Comes before TriggerTween, so that under Reset the new tween is built on the restored value.
    // With AutoKillLastTween off, the earlier tween is not stopped and mainTween no longer refers
    // to it.
    if (TweenSettings.AutoKillLastTween) StopTween(TweenSettings.LastTweenCompleteMode);
    mainTween = TriggerTween();
    TweenSettings.ApplyTweenSettings(mainTween);
    // Chained components start at once, not when this tween ends. The chain must not lead back
    // here, or the calls would recurse without end.
    for (auto& chained : chainedTweens)
        if (chained) chained->PlayTween();
}

void TweenManager::RestartTween(bool includeDelay) {
    if (TweenSettings.AutoKillLastTween) StopTween(TweenSettings.LastTweenCompleteMode);
    mainTween.Restart(includeDelay);
    for (auto& chained : chainedTweens)
        if (chained) chained->RestartTween(true);
}

void TweenManager::RewindTween(bool includeDelay) {
    if (TweenSettings.AutoKillLastTween) StopTween(TweenSettings.LastTweenCompleteMode);
    mainTween.Rewind(includeDelay);
    for (auto& chained : chainedTweens)
        if (chained) chained->RewindTween(true);
}

void TweenManager::StopTween(bool completeTween) {
    // Reset can be asked for only through the other overload.
    StopTween(completeTween ? TweenCompleteMode::Finish : TweenCompleteMode::Default);
}

void TweenManager::StopTween(TweenCompleteMode completeMode) {
    switch (completeMode) {
        case TweenCompleteMode::Reset:
            // Killed first, so that the tween cannot write over the value ResetTween puts back.
            mainTween.Kill(false);
            ResetTween();
            break;
        case TweenCompleteMode::Finish:
            // An endless tween has no end: the kill leaves it where it stands.
            mainTween.Kill(true);
            break;
        case TweenCompleteMode::Default:
            mainTween.Kill(false);
            break;
        // Reached only by a number cast to the enum, such as 3; it throws before the chained
        // components are stopped.
        default:
            throw std::out_of_range(
                "Specified argument was out of the range of valid values. (Parameter 'completeMode')\nActual value was " +
                std::to_string(static_cast<int>(completeMode)) + ".");
    }
    for (auto& chained : chainedTweens)
        if (chained) chained->StopTween(completeMode);
}

void TweenManager::Dispose() { StopTween(TweenCompleteMode::Default); }

}  // namespace Quorvane::TweenManagers
