/*
 * The wallet event serves only as a signal: its handler rereads the balance through GameManager,
 * writes it to the text and then plays the feedback.
 */
#include "UI/MoneyUI.h"

#include "Game/GameManager.h"
#include "Game/WalletManager.h"
#include "Utils/TextFormat.h"

void MoneyUI::Awake() {
    // The loaded amount, without the feedback: nothing has changed yet.
    money = GameManager::PlayerMoney();
    ShowMoney();
    AddListeners();
}

void MoneyUI::OnDestroy() { RemoveListeners(); }

void MoneyUI::AddListeners() { WalletManager::OnWalletUpdated().Add(this, &MoneyUI::HandleWalletUpdated); }
// The wallet's event is static and outlives this component, so the handler has to come off on
// destruction.
void MoneyUI::RemoveListeners() { WalletManager::OnWalletUpdated().Remove(this, &MoneyUI::HandleWalletUpdated); }

void MoneyUI::HandleWalletUpdated(int price) { ProcessMoney(price); }

void MoneyUI::ProcessMoney(int) {
    money = GameManager::PlayerMoney();
    ShowMoney();
    MoneyUpdateFeedbacks.Invoke();
}

void MoneyUI::ShowMoney() { SetText(TextFormat::Integer(money)); }
void MoneyUI::SetText(const std::string& text) { moneyText->SetText(text); }
