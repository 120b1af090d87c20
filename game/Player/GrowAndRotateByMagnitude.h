#pragma once
#include "Player/PlayerInput.h"
#include "engine/core/Object.h"

// A marker that grows and spins while the stick is held. The scale is read from this component's own
// object and written to `target`; the spin always turns the own object.
class GrowAndRotateByMagnitude : public engine::Behaviour {
public:
    // Editor data
    engine::Ref<PlayerInput> input;
    engine::Ref<engine::Transform> target;
    float minScale = 1;            // scale factor without input
    float maxScale = 3;            // scale factor at full input
    float scaleLerpSpeed = 5;      // easing rate of the scale, per second
    float maxRotationSpeed = 360;  // degrees per second at full input
    float rotationLerpSpeed = 5;   // easing rate of the spin speed, per second

    void Start() override;
    void Update() override;

private:
    void ProcessScale(float inputMagnitude);
    void ProcessRotation(float inputMagnitude);

    engine::Vector3 originalScale{};
    float currentRotationSpeed = 0;
};
