#include "packages/TweenManagers/TweenGeneralSettings.h"

#include "packages/TweenManagers/FeedbackRaiser.h"

namespace Quorvane::TweenManagers {

void TweenGeneralSettings::ApplyTweenSettings(engine::tween::Tween& tween) const {
    tween.SetLoops(LoopAmount, Loop);
    tween.SetDelay(Delay);
    tween.SetUpdate(Update, IgnoreTimeScale);
    tween.SetRelative(IsRelative);
    tween.SetInverted(IsInverted);
    tween.OnStart(Raiser(OnTweenStarted));
    tween.OnStepComplete(Raiser(OnTweenPlayed));
    tween.OnComplete(Raiser(OnTweenFinished));
    tween.SetSpeedBased(IsSpeedBased);
    if (UseAnimationCurve) tween.SetEase(EaseCurve);
    else tween.SetEase(EaseType, EaseAmplitude, EasePeriod);
}

}  // namespace Quorvane::TweenManagers
