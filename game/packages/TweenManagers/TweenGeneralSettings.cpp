/*
 * Passes a settings record to a fresh tween, with callbacks that look up the event lists only when
 * they fire.
 */
#include "packages/TweenManagers/TweenGeneralSettings.h"

#include "packages/TweenManagers/FeedbackRaiser.h"

namespace Quorvane::TweenManagers {

void TweenGeneralSettings::ApplyTweenSettings(engine::tween::Tween& tween) const {
    tween.SetLoops(LoopAmount, Loop);
    tween.SetDelay(Delay);
    tween.SetUpdate(Update, IgnoreTimeScale);
    tween.SetRelative(IsRelative);
    tween.SetInverted(IsInverted);
    tween.OnStart(Raiser(*this, &TweenGeneralSettings::OnTweenStarted));
    // OnTweenPlayed is tied to the completion of a step, not to the start of play.
    tween.OnStepComplete(Raiser(*this, &TweenGeneralSettings::OnTweenPlayed));
    tween.OnComplete(Raiser(*this, &TweenGeneralSettings::OnTweenFinished));
    tween.SetSpeedBased(IsSpeedBased);
    // A curve replaces the ease type together with its amplitude and period.
    if (UseAnimationCurve) tween.SetEase(EaseCurve);
    else tween.SetEase(EaseType, EaseAmplitude, EasePeriod);
}

}  // namespace Quorvane::TweenManagers
