#pragma once
#include "engine/core/Object.h"
#include "engine/core/Scene.h"

// Creates one copy of a particle effect at a target, its emission turned toward a hit direction. The
// copy lives on by itself (the effect template removes itself once it has played).
class ParticleDynamicSpawner : public engine::Behaviour {
public:
    // Editor data
    const engine::Prefab* effectPrefab = nullptr;  // holds a ParticleSystem on itself or a child
    engine::Ref<engine::Transform> positionTarget;

    // Bound to the enemy's hit and death feedback lists, which pass the hit direction.
    void SpawnLookingAtDirection(engine::Vector2 direction);
};
