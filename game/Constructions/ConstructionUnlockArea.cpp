#include "Constructions/ConstructionUnlockArea.h"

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

void ConstructionUnlockArea::Awake() {
    InitializeAreaSave();
    if (HasUnlockedArea()) {
        areaFillBar->gameObject().SetActive(false);
        unlockedAreaObj->SetActive(true);
        return;  // an unlocked area listens to nothing
    }
    CheckFillRequirement();
    AddListeners();
}

void ConstructionUnlockArea::Start() { CheckDependentUnlockArea(); }

void ConstructionUnlockArea::OnDestroy() { RemoveListeners(); }

void ConstructionUnlockArea::InitializeAreaSave() {
    auto& areas = GameManager::SaveData().AllAreasData().AreasData();
    areaData = areas.Find(areaId);
    if (!areaData) areaData = &areas.Add(areaId, std::make_unique<AreaData>(areaAlwaysActive));
}

void ConstructionUnlockArea::CheckFillRequirement() {
    if (HasUnlockedArea()) return;
    requirementAmountText->SetText(TextFormat::Integer(moneyRequirement));
    areaFillBar->SetCanFill(WalletManager::PlayerMoney() >= moneyRequirement);
}

void ConstructionUnlockArea::AddListeners() {
    WalletManager::OnWalletUpdated().Add(this, &ConstructionUnlockArea::HandleWalletUpdated);
    areaFillBar->OnMaxFill.Add(this, &ConstructionUnlockArea::HandleMaxFill);
    if (ConstructionUnlockArea* dependency = dependentUnlockArea.get())
        dependency->OnUnlock.Add(this, &ConstructionUnlockArea::HandleDependentAreaUnlock);
}

void ConstructionUnlockArea::RemoveListeners() {
    WalletManager::OnWalletUpdated().Remove(this, &ConstructionUnlockArea::HandleWalletUpdated);
    if (AreaFillBar* bar = areaFillBar.get()) bar->OnMaxFill.Remove(this, &ConstructionUnlockArea::HandleMaxFill);
    if (ConstructionUnlockArea* dependency = dependentUnlockArea.get())
        dependency->OnUnlock.Remove(this, &ConstructionUnlockArea::HandleDependentAreaUnlock);
}

void ConstructionUnlockArea::CheckDependentUnlockArea() {
    ConstructionUnlockArea* dependency = dependentUnlockArea.get();
    if (!dependency) {
        areaFillBar->SetIsUnlocked(true);  // the lock and money objects stay as the scene has them
        return;
    }
    areaFillBar->SetIsUnlocked(dependency->IsUnlocked());
    areaFillBar->SetMoneyObjActive(areaFillBar->IsUnlocked());
    areaFillBar->SetLockObjActive(!areaFillBar->IsUnlocked());
}

void ConstructionUnlockArea::HandleDependentAreaUnlock() { CheckDependentUnlockArea(); }

void ConstructionUnlockArea::HandleWalletUpdated(int) { CheckFillRequirement(); }

void ConstructionUnlockArea::HandleMaxFill() {
    if (HasUnlockedArea()) return;
    // Every locked area, this one included, re-reads the lowered money inside this call.
    if (!WalletManager::TrySpendMoney(moneyRequirement)) {
        engine::Log::Warning(REQUIREMENTS_NOT_MET);
        return;
    }
    AreaUnlockFeedbacks.Invoke();
    areaFillBar->gameObject().SetActive(false);
    unlockedAreaObj->SetActive(true);
    SetHasUnlockedArea(true);
    // The wallet saved before the flag was set: save again so that the money and what it bought
    // reach the file together.
    SavingManager::Save();
    if (!OnUnlock.Empty()) OnUnlock.Raise();  // dependent areas re-check here
    ServicesManager::Analytics().EventSendAreaUnlocked(areaId);
}
