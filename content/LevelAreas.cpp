#include <string>
#include <vector>

#include "Enemy/EnemySpawner.h"
#include "Enemy/EnemySpawnerSettings.h"
#include "Kit.h"
#include "Layers.h"
#include "LevelLayout.h"
#include "LevelScene.h"
#include "Wands/EnemyArea.h"

namespace content {
namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using layout::Box;

// How far inside its region an enemy area's trigger and its enemies' walls stand. The inset keeps two
// neighbouring areas apart, so the wand leaves one before it enters the next.
constexpr float TRIGGER_INSET = 0.3f;
constexpr float BOUNDS_INSET = 0.55f;

// Four walls around `box` that only enemies run into.
void EnemyBounds(Transform& parent, const Box& box) {
    const float t = 0.4f;
    const Vector2 c = box.center(), s = box.size();
    const struct {
        Vector2 at, size;
    } sides[] = {
        {{c.x, box.min.y - t / 2}, {s.x + 2 * t, t}},
        {{c.x, box.max.y + t / 2}, {s.x + 2 * t, t}},
        {{box.min.x - t / 2, c.y}, {t, s.y + 2 * t}},
        {{box.max.x + t / 2, c.y}, {t, s.y + 2 * t}},
    };
    for (const auto& side : sides) kit::Box(kit::Node("Bound", &parent, side.at), side.size, false, Layer::EnemyBounds);
}

// An enemy area: the trigger that shows the wand, a spawner keeping its enemies in play at its spawn
// points, and the walls that keep them inside while the player walks in and out freely.
void EnemyZone(LevelBuild& b, const std::string& name, const Box& region, const std::string& spawner,
               const std::vector<Vector2>& spawnPoints) {
    GameObject& zone = kit::Node(name, b.areas.get(), region.center());
    const Box trigger{{region.min.x + TRIGGER_INSET, region.min.y + TRIGGER_INSET},
                      {region.max.x - TRIGGER_INSET, region.max.y - TRIGGER_INSET}};
    kit::Box(zone, trigger.size(), true, Layer::EnemyArea);
    zone.AddComponent<EnemyArea>();

    const Box inside{{region.min.x + BOUNDS_INSET, region.min.y + BOUNDS_INSET},
                     {region.max.x - BOUNDS_INSET, region.max.y - BOUNDS_INSET}};
    GameObject& bounds = kit::Node("Bounds", &zone.transform());
    bounds.transform().SetPosition({0, 0, 0});
    EnemyBounds(bounds.transform(), inside);

    GameObject& spawnerObj = kit::Node("Spawner", &zone.transform());
    auto& enemySpawner = spawnerObj.AddComponent<EnemySpawner>();
    enemySpawner.ApplySettings(*b.assets.Load<EnemySpawnerSettings>(spawner));
    for (std::size_t i = 0; i < spawnPoints.size(); ++i) {
        GameObject& point = kit::Node("SpawnPoint" + std::to_string(i), &spawnerObj.transform());
        point.transform().SetPosition({spawnPoints[i].x, spawnPoints[i].y, 0});
        enemySpawner.spawnPoints.emplace_back(point.transform());
    }
}

}  // namespace

void BuildEnemyAreas(LevelBuild& b) {
    EnemyZone(b, "Meadow", layout::MEADOW, "SpawnerMeadow",
              {{-5.5f, 9.0f}, {5.0f, 9.5f}, {-2.5f, 12.0f}, {3.0f, 12.5f}, {-5.0f, 14.8f}, {5.5f, 14.5f}, {0, 13.2f}});
    EnemyZone(b, "Embers", layout::EMBERS, "SpawnerEmbers",
              {{-9.5f, 4.5f}, {-13.5f, 4.0f}, {-11.5f, 1.0f}, {-15.0f, -1.5f}, {-9.5f, -2.0f}, {-13.0f, -2.5f}});
    EnemyZone(b, "DeepMeadow", layout::DEEP_MEADOW, "SpawnerDeepMeadow",
              {{-5.0f, 19.0f}, {5.0f, 19.5f}, {-3.0f, 22.5f}, {3.5f, 23.0f}, {0, 21.0f}});
}

}  // namespace content
