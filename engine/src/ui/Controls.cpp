/*
 * Implements the button and slider behaviour and the conversions between screen and rect space
 * that hit testing relies on. A button tints its graphic between pointer down and up and raises
 * its event on a click. A slider keeps its value within its range and shows it by moving the
 * anchors of its fill rect. The rect helpers treat a null camera as a canvas measured in screen
 * pixels.
 */
#include "engine/ui/Controls.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// ---- Button ----

Graphic* Button::Target() const { return targetGraphic ? targetGraphic.get() : GetComponent<Graphic>(); }

void Button::OnPointerDown(PointerEventData&) {
    if (!interactable || !CanvasGroup::AllowsInteraction(gameObject())) return;
    // The rest colour is taken only when no press is under way; a second down would otherwise
    // store the tinted colour as the one to return to.
    if (Graphic* g = Target(); g && !pressed_) {
        restColor_ = g->color();
        const Color c = restColor_;
        g->SetColor({c.r * pressedTint.r, c.g * pressedTint.g, c.b * pressedTint.b, c.a * pressedTint.a});
    }
    pressed_ = true;
}

void Button::OnPointerUp(PointerEventData&) {
    if (!pressed_) return;
    pressed_ = false;
    if (Graphic* g = Target()) {
        // Keep a colour that was set while pressed (an affordability change, say).
        const Color c = restColor_;
        // Worked out by the same arithmetic as on the press, so a colour nobody has touched
        // compares exactly equal.
        const Color tinted{c.r * pressedTint.r, c.g * pressedTint.g, c.b * pressedTint.b, c.a * pressedTint.a};
        if (g->color() == tinted) g->SetColor(restColor_);
    }
}

void Button::OnPointerClick(PointerEventData&) {
    // Asked again here, because the button or a group above it may have been switched off since
    // the press.
    if (!interactable || !isActiveAndEnabled() || !CanvasGroup::AllowsInteraction(gameObject())) return;
    onClick.Raise();
}

// ---- Slider ----

void Slider::SetRange(float min, float max) {
    minValue_ = min;
    maxValue_ = max;
    // Fits the current value to the new range, which raises the change event if the value moves.
    SetValue(value_);
}

void Slider::SetValue(float v) {
    // NaN would pass through the clamp and differ from every stored value, itself included.
    if (std::isnan(v)) v = minValue_;
    // The ends may be given in either order, so they are sorted before clamping.
    const float lo = std::fmin(minValue_, maxValue_), hi = std::fmax(minValue_, maxValue_);
    v = Mathf::Clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    const bool changed = v != value_;
    value_ = v;
    UpdateVisuals();
    // Raised after the value is stored and shown, so a listener reads the new state, and one that
    // sets the same value again does not cause another event.
    if (changed) onValueChanged.Raise(value_);
}

float Slider::normalizedValue() const {
    // Equal ends would leave nothing to divide by, so they read as 0. A value of 15 in a range of
    // 10 to 20 gives 0.5.
    return minValue_ == maxValue_ ? 0.0f : Mathf::InverseLerp(minValue_, maxValue_, value_);
}

void Slider::UpdateVisuals() {
    if (RectTransform* fill = fillRect.get()) {
        // Only the x anchors move: at 0.25 they span the left quarter of the parent. The y anchors
        // keep their values.
        fill->SetAnchors({0, fill->anchorMin().y}, {normalizedValue(), fill->anchorMax().y});
    }
}

// ---- RectTransformUtility ----

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                              const Camera* cam, Vector2& localPoint) {
    // On every false return the caller gets (0, 0), not an old value.
    localPoint = {};
    rect.Sync();
    const Transform& t = rect.transform();
    const Vector3 scale = t.lossyScale();
    // A rect scaled to nothing on either axis has no inverse to map the point with.
    if (std::fabs(scale.x) < 1e-12f || std::fabs(scale.y) < 1e-12f) return false;
    Vector3 world{screenPoint.x, screenPoint.y, t.position().z};
    if (cam) {
        world = cam->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0});
        // The camera's point is put at the depth of the rect's origin; without a camera the screen
        // point already serves as the world point.
        world.z = t.position().z;
    }
    const Vector3 local = t.InverseTransformPoint(world);
    if (!std::isfinite(local.x) || !std::isfinite(local.y)) return false;
    localPoint = {local.x, local.y};
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint,
                                                        const Camera* cam) {
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, cam, local)) return false;
    // Both sides are measured from the pivot: the local point by the Transform, the rect by its
    // negative offsets.
    return rect.rect().Contains(local);
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* cam, const Vector3& world) {
    if (!cam) return {world.x, world.y};
    const Vector3 s = cam->WorldToScreenPoint(world);
    return {s.x, s.y};
}

}  // namespace engine
