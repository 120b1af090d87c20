#pragma once
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/EventSystem.h"

namespace engine {

class Graphic;
class RectTransform;

// A clickable element. Listeners are added to `onClick` in code; a click is a down and an up on
// the button while it is interactable.
class Button : public Behaviour, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
public:
    Event<> onClick;
    bool interactable = true;
    Ref<Graphic> targetGraphic;      // tinted while pressed; defaults to the Graphic on this object
    Color pressedTint{0.82f, 0.82f, 0.82f, 1};
    bool pressed() const { return pressed_; }

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerClick(PointerEventData& e) override;

private:
    Graphic* Target() const;
    bool pressed_ = false;
    Color restColor_{};
};

// A value within a range shown as a fill: the fill rect's right anchor follows the value.
class Slider : public Behaviour {
public:
    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    void SetRange(float min, float max);
    float value() const { return value_; }
    void SetValue(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float t) { SetValue(Mathf::Lerp(minValue_, maxValue_, t)); }
    bool wholeNumbers = false;
    Ref<RectTransform> fillRect;
    Event<float> onValueChanged;

private:
    void UpdateVisuals();
    float minValue_ = 0, maxValue_ = 1, value_ = 0;
};

// Conversions between screen pixels and UI rectangles.
struct RectTransformUtility {
    // The screen point in `rect`'s local space, through `cam` (null for overlay canvases).
    // False when the rect cannot be inverted (a zero scale); `localPoint` is then zero.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint, const Camera* cam,
                                                   Vector2& localPoint);
    static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint, const Camera* cam);
    static Vector2 WorldToScreenPoint(const Camera* cam, const Vector3& world);
};

}  // namespace engine
