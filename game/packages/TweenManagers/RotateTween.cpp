/*
 * Supplies the rotation steps for TweenManager, with localRotate choosing local or world space in
 * each of them.
 */
#include "packages/TweenManagers/RotateTween.h"

#include "engine/tween/TweenTargets.h"

namespace Quorvane::TweenManagers {

engine::tween::Tween RotateTween::TriggerTween() {
    // rotateMode goes to the tween in both spaces; it plays no part in storing or restoring.
    auto tween = localRotate ? engine::tween::TweenLocalRotation(*tweeningTransform, rotatingTarget,
                                                                 TweenSettings.Duration, rotateMode)
                             : engine::tween::TweenRotation(*tweeningTransform, rotatingTarget, TweenSettings.Duration,
                                                            rotateMode);
    if (TweenSettings.Orientation == TweenGeneralSettings::TweenOrientation::From) tween.From();
    return tween;
}

void RotateTween::StoreTween() {
    // Kept as Euler angles in the space chosen now, so ResetTween must find localRotate unchanged.
    originalEulerRotation = localRotate ? tweeningTransform->localEulerAngles() : tweeningTransform->eulerAngles();
}

void RotateTween::ResetTween() {
    if (localRotate) tweeningTransform->SetLocalEulerAngles(originalEulerRotation);
    else tweeningTransform->SetEulerAngles(originalEulerRotation);
}

}  // namespace Quorvane::TweenManagers
