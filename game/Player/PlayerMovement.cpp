/*
 * Sets the body's velocity from the stick in each fixed step, scaled by a slowdown rate that
 * HitSlowdown lowers and ProcessSlowdown restores. Recovery runs before movement, so the velocity
 * already uses the step's updated rate.
 */
#include "Player/PlayerMovement.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/Time.h"

void PlayerMovement::HitSlowdown() { slowdownRate = std::max(hitSlowdownMin, slowdownRate - hitSlowdownStep); }

void PlayerMovement::FixedUpdate() {
    ProcessSlowdown();
    ProcessMovement();
    ProcessScale();
}

void PlayerMovement::ProcessSlowdown() {
    if (!(slowdownRate > 1)) slowdownRate = std::min(1.0f, slowdownRate + hitAccelerateStep);
}

void PlayerMovement::ProcessMovement() {
    const engine::Vector3 direction = MoveDirection();
    if (direction == engine::Vector3::zero()) {
        playerRigidbody->SetVelocity(engine::Vector2::zero());
        return;
    }
    const float len = direction.magnitude();
    const engine::Vector3 unit = len > 1e-5f ? direction / len : engine::Vector3::zero();
    const float factor = (movementSpeed / 1000.0f) * std::max(minInputValue, MoveMagnitude()) * slowdownRate;
    playerRigidbody->SetVelocity(engine::Vector2{unit.x * factor, unit.y * factor});

    // The timer counts down only while moving, so a pause in walking keeps the time left until the
    // next step sound.
    if (footStepTimer <= 0) {
        footStepTimer = footStepInterval;
        const int index = engine::Random::Range(0, static_cast<int>(footSteps.size()));
        footSteps.at(static_cast<std::size_t>(index))->Play();
    }
    footStepTimer -= engine::Time::deltaTime();  // the physics step length inside a fixed step
}

void PlayerMovement::ProcessScale() {
    // The flag flips on every call, so facing is updated on the first, third, fifth call and so
    // on; a zero x keeps the last facing.
    const bool wasSet = alternatingScaleSet;
    alternatingScaleSet = !alternatingScaleSet;
    if (wasSet) return;
    const float x = input->NormalizedAxis().x;
    if (x == 0) return;
    const engine::Vector3 scale = playerTransform->localScale();
    playerTransform->SetLocalScale({x > 0 ? playerSetScale.x : -playerSetScale.x, scale.y, scale.z});
}
