/*
 * Carries an area from locked to bought: Awake finds the save record, wallet changes and the
 * dependency's unlock decide whether the bar may fill, and a full bar triggers the payment. Money
 * and dependency reach the bar separately, through SetCanFill and SetIsUnlocked. The record's flag
 * ends the process: once it is set, the money and fill handlers return at once.
 */
#include "Constructions/UnlockArea.h"

#include <memory>

#include "Constructions/AreaData.h"
#include "Constructions/BlockerUnlockArea.h"
#include "Constructions/ConstructionUnlockArea.h"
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

template <class Kind>
void UnlockArea<Kind>::Awake() {
    InitializeAreaSave();
    if (HasUnlockedArea()) {
        Self().ShowUnlocked();
        return;  // an unlocked area listens to nothing
    }
    CheckFillRequirement();
    AddListeners();
}

template <class Kind>
void UnlockArea<Kind>::Start() {
    // Left to Start because an area's HasUnlockedArea reads false until its own Awake has found
    // its record.
    CheckDependentUnlockArea();
}

template <class Kind>
void UnlockArea<Kind>::OnDestroy() {
    RemoveListeners();
}

template <class Kind>
void UnlockArea<Kind>::InitializeAreaSave() {
    auto& areas = GameManager::SaveData().AllAreasData().AreasData();
    areaData = areas.Find(areaId);
    // The kind picks the first flag, so a new record may already be unlocked, and Awake then goes
    // straight to ShowUnlocked.
    if (!areaData) areaData = &areas.Add(areaId, std::make_unique<AreaData>(Self().InitialFlag()));
}

template <class Kind>
void UnlockArea<Kind>::CheckFillRequirement() {
    if (HasUnlockedArea()) return;
    requirementAmountText->SetText(TextFormat::Integer(moneyRequirement));
    // The exact price is enough: with a requirement of 50, 50 money lets the bar fill and 49 does
    // not.
    areaFillBar->SetCanFill(WalletManager::PlayerMoney() >= moneyRequirement);
}

template <class Kind>
void UnlockArea<Kind>::AddListeners() {
    WalletManager::OnWalletUpdated().Add(this, &UnlockArea::HandleWalletUpdated);
    areaFillBar->OnMaxFill.Add(this, &UnlockArea::HandleMaxFill);
    if (ConstructionUnlockArea* dependency = dependentUnlockArea.get())
        dependency->OnUnlock.Add(this, &UnlockArea::HandleDependencyUnlock);
}

template <class Kind>
void UnlockArea<Kind>::RemoveListeners() {
    // Also runs for an area that was unlocked in Awake and never subscribed, so Remove must accept
    // a handler that was not added.
    WalletManager::OnWalletUpdated().Remove(this, &UnlockArea::HandleWalletUpdated);
    if (AreaFillBar* bar = areaFillBar.get()) bar->OnMaxFill.Remove(this, &UnlockArea::HandleMaxFill);
    if (ConstructionUnlockArea* dependency = dependentUnlockArea.get())
        dependency->OnUnlock.Remove(this, &UnlockArea::HandleDependencyUnlock);
}

template <class Kind>
void UnlockArea<Kind>::CheckDependentUnlockArea() {
    ConstructionUnlockArea* dependency = dependentUnlockArea.get();
    if (!dependency) {
        areaFillBar->SetIsUnlocked(true);  // the lock and money objects stay as the scene has them
        return;
    }
    areaFillBar->SetIsUnlocked(dependency->IsUnlocked());
    areaFillBar->SetMoneyObjActive(areaFillBar->IsUnlocked());
    areaFillBar->SetLockObjActive(!areaFillBar->IsUnlocked());
}

template <class Kind>
void UnlockArea<Kind>::HandleDependencyUnlock() {
    CheckDependentUnlockArea();
}

template <class Kind>
void UnlockArea<Kind>::HandleWalletUpdated(int) {
    CheckFillRequirement();
}

template <class Kind>
void UnlockArea<Kind>::HandleMaxFill() {
    // Keeps a second full-bar event from charging the price again.
    if (HasUnlockedArea()) return;
    // Every locked area, this one included, re-reads the lowered money inside this call.
    if (!WalletManager::TrySpendMoney(moneyRequirement)) {
        engine::Log::Warning(REQUIREMENTS_NOT_MET);
        return;
    }
    AreaUnlockFeedbacks.Invoke();
    Self().ShowPurchase();
    // Set only once the payment has succeeded; a refused payment leaves the area locked and its
    // record unchanged.
    SetHasUnlockedArea(true);
    // The wallet saved before the flag was set: save again so that the money and what it bought
    // reach the file together.
    SavingManager::Save();
    Self().AnnounceUnlock();
    ServicesManager::Analytics().EventSendAreaUnlocked(areaId);
}

// The member templates are defined in this source file, so each kind must be instantiated here; a
// new kind without such a line would fail to link.
template class UnlockArea<ConstructionUnlockArea>;
template class UnlockArea<BlockerUnlockArea>;
