/*
 * Runs a cashier through whole payments and checks the countdown, the sale, the events raised and
 * the upgrades. A test builds a cashier from a table of payment times, gives it buyers that
 * already hold a potion, requests the payment itself and then steps frames until the cashier is
 * free. Wallet, prices, upgrade level and analytics trigger live in static or saved state, so
 * amounts build up from sale to sale within a test.
 */
#include <gtest/gtest.h>

#include "Constructions/CashierData.h"
#include "EconomyFixture.h"
#include "Helpers/HelperManager.h"

using namespace economy_test;

namespace {

// Quarter-second frames against a payment time of 4 s: the countdown lands on 0 exactly.
constexpr float kQuarter = 0.25f;

class CashierLogicTest : public EconomyFixture {
protected:
    // The base must come first, because it starts the session whose save data takes the prices.
    // The mesh has to reach the buyers at x -3 to 3 and their route points 3 units above and
    // below. The two prices differ, so an amount in the wallet also tells which kind was sold.
    void SetUp() override {
        EconomyFixture::SetUp();
        BuildNav({0, 0}, {12, 8});
        auto& prices = GameManager::SaveData().GlobalPotionPriceData();
        prices.SetPurplePotionPrice(7);
        prices.SetOrangePotionPrice(11);
    }
    // Rows are upgrade levels, each a payment time in seconds and the price of reaching it: level
    // 0 takes 4 s, level 1 takes 2 s for 50, level 2 takes 1 s for 90.
    std::shared_ptr<CashierSettingsDatabase> table = CashierTable({{4.0f, 0}, {2.0f, 50}, {1.0f, 90}});
    // Frames until the cashier is free again, in seconds.
    float SecondsToComplete(CashierLogic& cashier, int maxFrames = 100) {
        // Gives 0 for a cashier that is already free. The frame limit ends the loop for one that
        // never gets free: 100 frames return 25 s, which fails the caller's comparison instead of
        // hanging the test.
        int frames = 0;
        while (cashier.IsProcessing() && frames < maxFrames) {
            Frames(1, kQuarter);
            ++frames;
        }
        return static_cast<float>(frames) * kQuarter;
    }
    const engine::FakeAnalyticsService::LoggedEvent* LastEvent(const std::string& name) const {
        // The result is a copy in a static, so the pointer outlives the call, but the next call
        // that finds a match overwrites what it points to.
        static engine::FakeAnalyticsService::LoggedEvent found;
        bool any = false;
        // No break on a match, so the latest event of that name wins.
        for (const auto& e : sdk->events())
            if (e.name == name) {
                found = e;
                any = true;
            }
        return any ? &found : nullptr;
    }
};

TEST_F(CashierLogicTest, OnePaymentAtATimeAndNoneForAMissingOrDestroyedBuyer) {
    auto c = MakeCashier(table);
    EXPECT_FALSE(c.marker->activeSelf()) << "hidden at creation";
    EXPECT_FALSE(c.cashier->TryRequestPayment(nullptr));
    BuyerAI& first = HoldingBuyer(EssenceType::Purple, c.cashier, {-3, 0});
    BuyerAI& second = HoldingBuyer(EssenceType::Orange, c.cashier, {3, 0});

    std::vector<BuyerAI*> started;
    c.cashier->OnPaymentStarted.Add([&](BuyerAI& b) { started.push_back(&b); });
    ASSERT_TRUE(c.cashier->TryRequestPayment(&first));
    EXPECT_FALSE(c.cashier->TryRequestPayment(&first)) << "busy with this very buyer";
    EXPECT_FALSE(c.cashier->TryRequestPayment(&second));
    EXPECT_EQ(started, std::vector<BuyerAI*>{&first});
    EXPECT_TRUE(c.marker->activeSelf());
    EXPECT_FLOAT_EQ(c.cashier->ProcessPurchaseTimer(), 4.0f);

    // 16 frames of 0.25 s.
    EXPECT_FLOAT_EQ(SecondsToComplete(*c.cashier), 4.0f);
    EXPECT_FALSE(c.marker->activeSelf());
    EXPECT_TRUE(c.cashier->TryRequestPayment(&second));

    // Taken before the destroy, since the plain reference must not be used afterwards; the Ref can
    // still be asked whether its target exists.
    Ref<BuyerAI> gone = &second;
    Destroy(second.gameObject());
    Frames(1, kQuarter);
    EXPECT_FALSE(c.cashier->IsProcessing()) << "a buyer that is gone no longer keeps the cashier busy";
    EXPECT_TRUE(c.marker->activeSelf()) << "left shown; the next payment shows it afresh";
    // The 7 is the first buyer's purple sale; a sale to the second would have made it 18.
    EXPECT_EQ(WalletManager::PlayerMoney(), 7) << "no sale for the vanished buyer";
    EXPECT_FALSE(gone);
}

// One course of the player's stay at the counter, with the seconds from the start of the payment
// to its end.
struct SpeedCase {
    const char* label;
    bool counterSet;
    bool playerInside;
    float leaveAfter;  // seconds after the start; < 0 stays
    float expected;
};

TEST_F(CashierLogicTest, ThePlayerAtTheCounterRunsTheCountdownAtTwiceTheRate) {
    // In the third case 1 s at double rate uses up 2 of the 4 s, and the other 2 s run at the
    // normal rate: 1 + 2 = 3.
    const SpeedCase cases[] = {
        {"alone", true, false, -1, 4.0f},
        {"player the whole time, already there before the start", true, true, -1, 2.0f},
        {"player leaves after 1 s", true, true, 1.0f, 3.0f},
        {"no counter trigger set", false, true, -1, 4.0f},
    };
    for (const SpeedCase& c : cases) {
        SCOPED_TRACE(c.label);
        // Clears the cashier of the previous case; the first pass finds none.
        for (CashierLogic* old : FindObjectsOfType<CashierLogic>()) DestroyImmediate(&old->gameObject());
        auto cashier = MakeCashier(table, c.counterSet, {0, -20});
        BuyerAI& buyer = HoldingBuyer(EssenceType::Purple, cashier.cashier, {0, 0});
        // The counter zone is centred on the cashier at y -20, so y 10 is well outside it.
        GameObject& player = Walker("Player", {0, c.playerInside ? -20.0f : 10.0f});
        // Lets the zone notice a player who is already inside before the payment starts.
        Frames(2);
        ASSERT_TRUE(cashier.cashier->TryRequestPayment(&buyer));
        float elapsed = 0;
        if (c.leaveAfter >= 0) {
            Run(c.leaveAfter, kQuarter);
            MoveTo(player, {0, 10});
            elapsed = c.leaveAfter;
        }
        // SecondsToComplete counts only from this point, so the time already run is added.
        EXPECT_FLOAT_EQ(elapsed + SecondsToComplete(*cashier.cashier), c.expected);
        DestroyImmediate(&player);
        DestroyImmediate(&buyer.gameObject());
    }
}

TEST_F(CashierLogicTest, TheSaleEarnsTheKindsGlobalPriceAtCompletionThenTellsTheBuyerAndTheTutorial) {
    auto c = MakeCashier(table);
    BuyerAI& orange = HoldingBuyer(EssenceType::Orange, c.cashier, {-3, 0});
    BuyerAI& purple = HoldingBuyer(EssenceType::Purple, c.cashier, {3, 0});
    // Index 3 is the one step from which a cashier update moves the tutorial on, here to 4.
    GameManager::SaveData().SetHelperIndex(3);

    // All three listeners write to one list, so the comparison below checks their order as well as
    // their values.
    std::vector<std::string> order;
    WalletManager::OnWalletUpdated().Add([&](int d) { order.push_back("wallet " + std::to_string(d)); });
    c.cashier->OnPaymentCompleted.Add([&](BuyerAI& b) {
        order.push_back(&b == &orange ? "completed orange" : "completed purple");
        EXPECT_FALSE(c.cashier->IsProcessing()) << "free before the event";
        EXPECT_TRUE(c.marker->activeSelf()) << "hidden only after the event";
    });
    HelperManager::OnHelpersUpdated().Add(
        [&] { order.push_back("tutorial " + std::to_string(GameManager::SaveData().HelperIndex())); });

    ASSERT_TRUE(c.cashier->TryRequestPayment(&orange));
    EXPECT_EQ(c.icon->sprite(), SpriteRegistry::Get("potion_orange"));
    Run(2.0f, kQuarter);
    // The first half ran at price 11; the 13 in the wallet shows that the price is read on
    // completion, not at the start.
    GameManager::SaveData().GlobalPotionPriceData().SetOrangePotionPrice(13);  // an upgrade during the payment counts
    Run(2.0f, kQuarter);
    EXPECT_EQ(order, (std::vector<std::string>{"wallet 13", "completed orange", "tutorial 4"}));
    EXPECT_FLOAT_EQ(c.fill->fillAmount(), 1.0f) << "set on the completing frame too";
    EXPECT_EQ(WalletManager::PlayerMoney(), 13);
    EXPECT_EQ(GameManager::SaveData().PlayerTotalJuiceSellAnalytics(), 1);
    EXPECT_FALSE(c.marker->activeSelf());
    EXPECT_TRUE(c.cashier->TryRequestPayment(&purple));
    EXPECT_EQ(c.icon->sprite(), SpriteRegistry::Get("potion_purple"));
}

TEST_F(CashierLogicTest, APaymentTimeUpgradeKeepsTheCountdownAndTheFillFollowsTheNewTime) {
    auto c = MakeCashier(table);
    BuyerAI& purple = HoldingBuyer(EssenceType::Purple, c.cashier, {0, 0});
    ASSERT_TRUE(c.cashier->TryRequestPayment(&purple));
    Run(1.0f, kQuarter);
    // The fill is 1 minus the time left over the full time: 1 - 3 / 4.
    EXPECT_FLOAT_EQ(c.fill->fillAmount(), 0.25f);
    c.cashier->UpgradePaymentProcessTime();  // 4 s -> 2 s
    EXPECT_FLOAT_EQ(c.cashier->ProcessPurchaseTimer(), 3.0f) << "the running countdown is kept";
    Frames(1, kQuarter);
    EXPECT_FLOAT_EQ(c.fill->fillAmount(), 0.0f) << "1 - 2.75 / 2, held at empty";
    EXPECT_FLOAT_EQ(SecondsToComplete(*c.cashier), 2.75f);
    // Only the sale shows in the wallet: the upgrade call itself does not charge the row's 50.
    EXPECT_EQ(WalletManager::PlayerMoney(), 7);
}

TEST_F(CashierLogicTest, TheEarningsEventComesWhenEarningsReachTheTriggerWhichThenRisesByTenPrices) {
    // A payment lasts exactly one quarter-second frame, so each sale needs a single step.
    auto c = MakeCashier(CashierTable({{0.25f, 0}}));
    BuyerAI& buyer = HoldingBuyer(EssenceType::Purple, c.cashier, {0, 0});
    // A failed ASSERT leaves only this lambda; the test goes on with the failure recorded.
    auto sale = [&] {
        ASSERT_TRUE(c.cashier->TryRequestPayment(&buyer));
        Frames(1, kQuarter);
        ASSERT_FALSE(c.cashier->IsProcessing());
    };
    auto events = [&] { return static_cast<int>(EventsStartingWith("total_money_earned").size()); };

    sale();  // a new save: trigger 0
    // Fatal on a mismatch, because the pointer fetched next is used without a null check.
    ASSERT_EQ(events(), 1);
    const auto* e = LastEvent("total_money_earned");
    EXPECT_EQ(e->parameters[0], (engine::AnalyticsParameter{"money_value", "7"}));
    EXPECT_EQ(e->parameters[1], (engine::AnalyticsParameter{"essence_type", "Purple"}));
    EXPECT_EQ(GameManager::SaveData().MoneyAnalyticsTrigger(), 70);
    // Nine more sales bring the earnings from 7 to 70. Reaching the trigger exactly is enough, and
    // it rises from 70 by 10 * 7.
    for (int i = 2; i <= 10; ++i) sale();
    EXPECT_EQ(events(), 2) << "the tenth sale reaches 70";
    EXPECT_EQ(GameManager::SaveData().MoneyAnalyticsTrigger(), 140);

    // A trigger far below the earnings: every sale sends until it has passed them.
    GameManager::SaveData().SetMoneyAnalyticsTrigger(0);  // earnings 70
    sale();                                               // 77 >= 0 -> 70
    sale();                                               // 84 >= 70 -> 140
    sale();                                               // 91 < 140
    EXPECT_EQ(events(), 4);
    EXPECT_EQ(GameManager::SaveData().MoneyAnalyticsTrigger(), 140);
}

// An orange sale by a player who has spent some of the earnings: the event carries the lifetime
// earnings, not the money in hand, and the kind sold, and the trigger rises by ten of that kind's prices.
TEST_F(CashierLogicTest, TheEarningsEventCarriesTheEarningsAndTheKindSoldAndRisesByThatKindsPrice) {
    auto c = MakeCashier(CashierTable({{0.25f, 0}}));
    BuyerAI& buyer = HoldingBuyer(EssenceType::Orange, c.cashier, {0, 0});
    WalletManager::SetTotalMoneyEarned(50);
    WalletManager::SetPlayerMoney(20);  // 30 spent
    // The trigger lies between the money in hand after the sale, 20 + 11 = 31, and the lifetime
    // earnings, 50 + 11 = 61, so the event is sent only if the earnings are compared.
    GameManager::SaveData().SetMoneyAnalyticsTrigger(40);

    ASSERT_TRUE(c.cashier->TryRequestPayment(&buyer));
    Frames(1, kQuarter);
    ASSERT_FALSE(c.cashier->IsProcessing());

    EXPECT_EQ(WalletManager::PlayerMoney(), 31);
    const auto* e = LastEvent("total_money_earned");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->parameters[0], (engine::AnalyticsParameter{"money_value", "61"}));
    EXPECT_EQ(e->parameters[1], (engine::AnalyticsParameter{"essence_type", "Orange"}));
    EXPECT_EQ(GameManager::SaveData().MoneyAnalyticsTrigger(), 40 + 10 * 11);
}

