/*
 * Takes buyers through their states: gathering a potion at the shelf, buying it at the cashier,
 * and heading out to be destroyed. The three route points are given in that order, and a point
 * under the buyer's feet lets a state be reached without walking. A path asked for in one frame is
 * ready only in a later one, so the first action comes on the second frame at the earliest. After
 * a failed try at the shelf or the cashier the buyer waits 0.5 s, and the tests count frames
 * against that wait.
 */
#include <gtest/gtest.h>

#include "EconomyFixture.h"

using namespace economy_test;

namespace {

// Eighth-second frames: the 0.5 s retry wait runs down to 0 exactly in four of them.
constexpr float kEighth = 0.125f;

class BuyerAITest : public EconomyFixture {
protected:
    void SetUp() override {
        EconomyFixture::SetUp();
        BuildNav({0, 0}, {12, 8});
    }
    // One row, under which a payment takes 1 s.
    std::shared_ptr<CashierSettingsDatabase> table = CashierTable({{1.0f, 0}});
};

TEST_F(BuyerAITest, ArrivalNeedsAFoundPathAndADistanceStrictlyBelowTheRadius) {
    struct Case {
        float distance;
        bool takes;
    };
    // The radius is 0.25: a buyer exactly that far away has not arrived, one at 0.24 has.
    for (Case c : {Case{0.25f, false}, Case{0.24f, true}, Case{0.0f, true}}) {
        SCOPED_TRACE(c.distance);
        ShelfLogic* shelf = MakeShelf(EssenceType::Purple, 1).shelf;
        // A single potion is placed, so the shelf's count falling from 1 to 0 shows that the buyer
        // took it.
        shelf->TryInitiateOnePotionProduction();
        BuyerAI& buyer = SpawnBuyer({0, 0}, shelf, nullptr, {{c.distance, 0}, {0, 3}, {0, -3}});
        Frames(1);
        EXPECT_EQ(shelf->PlacedPotions(), 1) << "the first frame's path is still pending";
        EXPECT_TRUE(buyer.navMeshAgent->pathPending() || buyer.State() == BuyerState::GatheringPotion);
        Frames(3);
        EXPECT_EQ(shelf->PlacedPotions(), c.takes ? 0 : 1);
        EXPECT_EQ(buyer.State(), c.takes ? BuyerState::BuyingPotion : BuyerState::GatheringPotion);
        DestroyImmediate(&buyer.gameObject());
        DestroyImmediate(&shelf->gameObject());
    }
}

TEST_F(BuyerAITest, AtAnEmptyShelfTheBuyerTriesEveryHalfSecondAndTakesAPotionAtItsNextTry) {
    ShelfLogic* shelf = MakeShelf(EssenceType::Orange, 2).shelf;
    BuyerAI& buyer = SpawnBuyer({0, 0}, shelf, nullptr, {{0, 0}, {0, 3}, {0, -3}});
    Frames(2, kEighth);  // path found, first try fails and waits 0.5 s
    shelf->TryInitiateOnePotionProduction();
    // The potion appears just after the failed try. Four frames of 0.125 s only bring the 0.5 s
    // wait down to 0; the fifth makes the next try.
    Frames(4, kEighth);
    EXPECT_EQ(shelf->PlacedPotions(), 1) << "still waiting";
    EXPECT_TRUE(buyer.navMeshAgent->isStopped()) << "standing at the shelf";
    Frames(1, kEighth);
    EXPECT_EQ(shelf->PlacedPotions(), 0);
    ASSERT_TRUE(buyer.HeldPotion().has_value());
    EXPECT_EQ(buyer.HeldPotion()->PotionEssenceType, EssenceType::Orange);
    EXPECT_EQ(buyer.State(), BuyerState::BuyingPotion);
    // Index 1 is the cashier's point, {0, 3}, which the destination below confirms.
    EXPECT_EQ(buyer.CurrentPointIndex(), 1);
    EXPECT_EQ(buyer.navMeshAgent->avoidancePriority(), 49);
    EXPECT_FALSE(buyer.navMeshAgent->isStopped()) << "walks on to the cashier";
    EXPECT_NEAR(buyer.navMeshAgent->destination().y, 3, 1e-6);
}

// Waiting at an empty shelf, the buyer keeps the path it has instead of asking for it again every frame;
// a route point that moves meanwhile is asked for again.
TEST_F(BuyerAITest, AWaitingBuyerKeepsItsPathAndFollowsAMovedPoint) {
    buyerSpeed = {3, 3};
    buyerAcceleration = {8, 8};
    ShelfLogic* shelf = MakeShelf(EssenceType::Orange, 2).shelf;
    BuyerAI& buyer = SpawnBuyer({0, 0}, shelf, nullptr, {{0.1f, 0}, {0, 3}, {0, -3}});
    Frames(3);
    ASSERT_TRUE(buyer.navMeshAgent->isStopped()) << "standing at the shelf";
    // Between the buyers' Update and the crowd's move, a request made this frame would still be pending.
    int asked = 0;
    // The order just before the navigation's own hook lets the counter see a request before the
    // crowd's step can answer it.
    const auto hook = eng->AddPhaseHook(engine::FramePhase::AfterUpdate, engine::NavigationWorld::kHookOrder - 1,
                                        [&] { asked += buyer.navMeshAgent->pathPending() ? 1 : 0; });
    Frames(60);
    EXPECT_EQ(asked, 0);
    buyer.transform().SetPosition({2, 0, 0});  // pushed away: walks back on the path it holds
    Frames(60);
    EXPECT_EQ(asked, 0);
    // Back within the arrival radius of the shelf's point at 0.1.
    EXPECT_NEAR(buyer.transform().position().x, 0.1f, 0.25f);
    std::vector<Ref<Transform>> moved{Point({-2, 0}), Point({0, 3}), Point({0, -3})};
    // The buyer is still on the first point of its route, so only the move of that point to x = -2
    // matters, and it costs one request.
    buyer.SetPatrolPoints(moved);
    Frames(1);
    EXPECT_EQ(asked, 1);
    EXPECT_NEAR(buyer.navMeshAgent->destination().x, -2, 1e-6);
    // The hook refers to locals of this test, so it has to go before they do.
    eng->RemovePhaseHook(hook);
}

TEST_F(BuyerAITest, OnlyThePictureOfTheTakenKindShowsOverTheHead) {
    for (EssenceType kind : {EssenceType::Orange, EssenceType::Purple}) {
        ShelfLogic* shelf = MakeShelf(kind, 1).shelf;
        shelf->TryInitiateOnePotionProduction();
        BuyerAI& buyer = SpawnBuyer({0, 0}, shelf, nullptr, {{0, 0}, {0, 3}, {0, -3}});
        EXPECT_FALSE(buyer.potionInHead->activeSelf());
        // The first frame asks for the path, the second takes the potion and shows it.
        Frames(2);
        EXPECT_TRUE(buyer.potionInHead->activeSelf());
        EXPECT_EQ(buyer.orangePotion->activeSelf(), kind == EssenceType::Orange);
        EXPECT_EQ(buyer.purplePotion->activeSelf(), kind == EssenceType::Purple);
        DestroyImmediate(&buyer.gameObject());
        DestroyImmediate(&shelf->gameObject());
    }
}

// Shelf, cashier and exit points all where the buyer stands: every state is reached without walking.
TEST_F(BuyerAITest, AtTheCashierItAsksAtOnceThenEveryHalfSecondUntilItsOwnPaymentCompletes) {
    auto c = MakeCashier(table);
    BuyerAI& other = HoldingBuyer(EssenceType::Purple, c.cashier, {4, 0});
    ASSERT_TRUE(c.cashier->TryRequestPayment(&other));  // busy for 1 s

    // Two frames use 0.25 s of the other buyer's payment; the remaining 0.75 s are the next six
    // frames, three before the checks on the refusal and three after.
    Frames(2, kEighth);  // 0.75 s of it left

    ShelfLogic* shelf = MakeShelf(EssenceType::Purple, 1).shelf;
    shelf->TryInitiateOnePotionProduction();
    BuyerAI& buyer = SpawnBuyer({0, 0}, shelf, c.cashier, {{0, 0}, {0, 0}, {0, 0}});
    std::vector<BuyerAI*> gone;
    buyer.OnNPCDestroyed.Add([&](BuyerAI& b) { gone.push_back(&b); });
    Frames(3, kEighth);  // takes the potion on frame 2, is at the cashier on frame 3 and asks at once: refused
    EXPECT_EQ(buyer.State(), BuyerState::BuyingPotion);
    EXPECT_FALSE(buyer.IsBeingPaid());

    Frames(3, kEighth);
    EXPECT_FALSE(c.cashier->IsProcessing()) << "the other buyer has paid";
    EXPECT_EQ(buyer.State(), BuyerState::BuyingPotion) << "a completion for another buyer changes nothing";
    // The refusal came on this buyer's frame 3. Its wait reaches 0 on frame 7, and it asks again
    // on frame 8, although the cashier has been free since frame 6.
    Frames(1, kEighth);
    EXPECT_FALSE(buyer.IsBeingPaid()) << "its next ask comes 0.5 s after the refused one";
    Frames(1, kEighth);
    ASSERT_TRUE(buyer.IsBeingPaid());
    EXPECT_EQ(c.cashier->OnPaymentCompleted.Count(), 1u);

    // Eight frames of 0.125 s make up exactly the 1 s of the payment.
    Frames(8, kEighth);  // 1 s of payment while it keeps asking and being refused
    EXPECT_EQ(buyer.State(), BuyerState::HeadingOut);
    EXPECT_EQ(buyer.navMeshAgent->avoidancePriority(), 48);
    EXPECT_EQ(c.cashier->OnPaymentCompleted.Count(), 0u) << "its handler left with its payment";
    EXPECT_EQ(WalletManager::PlayerMoney(), 0) << "no prices set: both sales earned 0";
    EXPECT_EQ(GameManager::SaveData().PlayerTotalJuiceSellAnalytics(), 2);

    // A Ref tests false once its object is destroyed, so it can still be asked after the buyer has
    // gone.
    Ref<BuyerAI> handle = &buyer;
    Frames(3, kEighth);
    EXPECT_EQ(gone, std::vector<BuyerAI*>{&buyer}) << "raised once, just before it went";
    EXPECT_FALSE(handle);
}

TEST_F(BuyerAITest, ABuyerDestroyedWhileItIsPaidTakesItsHandlerAlongAndFreesTheCashier) {
    auto c = MakeCashier(table);
    ShelfLogic* shelf = MakeShelf(EssenceType::Purple, 1).shelf;
    shelf->TryInitiateOnePotionProduction();
    BuyerAI& buyer = SpawnBuyer({0, 0}, shelf, c.cashier, {{0, 0}, {0, 0}, {0, 0}});
    Frames(3, kEighth);
    ASSERT_TRUE(buyer.IsBeingPaid());
    ASSERT_EQ(c.cashier->OnPaymentCompleted.Count(), 1u);

    Destroy(buyer.gameObject());
    Frames(1, kEighth);
    EXPECT_EQ(c.cashier->OnPaymentCompleted.Count(), 0u);
    // The buyer went as its payment had just begun. The cashier must drop that payment, or the
    // next buyer's request would be refused.
    EXPECT_FALSE(c.cashier->IsProcessing());
    BuyerAI& next = HoldingBuyer(EssenceType::Purple, c.cashier, {3, 0});
    EXPECT_TRUE(c.cashier->TryRequestPayment(&next));
    // Ten frames are 1.25 s, longer than the 1 s payment.
    Frames(10, kEighth);
    EXPECT_FALSE(c.cashier->IsProcessing()) << "the next payment completes with no stale handler in the way";
}

TEST_F(BuyerAITest, TheFacingFlipsFromAHorizontalSpeedOfExactlyTheThreshold) {
    ShelfLogic* shelf = MakeShelf(EssenceType::Purple, 1).shelf;
    BuyerAI& buyer = SpawnBuyer({0, 0}, shelf, nullptr, {{0, 0}, {0, 3}, {0, -3}});
    Frames(1);
    // Three different values show that a turn changes the sign of x alone and keeps its size.
    buyer.characterScalePivot->SetLocalScale({0.1f, 0.3f, 2});
    struct Case {
        float vx;
        float scaleX;
    };
    // Walking right gives the negative scale; below 0.1 the last facing stays.
    for (Case c : {Case{0.1f, -0.1f}, Case{-0.09f, -0.1f}, Case{-0.1f, 0.1f}, Case{0.09f, 0.1f}, Case{3, -0.1f}}) {
        // The cases build on each other: -0.09 keeps the facing that 0.1 set, -0.1 turns it, 0.09
        // keeps it again and 3 turns it back.
        buyer.navMeshAgent->SetVelocity({c.vx, 0, 0});
        Frames(1);
        EXPECT_FLOAT_EQ(buyer.characterScalePivot->localScale().x, c.scaleX) << "vx " << c.vx;
        EXPECT_FLOAT_EQ(buyer.characterScalePivot->localScale().y, 0.3f);
        EXPECT_FLOAT_EQ(buyer.characterScalePivot->localScale().z, 2.0f);
    }
}

}  // namespace
