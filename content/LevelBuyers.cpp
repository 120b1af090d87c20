/*
 * Sets up the shop's buyer spawner with its settings, prefab, route points, shelves and cashier.
 * The shelves and the cashier are copied from the build state, so they have to be in place there
 * before this runs.
 */
#include "Kit.h"
#include "LevelLayout.h"
#include "LevelScene.h"
#include "NPCs/BuyerSettingsDatabase.h"
#include "NPCs/BuyerSpawner.h"
#include "Prefabs.h"

namespace content {

void BuildBuyers(LevelBuild& b) {
    engine::GameObject& root = kit::Node("Buyers", b.shop.get());
    // Places the point in world space, so the layout's coordinates hold wherever the shop's root
    // stands. Each point is also added to routePoints, in call order: spawn, left shelf, right
    // shelf, cashier, exit.
    auto point = [&root, &b](const std::string& name, engine::Vector2 at) {
        engine::GameObject& obj = kit::Node(name, &root.transform());
        obj.transform().SetPosition({at.x, at.y, 0});
        b.routePoints.emplace_back(obj.transform());
        return engine::Ref<engine::Transform>(obj.transform());
    };
    auto& spawner = root.AddComponent<BuyerSpawner>();
    spawner.buyerSettings = b.assets.Load<BuyerSettingsDatabase>("Buyers");
    spawner.buyerPrefab = &engine::PrefabRegistry::Get(BUYER);
    spawner.spawnPoints = {point("SpawnPoint", layout::BUYER_SPAWN)};
    spawner.leftShelfPatrolPoint = point("LeftShelfPoint", layout::LEFT_SHELF_POINT);
    spawner.rightShelfPatrolPoint = point("RightShelfPoint", layout::RIGHT_SHELF_POINT);
    spawner.cashierPatrolPoint = point("CashierPoint", layout::CASHIER_POINT);
    spawner.exitPatrolPoint = point("ExitPoint", layout::EXIT_POINT);
    spawner.spawnTimeClamp = {b.settings->BuyerSpawnIntervalMin, b.settings->BuyerSpawnIntervalMax};
    spawner.leftShelf = b.leftShelf;
    spawner.rightShelf = b.rightShelf;
    spawner.cashierToAssign = b.cashier;
}

}  // namespace content
