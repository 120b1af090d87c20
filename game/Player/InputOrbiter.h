#pragma once
#include "Player/InputOrbitType.h"
#include "Player/PlayerInput.h"
#include "engine/core/Object.h"

// Eases an object around the player, pushed out in the stick's direction by a distance that grows with
// the deflection, and turns it toward the stick; measures how fast it turns.
class InputOrbiter : public engine::Behaviour {
public:
    // Whether the direction source was non-zero in this frame.
    bool IsMoving() const { return isMoving; }
    // Absolute angular velocity in degrees per second / 360 * 60.
    float RPM() const;
    void SetOffsetDistance(float distance) { offsetDistance = distance; }

    // Editor data
    engine::Ref<PlayerInput> input;
    engine::Ref<engine::Transform> player;
    engine::Ref<engine::Transform> orbitingObject;
    // Orbit Tuning
    float offsetDistance = 2;
    float moveSpeed = 5;
    engine::Vector2 positionOffset{};
    float rotationOffset = 0;
    InputOrbitType inputOrbitType = InputOrbitType::OrbitOnNormalizedAxis;
    bool moveWhileNoInput = true;
    // Raw Input Scaling
    float rawMaxMagnitude = 100;
    float deadzone = 5;

    void Update() override;

private:
    engine::Vector3 MoveDirection() const;
    float MoveMagnitude() const { return input->AxisMagnitude(); }
    void ProcessMovement();
    void ProcessRotation();

    bool isMoving = false;
    float lastAngle = 0;
    float angularVelocity = 0;
};
