#pragma once
#include <vector>

#include "Player/PlayerInput.h"
#include "engine/audio/Audio.h"
#include "engine/core/Object.h"
#include "engine/physics/Rigidbody2D.h"

// Walks the player's body with the stick in every physics step, slowed by melee hits, with footsteps
// and left/right facing. Its presence on a collider's object is also what marks the player for the
// shop's trigger areas.
class PlayerMovement : public engine::Behaviour {
public:
    // Editor data
    engine::Ref<PlayerInput> input;
    engine::Ref<engine::Transform> playerTransform;
    engine::Ref<engine::Rigidbody2D> playerRigidbody;
    float movementSpeed = 5;  // divided by 1000 in the velocity formula
    float minInputValue = 0.1f;
    float hitSlowdownStep = 0.1f;
    float hitSlowdownMin = 0.33f;
    float hitAccelerateStep = 0.005f;
    float footStepInterval = 0.1f;
    std::vector<engine::Ref<engine::AudioSource>> footSteps;  // at least one
    engine::Vector3 playerSetScale{1, 1, 1};

    // One melee hit's slowdown.
    void HitSlowdown();
    float SlowdownRate() const { return slowdownRate; }

    void FixedUpdate() override;

private:
    engine::Vector3 MoveDirection() const { return input->NormalizedAxis(); }
    float MoveMagnitude() const { return input->AxisMagnitude(); }
    void ProcessSlowdown();
    void ProcessMovement();
    void ProcessScale();

    bool alternatingScaleSet = false;
    float slowdownRate = 1;
    float footStepTimer = 0;
};
