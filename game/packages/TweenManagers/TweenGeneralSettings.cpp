#include "packages/TweenManagers/TweenGeneralSettings.h"

namespace Quorvane::TweenManagers {
namespace {

// Raises the list at the moment the callback fires, if it still exists.
std::function<void()> Raiser(const std::shared_ptr<engine::FeedbackList<>>& list) {
    std::weak_ptr<engine::FeedbackList<>> weak = list;
    return [weak] {
        if (auto l = weak.lock()) l->Invoke();
    };
}

}  // namespace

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