TEST_F(CashierLogicTest, TheUpgradeAreaSpeaksForThePlayerOnlyAndNotAtAllWithoutACounterTrigger) {
    for (bool counter : {true, false}) {
        SCOPED_TRACE(counter ? "with counter" : "without counter");
        for (CashierLogic* old : FindObjectsOfType<CashierLogic>()) DestroyImmediate(&old->gameObject());
        auto c = MakeCashier(table, counter, {0, -20});
        std::vector<std::string> screen;
        c.cashier->OnUpgradeScreenCalled.Add([&](CashierLogic&) { screen.push_back("called"); });
        c.cashier->OnUpgradeScreenDismissed.Add([&](CashierLogic&) { screen.push_back("dismissed"); });
        // Stands in the upgrade zone, 5 units right of the cashier, but carries no PlayerMovement.
        // A call for it would show up as an extra entry in the list.
        GameObject& crate = Walker("Crate", {5, -20}, false);
        GameObject& player = Walker("Player", {5, -20});
        Frames(2);
        MoveTo(crate, {5, 10});
        MoveTo(player, {5, 10});
        Frames(2);
        EXPECT_EQ(screen, counter ? (std::vector<std::string>{"called", "dismissed"}) : std::vector<std::string>{});
        DestroyImmediate(&crate);
        DestroyImmediate(&player);
    }
}

