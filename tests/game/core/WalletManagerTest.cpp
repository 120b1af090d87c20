/*
 * Drives the wallet in a running session and compares the effects of a change: the record in
 * memory, the difference passed to the listeners, the save on disk and the analytics events. The
 * fixture's own listener collects the differences. Once the session has started, the fixture
 * clears the events and removes the save, so what a test finds there comes from its own calls.
 * Tests that make several changes repeat that clearing between them.
 */
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "LogCheck.h"
#include "SessionFixture.h"

using namespace engine;

namespace {

constexpr int kMax = std::numeric_limits<int>::max();

class WalletManagerTest : public SessionFixture {
protected:
    void SetUp() override {
        SessionFixture::SetUp();
        StartSession();
        // Added only after the session has started, so nothing from the start-up is in the list.
        WalletManager::OnWalletUpdated().Add([this](int d) { differences.push_back(d); });
        sdk->ClearEvents();
        RemoveSave();
    }
    std::vector<int> differences;
};

struct SpendCase {
    int money;
    int price;
    bool spent;
    int moneyAfter;
};

}  // namespace

TEST_F(WalletManagerTest, TrySpendMoney) {
    const std::vector<SpendCase> cases{
        {50, 50, true, 0},     // exactly what is held
        {50, 0, true, 50},     // a free purchase still counts
        {50, 51, false, 50},   // one short
        {50, 20, true, 30},
        {kMax, kMax, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.money << " - " << c.price);
        // Setting the money directly raises and saves nothing, so it can prepare a case; the two
        // lines after it remove what the case before left behind.
        WalletManager::SetPlayerMoney(c.money);
        differences.clear();
        RemoveSave();
        EXPECT_EQ(WalletManager::TrySpendMoney(c.price), c.spent);
        EXPECT_EQ(WalletManager::PlayerMoney(), c.moneyAfter);
        EXPECT_EQ(SaveOnDisk(), c.spent);
        // A purchase raises its price as a negative difference. The free one must raise a single
        // 0, which is not the same as the empty list of a refused purchase.
        EXPECT_EQ(differences, c.spent ? std::vector<int>{-c.price} : std::vector<int>{});
        if (c.spent) {
            EXPECT_EQ(ReadSave()->PlayerMoney(), c.moneyAfter);
        }
    }
}

TEST_F(WalletManagerTest, EarnMoneyCountsTheSaleAndSavesAfterTheListeners) {
    // Empty optionals tell a listener that never ran from one that saw 0.
    std::optional<int> seenMoney, seenEarned, seenSales;
    // This listener runs inside EarnMoney and must find the money, the total and the sales count
    // already changed.
    WalletManager::OnWalletUpdated().Add([&](int) {
        seenMoney = WalletManager::PlayerMoney();
        seenEarned = WalletManager::TotalMoneyEarned();
        seenSales = GameManager::SaveData().PlayerTotalJuiceSellAnalytics();
        // A listener's change is in the save written after it.
        GameManager::SaveData().BuyerSpawningData().SetSpawningCapUpgradeLevel(3);
    });
    WalletManager::EarnMoney(25);
    EXPECT_EQ(differences, std::vector<int>{25});
    EXPECT_EQ(seenMoney, 25);
    EXPECT_EQ(seenEarned, 25);
    EXPECT_EQ(seenSales, 1);
    EXPECT_TRUE(sdk->events().empty());  // the first sale sends nothing
    auto disk = ReadSave();
    EXPECT_EQ(disk->PlayerMoney(), 25);
    EXPECT_EQ(disk->TotalMoneyEarned(), 25);
    EXPECT_EQ(disk->PlayerTotalJuiceSellAnalytics(), 1);
    EXPECT_EQ(disk->BuyerSpawningData().SpawningCapUpgradeLevel(), 3);

    RemoveSave();
    // A sale for 0 is still a sale: the count goes from 1 to 2, a difference of 0 is raised and
    // the removed save is written again.
    WalletManager::EarnMoney(0);
    EXPECT_EQ(differences, (std::vector<int>{25, 0}));
    EXPECT_EQ(GameManager::SaveData().PlayerTotalJuiceSellAnalytics(), 2);
    EXPECT_TRUE(SaveOnDisk());
}

