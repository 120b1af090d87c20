/*
 * Drives one screen for several tents: a tent's call event selects it and fills the screen, a
 * dismissal hides the screen and clears the selection. Wallet changes refresh the screen while it
 * is active. The two purchase handlers check, pay, upgrade, save and refresh, in that order.
 * SyncUpgradeScreen dereferences the selected tent without a check, so it may run only while one
 * is selected.
 */
#include "UI/TentUpgradeUI.h"

#include "Game/SavingManager.h"
#include "Game/WalletManager.h"
#include "Utils/TextFormat.h"

void TentUpgradeUI::Awake() {
    upgradeScreenObj->SetActive(false);
    AddListeners();
}

void TentUpgradeUI::OnDestroy() { RemoveListeners(); }

void TentUpgradeUI::AddListeners() {
    WalletManager::OnWalletUpdated().Add(this, &TentUpgradeUI::HandleWalletUpdated);
    for (auto& tent : connectedTents) {
        tent->OnUpgradeScreenCalled.Add(this, &TentUpgradeUI::HandleUpgradeScreenCalled);
        tent->OnUpgradeScreenDismissed.Add(this, &TentUpgradeUI::HandleUpgradeScreenDismissed);
    }
    potionPriceUpgrade->OnPurchaseButtonClicked.Add(this, &TentUpgradeUI::HandlePotionPriceUpgradeButtonClicked);
    brewingTimeUpgrade->OnPurchaseButtonClicked.Add(this, &TentUpgradeUI::HandleBrewingTimeUpgradeButtonClicked);
}

// Tents and rows may go first when the scene is torn down.
void TentUpgradeUI::RemoveListeners() {
    WalletManager::OnWalletUpdated().Remove(this, &TentUpgradeUI::HandleWalletUpdated);
    for (auto& ref : connectedTents) {
        if (TentLogic* tent = ref.get()) {
            tent->OnUpgradeScreenCalled.Remove(this, &TentUpgradeUI::HandleUpgradeScreenCalled);
            tent->OnUpgradeScreenDismissed.Remove(this, &TentUpgradeUI::HandleUpgradeScreenDismissed);
        }
    }
    if (UpgradeSectionUI* row = potionPriceUpgrade.get())
        row->OnPurchaseButtonClicked.Remove(this, &TentUpgradeUI::HandlePotionPriceUpgradeButtonClicked);
    if (UpgradeSectionUI* row = brewingTimeUpgrade.get())
        row->OnPurchaseButtonClicked.Remove(this, &TentUpgradeUI::HandleBrewingTimeUpgradeButtonClicked);
}

void TentUpgradeUI::HandleUpgradeScreenCalled(TentLogic& tent) {
    upgradeScreenObj->SetActive(true);
    SetCurrentTent(&tent);
    // The tent has to be selected by now, since the sync reads it. A call from a second tent while
    // the screen is open switches the screen to that tent.
    SyncUpgradeScreen();
    UpgradeScreenOpenFeedbacks.Invoke();
}

// Any connected tent's dismissal closes the screen, also one that is not shown.
void TentUpgradeUI::HandleUpgradeScreenDismissed(TentLogic&) {
    // Hidden before the selection is cleared: a wallet change syncs an active screen, and that
    // sync needs a tent.
    upgradeScreenObj->SetActive(false);
    SetCurrentTent(nullptr);
}

void TentUpgradeUI::SetCurrentTent(TentLogic* tent) { currentSelectedTent = tent; }

void TentUpgradeUI::SyncUpgradeScreen() {
    TentLogic& tent = *currentSelectedTent;
    cauldronName->SetText(tent.CauldronName());
    potionName->SetText(tent.PotionName());
    cauldronIcon->SetSprite(tent.CauldronIcon());
    SyncPotionPriceUpgrade(tent);
    SyncBrewingTimeUpgrade(tent);
    // Both upgrades must be used up: with one left, its row is showing and this text stays hidden.
    noUpgradesAvailableText->gameObject().SetActive(!tent.IsNextBrewingTimeUpgradeAvailable() &&
                                                    !tent.IsNextPotionPriceUpgradeAvailable());
}

