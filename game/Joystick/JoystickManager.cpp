/*
 * Turns pointer positions into an offset from the pressed point and passes it on as input. A press
 * places the background and runs the drag handler once; later drags measure from that background,
 * and release sends zero. Start has to come first, since it supplies the canvas and camera the
 * conversions use.
 */
#include "Joystick/JoystickManager.h"

#include "engine/ui/Controls.h"

void JoystickManager::Start() {
    canvas = GetComponentInParent<engine::Canvas>();
    uiCamera = canvas->renderMode == engine::RenderMode::ScreenSpaceOverlay ? nullptr : canvas->worldCamera.get();
    SetStickActive(false);
}

void JoystickManager::OnInitializePotentialDrag(engine::PointerEventData& eventData) {
    // The stick follows the finger from its first pixel.
    eventData.useDragThreshold = false;
}

void JoystickManager::OnPointerDown(engine::PointerEventData& eventData) {
    SetStickActive(true);
    engine::Vector2 point;
    engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*canvas->GetComponent<engine::RectTransform>(),
                                                                     eventData.position, uiCamera.get(), point);
    // Has to move before OnDrag runs below, which measures the finger in this rectangle.
    background->SetAnchoredPosition(point);
    stick->SetAnchoredPosition(point);
    SetInput(engine::Vector2::zero());
    OnDrag(eventData);
}

void JoystickManager::OnDrag(engine::PointerEventData& eventData) {
    engine::Vector2 point;
    engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*background, eventData.position, uiCamera.get(),
                                                                     point);
    engine::Vector2 offset = point / handleLimit;
    // Past the limit only the direction counts: with handleLimit 100, the point (300, 400) becomes
    // (3, 4), then (0.6, 0.8), and ends as (60, 80).
    if (offset.sqrMagnitude() > 1) offset = offset / offset.magnitude();
    offset = offset * handleLimit;
    stick->SetAnchoredPosition(offset);
    // The input receives canvas units up to handleLimit, not an axis from 0 to 1.
    SetInput(offset);
}

void JoystickManager::OnPointerUp(engine::PointerEventData&) {
    stick->SetAnchoredPosition(engine::Vector2::zero());
    SetInput(engine::Vector2::zero());
    SetStickActive(false);
}

void JoystickManager::SetStickActive(bool active) {
    stick->gameObject().SetActive(active);
    background->gameObject().SetActive(active);
}

void JoystickManager::SetInput(engine::Vector2 rawAxis) { input->SetInput(rawAxis); }
