#include "NPCs/BuyerSpawner.h"

#include <stdexcept>
#include <string>

#include "Constructions/CashierLogic.h"
#include "Constructions/ShelfLogic.h"
#include "Game/GameManager.h"
#include "Game/WalletManager.h"
#include "Misc/RandomProvider.h"
#include "NPCs/BuyerAI.h"
#include "Settings/UpgradeTable.h"

namespace {
constexpr const char* CAP_TABLE = "BuyerSpawningCapUpgrades";
// The areas whose purchase opens the left shelf.
constexpr int LEFT_SHELF_AREA_IDS[] = {0, 1, 2};
}  // namespace

BuyerSpawner::BuyerSpawner() : random(std::make_unique<RandomProvider>()) {}
BuyerSpawner::~BuyerSpawner() = default;

// ---- values by level, read afresh from the save record ----

int BuyerSpawner::GetSpawningCapValue(int upgradeLevel) const {
    // Only the current level is read through here: a level past the end of a shorter table reads
    // as its last row.
    return UpgradeTable::Current(buyerSettings->BuyerSpawningCapUpgrades, upgradeLevel, *buyerSettings, CAP_TABLE,
                                 capLevelWarned)
        .SpawningCap;
}
int BuyerSpawner::GetSpawningCapUpgradePrice(int upgradeLevel) const {
    return UpgradeTable::At(buyerSettings->BuyerSpawningCapUpgrades, upgradeLevel, CAP_TABLE).PriceUpgrade;
}
int BuyerSpawner::SpawningCap() const { return GetSpawningCapValue(buyerSpawningData->SpawningCapUpgradeLevel()); }
int BuyerSpawner::NextUpgradeSpawningCapPrice() const {
    return GetSpawningCapUpgradePrice(buyerSpawningData->SpawningCapUpgradeLevel() + 1);
}
bool BuyerSpawner::IsNextSpawningCapUpgradeAvailable() const {
    return UpgradeTable::HasNext(buyerSettings->BuyerSpawningCapUpgrades, buyerSpawningData->SpawningCapUpgradeLevel());
}

bool BuyerSpawner::IsLeftShelfUnlocked() const {
    const auto& areas = GameManager::SaveData().AllAreasData().AreasData();
    for (int id : LEFT_SHELF_AREA_IDS) {
        // A scene without one of these areas keeps the left shelf closed.
        const IAreaData* area = areas.Find(id);
        if (!area || !area->HasUnlockedArea()) return false;
    }
    return true;
}

// ---- lifecycle ----

void BuyerSpawner::Awake() {
    // Refused here, when the scene is built, rather than failing at a spawn in play.
    std::string missing;
    if (spawnPoints.empty())
        missing = "spawn points";
    else if (!buyerPrefab)
        missing = "a buyer template";
    else if (!leftShelfPatrolPoint || !rightShelfPatrolPoint || !cashierPatrolPoint || !exitPatrolPoint)
        missing = "route points for both shelves, the cashier and the exit";
    if (!missing.empty()) {
        refused = true;
        throw std::invalid_argument("The buyer spawner \"" + gameObject().name() + "\" has no " + missing +
                                    "; it spawns nothing");
    }
}

void BuyerSpawner::Start() {
    if (refused) return;
    InitializeCashierSave();
    AddListeners();
    StartRoutine(SpawningRoutine());
}

void BuyerSpawner::OnDestroy() {
    RemoveListeners();
    // Buyers that outlive the spawner must not call back into it at the exit.
    for (const engine::Ref<BuyerAI>& buyer : currentNPCs)
        if (BuyerAI* live = buyer.get()) live->OnNPCDestroyed.Remove(this, &BuyerSpawner::HandleNPCDestroyed);
}

void BuyerSpawner::InitializeCashierSave() { buyerSpawningData = &GameManager::SaveData().BuyerSpawningData(); }

void BuyerSpawner::AddListeners() { WalletManager::OnWalletUpdated().Add(this, &BuyerSpawner::HandleWalletUpdated); }
void BuyerSpawner::RemoveListeners() {
    WalletManager::OnWalletUpdated().Remove(this, &BuyerSpawner::HandleWalletUpdated);
}

// ---- spawning ----

engine::Routine BuyerSpawner::SpawningRoutine() {
    while (true) {
        TrySpawnNPC();
        // Also after a refused attempt: a freed slot is filled at the next attempt, not at once.
        co_await engine::WaitForSeconds{random->Range(spawnTimeClamp.x, spawnTimeClamp.y)};
    }
}

bool BuyerSpawner::TrySpawnNPC() {
    if (static_cast<int>(currentNPCs.size()) >= SpawningCap()) return false;

    const int index = random->Range(0, static_cast<int>(spawnPoints.size()));
    const engine::Vector3 at = spawnPoints.at(static_cast<std::size_t>(index))->position();
    BuyerAI* buyer = engine::Instantiate<BuyerAI>(*buyerPrefab, at);
    if (!buyer) throw std::logic_error("The buyer template \"" + buyerPrefab->name + "\" carries no BuyerAI");

    const float choiceValue = random->Value();
    const auto route = SetupPatrolPoints(choiceValue);
    ShelfLogic* shelf = SetupShelf(choiceValue);

    currentNPCs.emplace_back(buyer);
    buyer->OnNPCDestroyed.Add(this, &BuyerSpawner::HandleNPCDestroyed);
    buyer->SetPatrolPoints({route.begin(), route.end()});
    buyer->SetAssignedShelf(shelf);
    buyer->SetAssignedCashier(cashierToAssign.get());
    return true;
}

bool BuyerSpawner::ChoosesLeft(float choiceValue) const {
    // Exactly 0.5 goes right.
    return IsLeftShelfUnlocked() && choiceValue > 0.5f;
}

std::array<engine::Ref<engine::Transform>, 3> BuyerSpawner::SetupPatrolPoints(float choiceValue) const {
    return {ChoosesLeft(choiceValue) ? leftShelfPatrolPoint : rightShelfPatrolPoint, cashierPatrolPoint,
            exitPatrolPoint};
}

ShelfLogic* BuyerSpawner::SetupShelf(float choiceValue) const {
    return ChoosesLeft(choiceValue) ? leftShelf.get() : rightShelf.get();
}

// ---- cap level and departures ----

void BuyerSpawner::HandleWalletUpdated(int) {
    if (!IsNextSpawningCapUpgradeAvailable()) return;
    // One step per wallet change, even past several thresholds.
    if (WalletManager::TotalMoneyEarned() >= NextUpgradeSpawningCapPrice())
        buyerSpawningData->SetSpawningCapUpgradeLevel(buyerSpawningData->SpawningCapUpgradeLevel() + 1);
}

void BuyerSpawner::HandleNPCDestroyed(BuyerAI& buyer) {
    buyer.OnNPCDestroyed.Remove(this, &BuyerSpawner::HandleNPCDestroyed);
    std::erase_if(currentNPCs, [&buyer](const engine::Ref<BuyerAI>& r) { return r.Is(&buyer); });
}
