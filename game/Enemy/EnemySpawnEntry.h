#pragma once
#include "engine/assets/AssetStore.h"

// One kind an enemy spawner can make, with its relative chance.
struct EnemySpawnEntry {
    engine::PrefabRef enemy;  // an enemy template with its EnemyManager on the root
    float spawnWeight = 0.5f;

    template <class F>
    void Fields(F& f) {
        f("enemy", enemy);
        f("spawnWeight", spawnWeight, engine::FieldRule::NonNegative(1000));
    }
};
