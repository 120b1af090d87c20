/*
 * Changes the money in the latest session's save data, which holds all the amounts; the class
 * keeps none itself. Spending and earning both update the tree first, then tell listeners, then
 * save, so a listener already reads the new balance.
 */
#include "Game/WalletManager.h"

#include "Game/GameManager.h"
#include "Game/SavingManager.h"
#include "Misc/SaturatingMath.h"
#include "Services/ServicesManager.h"

int WalletManager::PlayerMoney() { return GameManager::SaveData().PlayerMoney(); }
void WalletManager::SetPlayerMoney(int value) { GameManager::SaveData().SetPlayerMoney(value); }
int WalletManager::TotalMoneyEarned() { return GameManager::SaveData().TotalMoneyEarned(); }
void WalletManager::SetTotalMoneyEarned(int value) { GameManager::SaveData().SetTotalMoneyEarned(value); }

// One event for the whole program, built at first use and not replaced when a new session starts.
engine::Event<int>& WalletManager::OnWalletUpdated() {
    static engine::Event<int> event;
    return event;
}

bool WalletManager::TrySpendMoney(int value) {
    IGameSaveData& save = GameManager::SaveData();
    const int money = save.PlayerMoney();
    if (money < value) return false;
    save.SetPlayerMoney(SaturatingMath::Subtract(money, value));
    // With 100 held and 30 spent, listeners get -30.
    OnWalletUpdated().Raise(SaturatingMath::Subtract(save.PlayerMoney(), money));
    SavingManager::Save();
    return true;
}

void WalletManager::EarnMoney(int value) {
    IGameSaveData& save = GameManager::SaveData();
    const int money = PlayerMoney();
    SetPlayerMoney(SaturatingMath::Add(money, value));
    save.SetPlayerTotalJuiceSellAnalytics(SaturatingMath::Add(save.PlayerTotalJuiceSellAnalytics(), 1));
    // Checked after the count is raised, so it fires at sales 500, 1000 and so on.
    if (save.PlayerTotalJuiceSellAnalytics() % JUICES_SOLD_EVENT_STEP == 0)
        ServicesManager::Analytics().EventSendJuicesSold(save.PlayerTotalJuiceSellAnalytics());
    // Adds the full price, even when the held money stopped at the int limit.
    SetTotalMoneyEarned(SaturatingMath::Add(TotalMoneyEarned(), value));
    // The change actually made, which is `value` unless the money stopped at the int range.
    OnWalletUpdated().Raise(SaturatingMath::Subtract(PlayerMoney(), money));
    SavingManager::Save();
}
