#pragma once
#include "Player/PlayerInput.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"

// Zooms the virtual camera out while the stick is held and back in when it is released, easing the
// lens size toward the wanted one each frame.
class CameraMovementManager : public engine::Behaviour {
public:
    // Editor data
    engine::Ref<engine::VirtualCamera> virtualCamera;
    engine::Ref<PlayerInput> input;
    float zoomIdle = 0;    // lens size without input
    float zoomMoving = 0;  // lens size at full input
    float zoomSpeed = 2;   // easing rate per second

    void Update() override;

private:
    float InputMagnitude() const { return input->AxisMagnitude(); }
    void ProcessZoom();
};
