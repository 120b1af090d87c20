/*
 * Each update first eases the orbiting object toward a point near the player, then turns it and
 * derives the angular velocity from the change in its angle. Both steps take their direction from
 * the source that the orbit type selects. The angle of the last measured frame is kept between
 * updates as the reference for the next.
 */
#include "Player/InputOrbiter.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

float InputOrbiter::RPM() const { return std::fabs(angularVelocity) / 360.0f * 60.0f; }

engine::Vector3 InputOrbiter::MoveDirection() const {
    switch (inputOrbitType) {
        case InputOrbitType::OrbitOnNormalizedAxis: return input->NormalizedAxis();
        case InputOrbitType::OrbitOnRawAxis: return input->RawAxis();
    }
    throw std::logic_error("InputOrbiter: unknown orbit type " + std::to_string(static_cast<int>(inputOrbitType)));
}

void InputOrbiter::Update() {
    ProcessMovement();
    ProcessRotation();
}

void InputOrbiter::ProcessMovement() {
    const engine::Vector3 direction = MoveDirection();
    isMoving = direction != engine::Vector3::zero();
    if (!moveWhileNoInput && !isMoving) return;

    // A player mirrored by a negative x scale mirrors the sideways offset too.
    const float ox = player->localScale().x > 0 ? positionOffset.x : -positionOffset.x;
    const engine::Vector3 centre = player->position() + engine::Vector3{ox, positionOffset.y, 0};
    const float magnitude = MoveMagnitude();
    // The divisor is at least epsilon, so a deadzone equal to the full deflection gives full distance.
    const float range = std::max(engine::Mathf::Epsilon, rawMaxMagnitude - deadzone);
    // With deadzone 5 and maximum 100, a magnitude of 52.5 gives 47.5 / 95 = 0.5; at or below the
    // deadzone t is 0 and the target is the centre itself.
    const float t = magnitude <= deadzone ? 0.0f : engine::Mathf::Clamp01((magnitude - deadzone) / range);
    const engine::Vector3 d = magnitude > engine::Mathf::Epsilon ? direction / magnitude : engine::Vector3{1, 0, 0};
    const engine::Vector3 target = centre + d * (t * offsetDistance);
    const engine::Vector3 position = orbitingObject->position();
    const float fraction = engine::Mathf::Clamp01(moveSpeed * engine::Time::deltaTime());
    orbitingObject->SetPosition(position + (target - position) * fraction);
}

void InputOrbiter::ProcessRotation() {
    const engine::Vector3 direction = MoveDirection();
    // atan2 of a zero direction would give 0 and swing the object to a fixed angle, so it keeps
    // its rotation instead.
    if (direction == engine::Vector3::zero()) return;
    // Radians to degrees: a stick held straight up gives 90, plus 180, so 270 with no
    // rotationOffset.
    const float facing = std::atan2(direction.y, direction.x) * 57.29578f + rotationOffset + 180.0f;
    const float dt = engine::Time::deltaTime();
    orbitingObject->SetRotation(
        engine::Quaternion::Slerp(orbitingObject->rotation(), engine::Quaternion::Euler(0, 0, facing), moveSpeed * dt));
    const float z = orbitingObject->eulerAngles().z;
    float delta = z - lastAngle;
    // Wraps the change so that crossing 0 counts as a small turn: 350 to 10 is -340, which becomes
    // 20; 10 to 350 is 340, which becomes -20 below.
    delta = delta - std::floor(delta / 360.0f) * 360.0f;
    delta = engine::Mathf::Clamp(delta, 0.0f, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    // A frame without time measures nothing rather than dividing by zero.
    if (dt > 0) angularVelocity = delta / dt;
    lastAngle = z;
}
