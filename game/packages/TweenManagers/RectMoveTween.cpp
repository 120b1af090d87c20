/*
 * Supplies the anchored position steps for TweenManager, converting between the three-part vectors
 * it keeps and the two-part ones the rect takes.
 */
#include "packages/TweenManagers/RectMoveTween.h"

#include "engine/tween/TweenTargets.h"

namespace Quorvane::TweenManagers {

engine::tween::Tween RectMoveTween::TriggerTween() {
    const engine::Vector2 to{targetAnchoredDestination.x, targetAnchoredDestination.y};
    auto tween = engine::tween::TweenAnchoredPosition(*tweeningTransform, to, TweenSettings.Duration);
    if (TweenSettings.Orientation == TweenGeneralSettings::TweenOrientation::From) tween.From();
    return tween;
}

void RectMoveTween::StoreTween() {
    const engine::Vector2 p = tweeningTransform->anchoredPosition();
    // The 0 only fills the third component; ResetTween reads just x and y.
    originalPosition = {p.x, p.y, 0};
}

void RectMoveTween::ResetTween() {
    tweeningTransform->SetAnchoredPosition({originalPosition.x, originalPosition.y});
}

}  // namespace Quorvane::TweenManagers
