#pragma once
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody2D.h"
#include "packages/TweenManagers/TweenManager.h"

namespace Quorvane::TweenManagers {

// Tweens a 2D body's position through MovePosition; the z of the configured value is not used.
class Rigidbody2DMoveTween : public TweenManager {
public:
    engine::Vector3 TargetDestination() const { return targetDestination; }
    void SetTargetDestination(const engine::Vector3& v) { targetDestination = v; }
    void SetTweeningRigidbody(engine::Rigidbody2D& body) { tweeningRigidbody = body; }

protected:
    engine::tween::Tween TriggerTween() override;
    void StoreTween() override;
    void ResetTween() override;

private:
    engine::Vector3 targetDestination{};
    engine::Ref<engine::Rigidbody2D> tweeningRigidbody;
    engine::Vector3 originalPosition{};
};

}  // namespace Quorvane::TweenManagers
