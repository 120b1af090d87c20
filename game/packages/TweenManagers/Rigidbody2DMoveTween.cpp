#include "packages/TweenManagers/Rigidbody2DMoveTween.h"

#include "engine/tween/TweenTargets.h"

namespace Quorvane::TweenManagers {

engine::tween::Tween Rigidbody2DMoveTween::TriggerTween() {
    const engine::Vector2 to{targetDestination.x, targetDestination.y};
    auto tween = engine::tween::TweenPosition(*tweeningRigidbody, to, TweenSettings.Duration);
    if (TweenSettings.Orientation == TweenGeneralSettings::TweenOrientation::From) tween.From();
    return tween;
}

void Rigidbody2DMoveTween::StoreTween() {
    const engine::Vector2 p = tweeningRigidbody->position();
    originalPosition = {p.x, p.y, 0};
}

void Rigidbody2DMoveTween::ResetTween() {
    // At once, and a move that the tween queued for the next step must not take the body away again.
    tweeningRigidbody->SetPosition({originalPosition.x, originalPosition.y});
}

}  // namespace Quorvane::TweenManagers
