/*
 * Supplies the alpha steps that TweenManager calls: build a tween, store the alpha in Awake, and
 * put it back on a Reset stop.
 */
#include "packages/TweenManagers/FadeTween.h"

#include "engine/tween/TweenTargets.h"

namespace Quorvane::TweenManagers {

engine::tween::Tween FadeTween::TriggerTween() {
    auto tween = engine::tween::TweenAlpha(*canvasGroup, fadeEndValue, TweenSettings.Duration);
    // Applied before PlayTween hands over the remaining settings.
    if (TweenSettings.Orientation == TweenGeneralSettings::TweenOrientation::From) tween.From();
    return tween;
}

void FadeTween::StoreTween() { originalAlpha = canvasGroup->alpha(); }

void FadeTween::ResetTween() { canvasGroup->SetAlpha(originalAlpha); }

}  // namespace Quorvane::TweenManagers
