/*
 * Holds the tuning and state of one enemy's wandering; the speed itself comes from the kind's
 * shared asset, so only the slowdown and heading differ per enemy.
 */
#pragma once
#include <memory>

#include "Enemy/UniqueEnemyDatabase.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/physics/Rigidbody2D.h"

// An enemy's random wandering, its hit slowdown and its left/right facing.
class EnemyMovement : public engine::Behaviour {
public:
    void HitSlowdown();
    float SlowdownRate() const { return slowdownRate; }
    engine::Vector2 MoveDirection() const { return moveDirection; }

    // Editor data
    std::shared_ptr<const UniqueEnemyDatabase> enemyDatabase;
    engine::Ref<engine::Transform> enemyTransform;
    engine::Ref<engine::Rigidbody2D> enemyRigidbody;
    // Seconds; a new wait is drawn from this range before each change of heading.
    float minDirectionChangeInterval = 0.1f;
    float maxDirectionChangeInterval = 0.5f;
    float hitSlowdownStep = 0.1f;
    float hitSlowdownMin = 0.33f;
    // Regained per physics step, not per second: recovering from 0.9 to 1 takes about 20 steps.
    float hitAccelerateStep = 0.005f;
    // Only x is used, mirrored for leftward headings; y and z stay as the transform has them.
    engine::Vector3 enemySetScale{1, 1, 1};

    void Awake() override;
    void FixedUpdate() override;

private:
    float MovementSpeed() const { return enemyDatabase->MovementSpeed; }
    void ChooseRandomDirection();
    void ProcessSlowdown();
    void ProcessMovement();
    void ProcessScale();
    engine::Routine RandomDirectionChooseRoutine();

    bool alternatingScaleSet = false;
    float slowdownRate = 1;
    engine::Vector2 moveDirection{};
};
