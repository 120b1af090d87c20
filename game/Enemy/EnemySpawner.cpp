#include "Enemy/EnemySpawner.h"

#include <algorithm>
#include <stdexcept>

#include "Misc/RandomUtils.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"

void EnemySpawner::ApplySettings(const EnemySpawnerSettings& settings) {
    enemySpawnEntries = settings.enemySpawnEntries;
    minSpawningInterval = settings.minSpawningInterval;
    maxSpawningInterval = settings.maxSpawningInterval;
    spawningLimit = settings.spawningLimit;
}

void EnemySpawner::Awake() {
    // Refused when the scene is built rather than failing at the first draw.
    if (spawnPoints.empty())
        throw std::logic_error("EnemySpawner on '" + gameObject().name() + "' has no spawn points");
    if (enemySpawnEntries.empty())
        throw std::logic_error("EnemySpawner on '" + gameObject().name() + "' has no enemy spawn entries");

    randomProvider = std::make_unique<RandomProvider>();
    PrewarmSpawning();
    StartRoutine(EnemySpawningRoutine());
}

void EnemySpawner::OnDestroy() {
    // Enemies outlive their spawner only in rare cases, but their death report must not reach it then.
    for (const auto& enemy : enemyManagers)
        if (enemy) enemy->OnEnemyDestroyed.Remove(this, &EnemySpawner::HandleEnemyDestroyed);
    enemyManagers.clear();
}

void EnemySpawner::PrewarmSpawning() {
    for (int i = 0; i < spawningLimit; ++i) AssignNewEnemy();
}

void EnemySpawner::AssignNewEnemy() {
    const EnemySpawnEntry& entry = RandomUtils::WeightedRandom(
        enemySpawnEntries, [](const EnemySpawnEntry& e) { return e.spawnWeight; }, *randomProvider);
    // Every point can be drawn, the last one included.
    const int index = engine::Random::Range(0, static_cast<int>(spawnPoints.size()));
    const engine::Vector3 position = spawnPoints[static_cast<std::size_t>(index)]->position();

    engine::GameObject& copy = engine::Instantiate(*entry.enemy, position);
    EnemyManager* enemy = copy.GetComponent<EnemyManager>();
    if (!enemy) {
        engine::Destroy(copy);
        throw std::logic_error("EnemySpawner on '" + gameObject().name() + "': the prefab \"" + entry.enemy.name() +
                               "\" has no EnemyManager on its root");
    }
    enemy->OnEnemyDestroyed.Add(this, &EnemySpawner::HandleEnemyDestroyed);
    enemyManagers.emplace_back(enemy);
}

void EnemySpawner::HandleEnemyDestroyed(EnemyManager& enemy) {
    // Unsubscribed first, so a second report from the same enemy never reaches the count.
    enemy.OnEnemyDestroyed.Remove(this, &EnemySpawner::HandleEnemyDestroyed);
    auto it = std::find_if(enemyManagers.begin(), enemyManagers.end(), [&](const auto& e) { return e.Is(&enemy); });
    if (it != enemyManagers.end()) enemyManagers.erase(it);
}

engine::Routine EnemySpawner::EnemySpawningRoutine() {
    while (true) {
        co_await engine::WaitForSeconds{engine::Random::Range(minSpawningInterval, maxSpawningInterval)};
        if (enemyManagers.size() < static_cast<std::size_t>(std::max(spawningLimit, 0))) AssignNewEnemy();
    }
}
