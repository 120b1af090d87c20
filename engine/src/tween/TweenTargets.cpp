/*
 * Builds ready-made tweens for transforms, UI elements, sprites and physics bodies. Each public
 * function supplies a getter and a setter for one property, and the two templates wrap them around
 * a weak reference and pass them to the general tween makers. The tween therefore never owns its
 * target and may outlast it.
 */
#include "engine/tween/TweenTargets.h"

#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine::tween {
namespace {

// Getter and setter over a weak reference: a dead target reads as a default value and is not written.
template <class C, class T, class Get, class Set>
Tween Make(C& target, const T& to, float duration, Get get, Set set) {
    // Both lambdas copy this reference, so nothing in the tween points at the `target` parameter
    // itself once the function has returned.
    Ref<C> ref(target);
    Tween t = To<T>([ref, get]() -> T { return ref ? get(*ref.get()) : T{}; },
                    [ref, set](const T& v) {
                        if (C* c = ref.get()) set(*c, v);
                    },
                    to, duration);
    // The tween also gets the target's life token, apart from the weak reference that the lambdas
    // check for themselves.
    t.SetTarget(target.lifeToken());
    return t;
}

template <class Get, class Set>
Tween MakeRotation(Transform& target, const Vector3& to, float duration, RotateMode mode, Get get, Set set) {
    // Rotation needs its own maker because the end value is a Vector3 while the value read and
    // written is a Quaternion, and the rotate mode has to be passed along. A dead target reads as
    // identity, not as a default-made value.
    Ref<Transform> ref(target);
    Tween t = ToRotation([ref, get]() { return ref ? get(*ref.get()) : Quaternion::identity(); },
                         [ref, set](const Quaternion& q) {
                             if (Transform* c = ref.get()) set(*c, q);
                         },
                         to, duration, mode);
    t.SetTarget(target.lifeToken());
    return t;
}

}  // namespace

// Each step writes the world position, so a parent that moves meanwhile does not shift the end
// point. The local variant below travels with the parent.
Tween TweenPosition(Transform& target, const Vector3& to, float duration) {
    return Make(target, to, duration, [](Transform& t) { return t.position(); },
                [](Transform& t, const Vector3& v) { t.SetPosition(v); });
}

Tween TweenLocalPosition(Transform& target, const Vector3& to, float duration) {
    return Make(target, to, duration, [](Transform& t) { return t.localPosition(); },
                [](Transform& t, const Vector3& v) { t.SetLocalPosition(v); });
}

Tween TweenRotation(Transform& target, const Vector3& to, float duration, RotateMode mode) {
    return MakeRotation(target, to, duration, mode, [](Transform& t) { return t.rotation(); },
                        [](Transform& t, const Quaternion& q) { t.SetRotation(q); });
}

Tween TweenLocalRotation(Transform& target, const Vector3& to, float duration, RotateMode mode) {
    return MakeRotation(target, to, duration, mode, [](Transform& t) { return t.localRotation(); },
                        [](Transform& t, const Quaternion& q) { t.SetLocalRotation(q); });
}

Tween TweenLocalScale(Transform& target, const Vector3& to, float duration) {
    return Make(target, to, duration, [](Transform& t) { return t.localScale(); },
                [](Transform& t, const Vector3& v) { t.SetLocalScale(v); });
}

// SetAnchoredPosition syncs before and after it stores the value, so each step moves the Transform
// at once and does not wait for the next layout.
Tween TweenAnchoredPosition(RectTransform& target, const Vector2& to, float duration) {
    return Make(target, to, duration, [](RectTransform& r) { return r.anchoredPosition(); },
                [](RectTransform& r, const Vector2& v) { r.SetAnchoredPosition(v); });
}

// The value type is deduced from `to`, here float, which is why the setter takes a const float&.
Tween TweenAlpha(CanvasGroup& target, float to, float duration) {
    return Make(target, to, duration, [](CanvasGroup& g) { return g.alpha(); },
                [](CanvasGroup& g, const float& a) { g.SetAlpha(a); });
}

// The colour is read afresh at each write and only its alpha replaced, so changes to red, green
// and blue made while the tween runs are kept.
Tween TweenAlpha(SpriteRenderer& target, float to, float duration) {
    return Make(target, to, duration, [](SpriteRenderer& s) { return s.color().a; },
                [](SpriteRenderer& s, const float& a) { s.SetColor(s.color().WithAlpha(a)); });
}

// Reads and moves the body itself and leaves the Transform alone; the steps go through
// MovePosition.
Tween TweenPosition(Rigidbody2D& target, const Vector2& to, float duration) {
    return Make(target, to, duration, [](Rigidbody2D& b) { return b.position(); },
                [](Rigidbody2D& b, const Vector2& p) { b.MovePosition(p); });
}

}  // namespace engine::tween