void TentUpgradeUI::SyncPotionPriceUpgrade(TentLogic& tent) {
    // Set before the early return, so a tent with no price upgrade left still shows what its
    // potion earns.
    moneyGeneratedText->SetText(TextFormat::Integer(tent.PotionPrice()));
    if (!tent.IsNextPotionPriceUpgradeAvailable()) {
        potionPriceUpgrade->gameObject().SetActive(false);
        return;
    }
    // Switched on explicitly, because the same row may have been hidden for another tent.
    potionPriceUpgrade->gameObject().SetActive(true);
    // Having exactly the price is enough: with a price of 50, a balance of 50 gives the available
    // colour and 49 the unavailable one.
    potionPriceUpgrade->SetPurchaseAvailableState(WalletManager::PlayerMoney() >= tent.NextUpgradePotionPricesPrice());
    potionPriceUpgrade->SetButtonText(TextFormat::Integer(tent.NextUpgradePotionPricesPrice()));
    potionPriceUpgrade->SetCurrentUpgradeText(TextFormat::Integer(tent.PotionPrice()));
    potionPriceUpgrade->SetNextUpgradeText(TextFormat::Integer(tent.NextUpgradePotionPrice()));
}

void TentUpgradeUI::SyncBrewingTimeUpgrade(TentLogic& tent) {
    cooldownText->SetText(TextFormat::Seconds(tent.BrewingTime()));
    if (!tent.IsNextBrewingTimeUpgradeAvailable()) {
        brewingTimeUpgrade->gameObject().SetActive(false);
        return;
    }
    brewingTimeUpgrade->gameObject().SetActive(true);
    brewingTimeUpgrade->SetPurchaseAvailableState(WalletManager::PlayerMoney() >= tent.NextUpgradeBrewingTimePrice());
    brewingTimeUpgrade->SetButtonText(TextFormat::Integer(tent.NextUpgradeBrewingTimePrice()));
    brewingTimeUpgrade->SetCurrentUpgradeText(TextFormat::Seconds(tent.BrewingTime()));
    brewingTimeUpgrade->SetNextUpgradeText(TextFormat::Seconds(tent.NextUpgradeBrewingTime()));
}

// The wallet saves, raises its event (re-syncing this screen with the old level) and only then
// returns; a refusal changes nothing. The wallet's save came before the new level, so the purchase
// saves once more: the money paid and the level bought reach the file together.
void TentUpgradeUI::HandlePotionPriceUpgradeButtonClicked() {
    TentLogic* tent = currentSelectedTent.get();
    // The button's colour does not block clicks, so selection and availability are tested here and
    // the wallet decides whether the money suffices.
    if (!tent || !tent->IsNextPotionPriceUpgradeAvailable()) return;
    if (!WalletManager::TrySpendMoney(tent->NextUpgradePotionPricesPrice())) return;
    tent->UpgradePotionPrice();
    SavingManager::Save();
    SyncUpgradeScreen();
}

void TentUpgradeUI::HandleBrewingTimeUpgradeButtonClicked() {
    TentLogic* tent = currentSelectedTent.get();
    if (!tent || !tent->IsNextBrewingTimeUpgradeAvailable()) return;
    if (!WalletManager::TrySpendMoney(tent->NextUpgradeBrewingTimePrice())) return;
    // Reached only after payment, so a refused purchase leaves the brewing time as it was.
    tent->UpgradeBrewingTime();
    SavingManager::Save();
    SyncUpgradeScreen();
}

// The difference is ignored because the sync reads the balance itself. The active test also keeps
// a closed screen, which has no tent, from being synced.
void TentUpgradeUI::HandleWalletUpdated(int) {
    if (upgradeScreenObj->activeInHierarchy()) SyncUpgradeScreen();
}