TEST_F(CashierLogicTest, UpgradeValuesComeFromTheNextRowAndASavedLevelPastTheEndReadsTheLast) {
    auto c = MakeCashier(table);
    EXPECT_TRUE(c.cashier->IsNextPaymentProcessTimeUpgradeAvailable());
    EXPECT_FLOAT_EQ(c.cashier->NextUpgradePaymentProcessTime(), 2.0f);
    EXPECT_EQ(c.cashier->NextUpgradePaymentProcessTimePrice(), 50);
    c.cashier->UpgradePaymentProcessTime();
    c.cashier->UpgradePaymentProcessTime();
    EXPECT_FALSE(c.cashier->IsNextPaymentProcessTimeUpgradeAvailable());
    EXPECT_FLOAT_EQ(c.cashier->PaymentProcessTime(), 1.0f);

    // Opened after the upgrades, so it holds only what the reads below log.
    testing_support::LogCapture log;
    // The table ends at level 2. Reading level 6 gives the last row and leaves the saved level as
    // it is.
    GameManager::SaveData().CashierData().SetPaymentProcessTimeUpgradeLevel(6);
    EXPECT_FLOAT_EQ(c.cashier->PaymentProcessTime(), 1.0f);
    EXPECT_FLOAT_EQ(c.cashier->PaymentProcessTime(), 1.0f);
    EXPECT_EQ(GameManager::SaveData().CashierData().PaymentProcessTimeUpgradeLevel(), 6);
    // Two reads, one warning. The search text contains the table field's name, so it has to follow
    // that field's spelling.
    int warnings = 0;
    for (const auto& line : log.lines())
        warnings += line.find("past the end of PaymentProcesssTimeUpgrades") != std::string::npos;
    EXPECT_EQ(warnings, 1);
}

}  // namespace