// A throwing listener is logged and the change goes on: the later listeners hear of it and the save is
// written, so nothing the player earned or spent is lost to one broken screen.
TEST_F(WalletManagerTest, AListenerThatThrowsIsLoggedAndTheOthersAndTheSaveStillFollow) {
    // Two errors are expected, one from the earning and one from the spending below.
    testing_support::ExpectLogError("std::runtime_error: broken listener", 2);
    differences.clear();
    // Clearing also drops the fixture's listener, which is then added back behind the throwing
    // one; in front of it, it would prove nothing.
    WalletManager::OnWalletUpdated().Clear();
    WalletManager::OnWalletUpdated().Add([](int) { throw std::runtime_error("broken listener"); });
    WalletManager::OnWalletUpdated().Add([this](int d) { differences.push_back(d); });

    WalletManager::EarnMoney(30);
    EXPECT_EQ(differences, std::vector<int>{30});
    ASSERT_TRUE(SaveOnDisk());
    EXPECT_EQ(ReadSave()->PlayerMoney(), 30);

    RemoveSave();
    EXPECT_TRUE(WalletManager::TrySpendMoney(10));
    EXPECT_EQ(differences, (std::vector<int>{30, -10}));
    ASSERT_TRUE(SaveOnDisk());
    EXPECT_EQ(ReadSave()->PlayerMoney(), 20);
}

TEST_F(WalletManagerTest, EveryFiveHundredthSaleSendsTheSalesCount) {
    struct Case {
        int salesBefore;
        std::optional<std::string> count;
    };
    // The count after the sale decides: 499 becomes 500 and sends, while 498 becomes 499 and 500
    // becomes 501, and both stay silent.
    const std::vector<Case> cases{{498, std::nullopt}, {499, "500"}, {500, std::nullopt}, {999, "1000"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.salesBefore);
        GameManager::SaveData().SetPlayerTotalJuiceSellAnalytics(c.salesBefore);
        sdk->ClearEvents();
        WalletManager::EarnMoney(1);
        auto events = sdk->events();
        if (!c.count) {
            EXPECT_TRUE(events.empty());
            continue;
        }
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].name, "economy_juices_sold");
        EXPECT_EQ(events[0].parameters,
                  (std::vector<AnalyticsParameter>{{"juice_total_count", *c.count}}));
    }
}

TEST_F(WalletManagerTest, SettingTheMoneyDirectlyRaisesAndSavesNothing) {
    WalletManager::SetPlayerMoney(40);
    WalletManager::SetTotalMoneyEarned(90);
    EXPECT_EQ(GameManager::PlayerMoney(), 40);
    EXPECT_EQ(WalletManager::TotalMoneyEarned(), 90);
    EXPECT_TRUE(differences.empty());
    EXPECT_FALSE(SaveOnDisk());
}

TEST_F(WalletManagerTest, SumsStopAtTheIntRangeInsteadOfOverflowing) {
    IGameSaveData& save = GameManager::SaveData();
    // The money has room for 5 more and the total for 1, so earning 10 fills both, and the
    // listeners hear 5 instead of 10. The sales count is already at its limit and stays there.
    save.SetPlayerMoney(kMax - 5);
    save.SetTotalMoneyEarned(kMax - 1);
    save.SetPlayerTotalJuiceSellAnalytics(kMax);
    WalletManager::EarnMoney(10);
    EXPECT_EQ(save.PlayerMoney(), kMax);  // never wrapped to a negative amount
    EXPECT_EQ(save.TotalMoneyEarned(), kMax);
    EXPECT_EQ(save.PlayerTotalJuiceSellAnalytics(), kMax);
    EXPECT_EQ(differences, std::vector<int>{5});  // the change actually made
    EXPECT_TRUE(sdk->events().empty());

    // With no room left the change is 0, yet the listeners are still told.
    WalletManager::EarnMoney(kMax);
    EXPECT_EQ(save.PlayerMoney(), kMax);
    EXPECT_EQ(differences, (std::vector<int>{5, 0}));
    EXPECT_TRUE(WalletManager::TrySpendMoney(kMax));
    EXPECT_EQ(save.PlayerMoney(), 0);
}
