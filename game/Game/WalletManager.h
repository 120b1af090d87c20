#pragma once
#include "Game/OnWalletUpdatedHandler.h"
#include "engine/core/Event.h"

// The player's money, over the session's save data. Every change raises OnWalletUpdated with the
// signed difference and then writes the save. Sums stop at the int range instead of overflowing, so
// a sale can never turn the money negative.
class WalletManager {
public:
    WalletManager() = delete;

    // Plain access to the save data: no event, no save.
    static int PlayerMoney();
    static void SetPlayerMoney(int value);
    static int TotalMoneyEarned();
    static void SetTotalMoneyEarned(int value);

    // False, with nothing changed, when less than `value` is held.
    static bool TrySpendMoney(int value);
    // One completed sale of price `value`.
    static void EarnMoney(int value);

    static engine::Event<int>& OnWalletUpdated();

    static constexpr int JUICES_SOLD_EVENT_STEP = 500;
};
