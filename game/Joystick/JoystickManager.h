#pragma once
#include "Player/PlayerInput.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

// The floating joystick: hidden until its touch area is pressed, then its background and stick appear
// under the finger and the stick follows the finger within `handleLimit` canvas units; on release both
// hide. Hands the offset to PlayerInput. Follows the finger from its first pixel (no drag threshold).
class JoystickManager : public engine::Behaviour,
                        public engine::IPointerDownHandler,
                        public engine::IDragHandler,
                        public engine::IPointerUpHandler,
                        public engine::IInitializePotentialDragHandler {
public:
    // Editor data
    engine::Ref<PlayerInput> input;
    engine::Ref<engine::RectTransform> stick;
    engine::Ref<engine::RectTransform> background;
    engine::Ref<engine::Canvas> canvas;  // replaced before the first frame by the nearest canvas
    float handleLimit = 100;
    engine::Ref<engine::Camera> uiCamera;

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnInitializePotentialDrag(engine::PointerEventData& eventData) override;

    void Start() override;

private:
    void SetStickActive(bool active);
    void SetInput(engine::Vector2 rawAxis);
};
