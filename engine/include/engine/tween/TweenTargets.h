#pragma once
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace engine {
class RectTransform;
class CanvasGroup;
class SpriteRenderer;
class Rigidbody2D;
}  // namespace engine

// Tweens of engine components. Each tween dies with its target object and never touches it after.
namespace engine::tween {

Tween TweenPosition(Transform& target, const Vector3& to, float duration);
Tween TweenLocalPosition(Transform& target, const Vector3& to, float duration);
// Euler angles in degrees.
Tween TweenRotation(Transform& target, const Vector3& to, float duration, RotateMode mode = RotateMode::Fast);
Tween TweenLocalRotation(Transform& target, const Vector3& to, float duration, RotateMode mode = RotateMode::Fast);
Tween TweenLocalScale(Transform& target, const Vector3& to, float duration);
Tween TweenAnchoredPosition(RectTransform& target, const Vector2& to, float duration);
Tween TweenAlpha(CanvasGroup& target, float to, float duration);
// The colour's alpha only; red, green and blue stay as they stand at each step.
Tween TweenAlpha(SpriteRenderer& target, float to, float duration);
// Moves the body through its MovePosition at each step of the tween.
Tween TweenPosition(Rigidbody2D& target, const Vector2& to, float duration);

}  // namespace engine::tween
