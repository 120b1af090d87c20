/*
 * Declares the position variant of TweenManager, with one flag choosing the space for all three
 * overrides.
 */
#pragma once
#include "engine/core/Object.h"
#include "packages/TweenManagers/TweenManager.h"

namespace Quorvane::TweenManagers {

// Tweens a transform's local position (localMove) or world position.
class MoveTween : public TweenManager {
public:
    engine::Vector3 TargetDestination() const { return targetDestination; }
    void SetTargetDestination(const engine::Vector3& v) { targetDestination = v; }
    void SetTweeningTransform(engine::Transform& t) { tweeningTransform = t; }
    // Set this before Awake. Switched later, it would make ResetTween write a stored local
    // position as a world one, or the reverse.
    void SetLocalMove(bool value) { localMove = value; }

protected:
    engine::tween::Tween TriggerTween() override;
    void StoreTween() override;
    void ResetTween() override;

private:
    engine::Vector3 targetDestination{};
    // Dereferenced from Awake on.
    engine::Ref<engine::Transform> tweeningTransform;
    bool localMove = true;
    engine::Vector3 originalPosition{};
};

}  // namespace Quorvane::TweenManagers
