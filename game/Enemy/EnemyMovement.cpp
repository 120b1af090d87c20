/*
 * Turns a random heading and a hit slowdown into the body's velocity and the sprite's facing. A
 * routine redraws the heading after random waits, while each physics step recovers some speed,
 * sets the velocity and then updates the facing. Hits only lower the shared slowdown rate, which
 * the next step picks up.
 */
#include "Enemy/EnemyMovement.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Random.h"

void EnemyMovement::Awake() {
    if (!enemyDatabase)
        throw std::logic_error("EnemyMovement on '" + gameObject().name() + "': enemyDatabase is not set");
    if (!enemyTransform)
        throw std::logic_error("EnemyMovement on '" + gameObject().name() + "': enemyTransform is not set");
    if (!enemyRigidbody)
        throw std::logic_error("EnemyMovement on '" + gameObject().name() + "': enemyRigidbody is not set");
    ChooseRandomDirection();
    StartRoutine(RandomDirectionChooseRoutine());
}

void EnemyMovement::FixedUpdate() {
    ProcessSlowdown();
    ProcessMovement();
    ProcessScale();
}

// With the defaults, one hit takes 1 to 0.9, and repeated hits stop at 0.33, so the enemy never
// stands still from hits alone.
void EnemyMovement::HitSlowdown() { slowdownRate = std::max(hitSlowdownMin, slowdownRate - hitSlowdownStep); }

// Per component over a square, so diagonal headings come up more often than under a uniform angle.
void EnemyMovement::ChooseRandomDirection() {
    const float x = engine::Random::Range(-1.0f, 1.0f);
    const float y = engine::Random::Range(-1.0f, 1.0f);
    moveDirection = {x, y};
}

void EnemyMovement::ProcessSlowdown() {
    if (slowdownRate > 1) return;
    slowdownRate = std::min(1.0f, slowdownRate + hitAccelerateStep);
}

void EnemyMovement::ProcessMovement() {
    // A heading this short has no usable direction to normalize.
    if (moveDirection.sqrMagnitude() < engine::kZeroSqrMagnitude) {
        enemyRigidbody->SetVelocity(engine::Vector2::zero());
        return;
    }
    // Normalizing keeps the drawn length out of the speed: MovementSpeed 20 at rate 0.9 gives 1.8
    // units per second.
    enemyRigidbody->SetVelocity(moveDirection.normalized() * (MovementSpeed() / 10.0f * slowdownRate));
}

void EnemyMovement::ProcessScale() {
    const bool wasSet = alternatingScaleSet;
    alternatingScaleSet = !alternatingScaleSet;
    // Runs on every second step, starting with the first; a purely vertical heading keeps the last
    // facing.
    if (wasSet || moveDirection.x == 0) return;
    engine::Vector3 scale = enemyTransform->localScale();
    scale.x = moveDirection.x > 0 ? enemySetScale.x : -enemySetScale.x;
    enemyTransform->SetLocalScale(scale);
}

engine::Routine EnemyMovement::RandomDirectionChooseRoutine() {
    while (true) {
        co_await engine::WaitForSeconds{engine::Random::Range(minDirectionChangeInterval, maxDirectionChangeInterval)};
        ChooseRandomDirection();
    }
}
