#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "packages/TweenManagers/TweenManager.h"

namespace Quorvane::TweenManagers {

// Tweens a UI element's anchored position; the z of the configured value is not used.
class RectMoveTween : public TweenManager {
public:
    engine::Vector3 TargetAnchoredDestination() const { return targetAnchoredDestination; }
    void SetTargetAnchoredDestination(const engine::Vector3& v) { targetAnchoredDestination = v; }
    void SetTweeningTransform(engine::RectTransform& rect) { tweeningTransform = rect; }

protected:
    engine::tween::Tween TriggerTween() override;
    void StoreTween() override;
    void ResetTween() override;

private:
    engine::Vector3 targetAnchoredDestination{};
    engine::Ref<engine::RectTransform> tweeningTransform;
    engine::Vector3 originalPosition{};
};

}  // namespace Quorvane::TweenManagers
