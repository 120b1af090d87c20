#include "UI/CashierUpgradeUI.h"

#include "Game/SavingManager.h"
#include "Game/WalletManager.h"
#include "Utils/TextFormat.h"

void CashierUpgradeUI::Awake() {
    upgradeScreenObj->SetActive(false);
    AddListeners();
}

void CashierUpgradeUI::OnDestroy() { RemoveListeners(); }

void CashierUpgradeUI::AddListeners() {
    WalletManager::OnWalletUpdated().Add(this, &CashierUpgradeUI::HandleWalletUpdated);
    cashier->OnUpgradeScreenCalled.Add(this, &CashierUpgradeUI::HandleUpgradeScreenCalled);
    cashier->OnUpgradeScreenDismissed.Add(this, &CashierUpgradeUI::HandleUpgradeScreenDismissed);
    paymentProcessUpgrade->OnPurchaseButtonClicked.Add(this, &CashierUpgradeUI::HandlePaymentProcessUpgradeButtonClicked);
}

// The cashier and the row may go first when the scene is torn down.
void CashierUpgradeUI::RemoveListeners() {
    WalletManager::OnWalletUpdated().Remove(this, &CashierUpgradeUI::HandleWalletUpdated);
    if (CashierLogic* c = cashier.get()) {
        c->OnUpgradeScreenCalled.Remove(this, &CashierUpgradeUI::HandleUpgradeScreenCalled);
        c->OnUpgradeScreenDismissed.Remove(this, &CashierUpgradeUI::HandleUpgradeScreenDismissed);
    }
    if (UpgradeSectionUI* row = paymentProcessUpgrade.get())
        row->OnPurchaseButtonClicked.Remove(this, &CashierUpgradeUI::HandlePaymentProcessUpgradeButtonClicked);
}

// The argument is ignored: the screen serves the cashier it was given.
void CashierUpgradeUI::HandleUpgradeScreenCalled(CashierLogic&) {
    upgradeScreenObj->SetActive(true);
    SyncUpgradeScreen();
    UpgradeScreenOpenFeedbacks.Invoke();
}

void CashierUpgradeUI::HandleUpgradeScreenDismissed(CashierLogic&) { upgradeScreenObj->SetActive(false); }

void CashierUpgradeUI::SyncUpgradeScreen() {
    SyncPaymentProcessTimeUpgrade(*cashier);
    noUpgradesAvailableText->gameObject().SetActive(!cashier->IsNextPaymentProcessTimeUpgradeAvailable());
}

void CashierUpgradeUI::SyncPaymentProcessTimeUpgrade(CashierLogic& c) {
    cooldownText->SetText(TextFormat::Seconds(c.PaymentProcessTime()));
    if (!c.IsNextPaymentProcessTimeUpgradeAvailable()) {
        paymentProcessUpgrade->gameObject().SetActive(false);
        return;
    }
    paymentProcessUpgrade->gameObject().SetActive(true);
    paymentProcessUpgrade->SetPurchaseAvailableState(WalletManager::PlayerMoney() >= c.NextUpgradePaymentProcessTimePrice());
    paymentProcessUpgrade->SetButtonText(TextFormat::Integer(c.NextUpgradePaymentProcessTimePrice()));
    paymentProcessUpgrade->SetCurrentUpgradeText(TextFormat::Seconds(c.PaymentProcessTime()));
    paymentProcessUpgrade->SetNextUpgradeText(TextFormat::Seconds(c.NextUpgradePaymentProcessTime()));
}

void CashierUpgradeUI::HandlePaymentProcessUpgradeButtonClicked() {
    if (!cashier->IsNextPaymentProcessTimeUpgradeAvailable()) return;
    // The wallet saves, raises its event (re-syncing this screen with the old level) and only then
    // returns; a refusal changes nothing.
    if (!WalletManager::TrySpendMoney(cashier->NextUpgradePaymentProcessTimePrice())) return;
    cashier->UpgradePaymentProcessTime();
    // The wallet's save came before the new level: save again so that the money paid and the level
    // bought reach the file together.
    SavingManager::Save();
    SyncUpgradeScreen();
}

void CashierUpgradeUI::HandleWalletUpdated(int) {
    if (upgradeScreenObj->activeInHierarchy()) SyncUpgradeScreen();
}
