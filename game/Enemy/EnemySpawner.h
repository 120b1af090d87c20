#pragma once
#include <memory>
#include <vector>

#include "Enemy/EnemyManager.h"
#include "Enemy/EnemySpawnEntry.h"
#include "Enemy/EnemySpawnerSettings.h"
#include "Misc/RandomProvider.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

// Keeps enemies in play at its spawn points: its limit at once when created, then one more after each
// random wait while fewer than the limit are alive. Kinds are drawn by weight, points uniformly.
class EnemySpawner : public engine::Behaviour {
public:
    // The enemies this spawner made that have not died.
    std::size_t LivingEnemyCount() const { return enemyManagers.size(); }
    const std::vector<engine::Ref<EnemyManager>>& EnemyManagers() const { return enemyManagers; }

    // Editor data
    std::vector<engine::Ref<engine::Transform>> spawnPoints;
    std::vector<EnemySpawnEntry> enemySpawnEntries;
    float minSpawningInterval = 1.7f;  // seconds
    float maxSpawningInterval = 5.5f;  // seconds
    int spawningLimit = 10;
    // Copies a settings asset's entries and pace onto the spawner (scene builders, before creation).
    void ApplySettings(const EnemySpawnerSettings& settings);

    void Awake() override;
    void OnDestroy() override;

private:
    void PrewarmSpawning();
    void AssignNewEnemy();
    void HandleEnemyDestroyed(EnemyManager& enemy);
    engine::Routine EnemySpawningRoutine();

    std::vector<engine::Ref<EnemyManager>> enemyManagers;
    std::unique_ptr<RandomProvider> randomProvider;
};
