#pragma once
#include <array>
#include <memory>
#include <vector>

#include "Misc/IRandomProvider.h"
#include "NPCs/BuyerSettingsDatabase.h"
#include "NPCs/IBuyerSpawningData.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"

class BuyerAI;
class ShelfLogic;
class CashierLogic;

// Brings buyers into the shop at random intervals while fewer than the buyer cap are present, and
// hands each its route, one of the two shelves and the cashier. The cap's level rises by itself as the
// lifetime earnings pass the thresholds of the buyer settings table. The right shelf serves everyone
// until the areas 0, 1 and 2 are all unlocked; from then on each buyer picks a side with even odds.
class BuyerSpawner : public engine::Behaviour {
public:
    BuyerSpawner();
    ~BuyerSpawner() override;

    int SpawningCap() const;
    // Only while a next level exists.
    int NextUpgradeSpawningCapPrice() const;
    bool IsLeftShelfUnlocked() const;

    int LiveBuyerCount() const { return static_cast<int>(currentNPCs.size()); }
    const std::vector<engine::Ref<BuyerAI>>& CurrentNPCs() const { return currentNPCs; }
    // The source of the spawner's draws (the engine's shared generator unless replaced).
    void SetRandomProvider(std::unique_ptr<IRandomProvider> provider) { random = std::move(provider); }

    // Editor data
    std::shared_ptr<const BuyerSettingsDatabase> buyerSettings;
    const engine::Prefab* buyerPrefab = nullptr;  // carries a BuyerAI
    std::vector<engine::Ref<engine::Transform>> spawnPoints;
    engine::Ref<engine::Transform> leftShelfPatrolPoint;
    engine::Ref<engine::Transform> rightShelfPatrolPoint;
    engine::Ref<engine::Transform> cashierPatrolPoint;
    engine::Ref<engine::Transform> exitPatrolPoint;
    engine::Vector2 spawnTimeClamp{3, 7};  // seconds between two attempts (minimum, maximum)
    engine::Ref<ShelfLogic> leftShelf;
    engine::Ref<ShelfLogic> rightShelf;
    engine::Ref<CashierLogic> cashierToAssign;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void InitializeCashierSave();
    void AddListeners();
    void RemoveListeners();
    engine::Routine SpawningRoutine();
    bool TrySpawnNPC();
    bool IsNextSpawningCapUpgradeAvailable() const;
    void HandleWalletUpdated(int valueDifference);
    void HandleNPCDestroyed(BuyerAI& buyer);
    int GetSpawningCapValue(int upgradeLevel) const;
    int GetSpawningCapUpgradePrice(int upgradeLevel) const;
    std::array<engine::Ref<engine::Transform>, 3> SetupPatrolPoints(float choiceValue) const;
    ShelfLogic* SetupShelf(float choiceValue) const;
    bool ChoosesLeft(float choiceValue) const;

    std::vector<engine::Ref<BuyerAI>> currentNPCs;
    IBuyerSpawningData* buyerSpawningData = nullptr;  // owned by the save data, which outlives the scene
    std::unique_ptr<IRandomProvider> random;
    bool refused = false;  // the scene gave it nothing to spawn at or walk to
    mutable bool capLevelWarned = false;
};
