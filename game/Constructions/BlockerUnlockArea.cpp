#include "Constructions/BlockerUnlockArea.h"

#include <memory>

#include "Constructions/AreaData.h"
#include "Game/GameManager.h"
#include "Game/SavingManager.h"
#include "Game/WalletManager.h"
#include "Services/ServicesManager.h"
#include "Utils/TextFormat.h"
#include "engine/core/Log.h"

namespace {
constexpr const char* REQUIREMENTS_NOT_MET =
    "Player has entered fill area with requirements, but these requirements weren't met on area fulfillment!";
}

void BlockerUnlockArea::Awake() {
    InitializeAreaSave();
    if (HasUnlockedArea()) {
        areaFillBar->gameObject().SetActive(false);
        blocker->SetActive(false);
        return;  // an unlocked area listens to nothing
    }
    CheckFillRequirement();
    AddListeners();
}

void BlockerUnlockArea::Start() { CheckDependentUnlockArea(); }

void BlockerUnlockArea::OnDestroy() { RemoveListeners(); }

void BlockerUnlockArea::InitializeAreaSave() {
    auto& areas = GameManager::SaveData().AllAreasData().AreasData();
    areaData = areas.Find(areaId);
    if (!areaData) areaData = &areas.Add(areaId, std::make_unique<AreaData>(false));
}

void BlockerUnlockArea::CheckFillRequirement() {
    if (HasUnlockedArea()) return;
    requirementAmountText->SetText(TextFormat::Integer(moneyRequirement));
    areaFillBar->SetCanFill(WalletManager::PlayerMoney() >= moneyRequirement);
}

void BlockerUnlockArea::AddListeners() {
    WalletManager::OnWalletUpdated().Add(this, &BlockerUnlockArea::HandleWalletUpdated);
    areaFillBar->OnMaxFill.Add(this, &BlockerUnlockArea::HandleMaxFill);
    if (ConstructionUnlockArea* dependency = dependentUnlockArea.get())
        dependency->OnUnlock.Add(this, &BlockerUnlockArea::HandleDependentUnlockAreaUnlock);
}

void BlockerUnlockArea::RemoveListeners() {
    WalletManager::OnWalletUpdated().Remove(this, &BlockerUnlockArea::HandleWalletUpdated);
    if (AreaFillBar* bar = areaFillBar.get()) bar->OnMaxFill.Remove(this, &BlockerUnlockArea::HandleMaxFill);
    if (ConstructionUnlockArea* dependency = dependentUnlockArea.get())
        dependency->OnUnlock.Remove(this, &BlockerUnlockArea::HandleDependentUnlockAreaUnlock);
}

void BlockerUnlockArea::CheckDependentUnlockArea() {
    ConstructionUnlockArea* dependency = dependentUnlockArea.get();
    if (!dependency) {
        areaFillBar->SetIsUnlocked(true);  // the lock and money objects stay as the scene has them
        return;
    }
    areaFillBar->SetIsUnlocked(dependency->IsUnlocked());
    areaFillBar->SetMoneyObjActive(areaFillBar->IsUnlocked());
    areaFillBar->SetLockObjActive(!areaFillBar->IsUnlocked());
}

void BlockerUnlockArea::HandleDependentUnlockAreaUnlock() { CheckDependentUnlockArea(); }

void BlockerUnlockArea::HandleWalletUpdated(int) { CheckFillRequirement(); }

void BlockerUnlockArea::HandleMaxFill() {
    if (HasUnlockedArea()) return;
    if (!WalletManager::TrySpendMoney(moneyRequirement)) {
        engine::Log::Warning(REQUIREMENTS_NOT_MET);
        return;
    }
    AreaUnlockFeedbacks.Invoke();
    StartRoutine(BlockerDeactivateRoutine());
    areaFillBar->gameObject().SetActive(false);
    SetHasUnlockedArea(true);
    // The wallet saved before the flag was set: save again so that the money and what it bought
    // reach the file together.
    SavingManager::Save();
    ServicesManager::Analytics().EventSendAreaUnlocked(areaId);
}

engine::Routine BlockerUnlockArea::BlockerDeactivateRoutine() {
    co_await engine::WaitForSeconds{blockerDeactivateDelay};
    blocker->SetActive(false);
}
