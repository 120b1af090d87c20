/*
 * Stores the stick state at once in SetInput, while the start and finish events wait for Update,
 * which compares the axis with a held flag; a press and release between two updates raises
 * neither.
 */
#include "Player/PlayerInput.h"

#include <cmath>

void PlayerInput::SetInput(engine::Vector2 raw) {
    rawAxis = engine::Vector3{raw.x, raw.y, 0};
    const float len = std::sqrt(raw.x * raw.x + raw.y * raw.y);
    normalizedAxis = len > 1e-5f ? engine::Vector3{raw.x / len, raw.y / len, 0} : engine::Vector3::zero();
    axisMagnitude = rawAxis.magnitude();
}

void PlayerInput::Update() { ProcessInputDetection(); }

void PlayerInput::ProcessInputDetection() {
    if (rawAxis != engine::Vector3::zero() && !isHoldingInput) {
        OnInputStarted.Invoke();
        isHoldingInput = true;
    }
    if (rawAxis == engine::Vector3::zero() && isHoldingInput) {
        OnInputFinished.Invoke();
        isHoldingInput = false;
    }
}
