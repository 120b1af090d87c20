/*
 * Forwards the row's button clicks to the listeners of OnPurchaseButtonClicked and displays
 * ready-made texts and a colour; it reads neither prices nor the wallet, so the listening screen
 * does the formatting and the selling.
 */
#include "UI/UpgradeSectionUI.h"

void UpgradeSectionUI::Awake() { purchaseButton->onClick.Add(this, &UpgradeSectionUI::HandlePurchaseButtonClicked); }

// A button that outlives the row must not call into it.
void UpgradeSectionUI::OnDestroy() {
    if (purchaseButton) purchaseButton->onClick.Remove(this, &UpgradeSectionUI::HandlePurchaseButtonClicked);
}

void UpgradeSectionUI::SetPurchaseAvailableState(bool isPurchaseAvailable) {
    purchaseButtonImage->SetColor(isPurchaseAvailable ? availablePurchaseColor : unavailablePurchaseColor);
}

void UpgradeSectionUI::SetButtonText(const std::string& text) { buttonText->SetText(text); }
void UpgradeSectionUI::SetCurrentUpgradeText(const std::string& text) { currentUpgradeText->SetText(text); }
void UpgradeSectionUI::SetNextUpgradeText(const std::string& text) { nextUpgradeText->SetText(text); }

void UpgradeSectionUI::HandlePurchaseButtonClicked() {
    // With no listener attached, a click does nothing.
    if (!OnPurchaseButtonClicked.Empty()) OnPurchaseButtonClicked.Raise();
}
