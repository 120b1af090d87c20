#pragma once
#include <vector>

#include "Enemy/EnemySpawnEntry.h"
#include "engine/assets/AssetStore.h"

// A spawner's tunable values as data: the kinds it makes and its pace. The scene copies them onto the
// spawner it builds.
class EnemySpawnerSettings : public engine::Asset {
public:
    std::vector<EnemySpawnEntry> enemySpawnEntries;
    float minSpawningInterval = 1.7f;
    float maxSpawningInterval = 5.5f;
    int spawningLimit = 10;

    template <class F>
    void Fields(F& f) {
        f("enemySpawnEntries", enemySpawnEntries, engine::FieldRule::NonEmpty());
        f("minSpawningInterval", minSpawningInterval, engine::FieldRule::Positive(3600));
        f("maxSpawningInterval", maxSpawningInterval, engine::FieldRule::Positive(3600));
        // All of them are made in one frame when the spawner is created.
        f("spawningLimit", spawningLimit, engine::FieldRule::NonNegative(100));
    }
};
