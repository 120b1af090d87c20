/*
 * Declares the rotation variant of TweenManager; the target, the mode and the space are read when
 * a tween is built.
 */
#pragma once
#include "engine/core/Object.h"
#include "packages/TweenManagers/TweenManager.h"

namespace Quorvane::TweenManagers {

// Tweens a transform's local (localRotate) or world rotation toward Euler angles by a rotation mode.
class RotateTween : public TweenManager {
public:
    engine::Vector3 RotatingTarget() const { return rotatingTarget; }
    void SetRotatingTarget(const engine::Vector3& v) { rotatingTarget = v; }
    engine::tween::RotateMode RotateMode() const { return rotateMode; }
    // Takes effect at the next PlayTween, since RestartTween and RewindTween do not build a new
    // tween.
    void SetRotateMode(engine::tween::RotateMode mode) { rotateMode = mode; }
    // Change it only before Awake, because originalEulerRotation is stored in the space it names.
    bool localRotate = true;
    void SetTweeningTransform(engine::Transform& t) { tweeningTransform = t; }

protected:
    engine::tween::Tween TriggerTween() override;
    void StoreTween() override;
    void ResetTween() override;

private:
    engine::Vector3 rotatingTarget{};
    engine::tween::RotateMode rotateMode = engine::tween::RotateMode::FastBeyond360;
    // Must be set before Awake, which reads the rotation through it.
    engine::Ref<engine::Transform> tweeningTransform;
    engine::Vector3 originalEulerRotation{};
};

}  // namespace Quorvane::TweenManagers
