/*
 * Declares the local scale variant of TweenManager, which reaches it through the protected
 * overrides.
 */
#pragma once
#include "engine/core/Object.h"
#include "packages/TweenManagers/TweenManager.h"

namespace Quorvane::TweenManagers {

// Tweens a transform's local scale.
class ScaleTween : public TweenManager {
public:
    engine::Vector3 ScaleTarget() const { return scaleTarget; }
    // Used by the next PlayTween, which builds a new tween.
    void SetScaleTarget(const engine::Vector3& v) { scaleTarget = v; }
    void SetTweeningTransform(engine::Transform& t) { tweeningTransform = t; }

protected:
    engine::tween::Tween TriggerTween() override;
    void StoreTween() override;
    void ResetTween() override;

private:
    engine::Vector3 scaleTarget{};
    engine::Ref<engine::Transform> tweeningTransform;
    // Stored in Awake; a Reset stop returns to this scale, not to the one before the latest play.
    engine::Vector3 originalScale{};
};

}  // namespace Quorvane::TweenManagers
