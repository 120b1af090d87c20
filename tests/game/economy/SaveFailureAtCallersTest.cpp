// A sale and an unlock whose saves cannot be written: the change completes in memory, play goes on,
// and the next save that works takes all of it to the file.
#include <gtest/gtest.h>

#include <cerrno>

#include "Constructions/ConstructionUnlockArea.h"
#include "LogCheck.h"
#include "EconomyFixture.h"

using namespace economy_test;

namespace {

// Saves fail with ENOSPC from SetUp on, until a test sets the writer's error to 0. The purple
// price is fixed at 7 so that the sums in the wallet and in the file can be traced.
class SaveFailureAtCallers : public EconomyFixture {
protected:
    void SetUp() override {
        EconomyFixture::SetUp();
        BuildNav({0, 0}, {12, 8});
        GameManager::SaveData().GlobalPotionPriceData().SetPurplePotionPrice(7);
        disk = &InjectSaveFailures();
        disk->error = ENOSPC;
    }
    FailingSaveFileWriter* disk = nullptr;
};

TEST_F(SaveFailureAtCallers, ASaleIsPaidTheBuyerLeavesAndTheCashierTakesTheNext) {
    testing_support::ExpectLogError("Progress cannot be saved", 1);
    auto c = MakeCashier(CashierTable({{1.0f, 0}}));
    BuyerAI& first = HoldingBuyer(EssenceType::Purple, c.cashier, {-3, 0});
    BuyerAI& second = HoldingBuyer(EssenceType::Purple, c.cashier, {3, 0});
    std::vector<BuyerAI*> paid;
    c.cashier->OnPaymentCompleted.Add([&](BuyerAI& b) { paid.push_back(&b); });
    ASSERT_TRUE(c.cashier->TryRequestPayment(&first));
    // Payment takes 1 s by the one-row table, so 1.1 s completes one sale and no more.
    Run(1.1f);
    // Flush brings any pending save to its end, so the failed write is counted before it is
    // checked.
    SavingManager::Flush();
    EXPECT_GE(disk->failedWrites, 1);
    EXPECT_EQ(WalletManager::PlayerMoney(), 7);
    EXPECT_EQ(paid, std::vector<BuyerAI*>{&first}) << "the buyer is told and sent on its way";
    EXPECT_FALSE(c.cashier->IsProcessing());
    ASSERT_TRUE(c.cashier->TryRequestPayment(&second)) << "the cashier is free for the next buyer";

    disk->error = 0;  // space is freed: the next sale saves both
    Run(1.1f);
    SavingManager::Flush();
    EXPECT_EQ(paid.size(), 2u);
    EXPECT_EQ(SavingManager::CurrentFailure(), nullptr);
    auto saved = ReadSave();
    // 7 + 7: the first sale's money never reached the file by its own save, and the second save
    // carries it along.
    EXPECT_EQ(saved->PlayerMoney(), 14);
    EXPECT_EQ(saved->PlayerTotalJuiceSellAnalytics(), 2);
}

TEST_F(SaveFailureAtCallers, AnUnlockPaidForIsAppliedAndReachesTheFileWithItsPrice) {
    testing_support::ExpectLogError("Progress cannot be saved", 1);
    // Exactly the requirement, so a finished unlock leaves 0 and a lost payment would show at
    // once.
    WalletManager::SetPlayerMoney(100);
    ConstructionUnlockArea* area = nullptr;
    {
        CreationBatch batch;
        BarParts bar = MakeBar({0, 0});
        GameObject& go = Obj("Construction");
        auto& a = go.AddComponent<ConstructionUnlockArea>();
        a.areaId = 6;
        a.moneyRequirement = 100;
        a.areaFillBar = *bar.bar;
        a.requirementAmountText = &Obj("Price", &go.transform()).AddComponent<Text>();
        a.unlockedAreaObj = &Obj("Built", &go.transform());
        area = &a;
    }
    // The player starts far from the bar, so the filling begins only with the move below.
    GameObject& player = Walker("Player", {0, 30});
    Frames(1);
    MoveTo(player, {0, 0});
    ASSERT_TRUE(eng->StepUntil([&] { return area->IsUnlocked(); }, 200, kStep));
    SavingManager::Flush();
    EXPECT_GE(disk->failedWrites, 1);
    EXPECT_EQ(WalletManager::PlayerMoney(), 0);
    EXPECT_TRUE(GameManager::SaveData().AllAreasData().AreasData().Find(6)->HasUnlockedArea());
    // The file has no record for area 6 at all, while memory already holds it as unlocked.
    EXPECT_EQ(ReadSave()->AllAreasData().AreasData().Find(6), nullptr) << "the file is the last good one";

    disk->error = 0;
    SavingManager::Save();  // the next change, or the retry
    auto saved = ReadSave();
    EXPECT_EQ(saved->PlayerMoney(), 0);
    // An assertion that stops the test, because the next line dereferences the record.
    ASSERT_NE(saved->AllAreasData().AreasData().Find(6), nullptr);
    EXPECT_TRUE(saved->AllAreasData().AreasData().Find(6)->HasUnlockedArea()) << "not paid for nothing";
}

}  // namespace
