#pragma once
#include "engine/core/Object.h"

// Keeps one object on another's world position each frame; rotation and scale stay its own.
class TargetFollower : public engine::Behaviour {
public:
    // Editor data
    engine::Ref<engine::Transform> target;  // followed
    engine::Ref<engine::Transform> self;    // moved

    void Update() override;
};
