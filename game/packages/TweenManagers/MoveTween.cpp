/*
 * Supplies the position steps for TweenManager. Building, storing and restoring all branch on
 * localMove, so that the three work in the same space.
 */
#include "packages/TweenManagers/MoveTween.h"

#include "engine/tween/TweenTargets.h"

namespace Quorvane::TweenManagers {

engine::tween::Tween MoveTween::TriggerTween() {
    auto tween = localMove
                     ? engine::tween::TweenLocalPosition(*tweeningTransform, targetDestination, TweenSettings.Duration)
                     : engine::tween::TweenPosition(*tweeningTransform, targetDestination, TweenSettings.Duration);
    if (TweenSettings.Orientation == TweenGeneralSettings::TweenOrientation::From) tween.From();
    return tween;
}

void MoveTween::StoreTween() {
    // Called from Awake before its own PlayTween, so a tween started there does not affect the
    // stored position.
    originalPosition = localMove ? tweeningTransform->localPosition() : tweeningTransform->position();
}

void MoveTween::ResetTween() {
    if (localMove) tweeningTransform->SetLocalPosition(originalPosition);
    else tweeningTransform->SetPosition(originalPosition);
}

}  // namespace Quorvane::TweenManagers
