/*
 * Supplies the local scale steps for TweenManager, which calls them from Awake, PlayTween and a
 * Reset stop.
 */
#include "packages/TweenManagers/ScaleTween.h"

#include "engine/tween/TweenTargets.h"

namespace Quorvane::TweenManagers {

engine::tween::Tween ScaleTween::TriggerTween() {
    auto tween = engine::tween::TweenLocalScale(*tweeningTransform, scaleTarget, TweenSettings.Duration);
    if (TweenSettings.Orientation == TweenGeneralSettings::TweenOrientation::From) tween.From();
    return tween;
}

void ScaleTween::StoreTween() { originalScale = tweeningTransform->localScale(); }

// Runs after the tween has been killed.
void ScaleTween::ResetTween() { tweeningTransform->SetLocalScale(originalScale); }

}  // namespace Quorvane::TweenManagers
