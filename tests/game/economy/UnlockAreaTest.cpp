/*
 * Drives areas that the player unlocks by standing on a fill bar and paying from the wallet, and
 * checks what follows in which order: the wallet change, the feedbacks, the unlock event, the
 * objects shown or hidden, the analytics event and the save. MakeConstruction and MakeBlocker
 * build a wired area with its bar, StandIn walks the player on and off it, and the callbacks
 * append to one shared log so that their order can be compared. Records live in the save data by
 * area id, so an area built again with the same id meets the state that the earlier one left.
 */
#include <gtest/gtest.h>

#include "Constructions/AreaData.h"
#include "Constructions/BlockerUnlockArea.h"
#include "Constructions/ConstructionUnlockArea.h"
#include "EconomyFixture.h"

using namespace economy_test;

namespace {

class UnlockAreaTest : public EconomyFixture {
protected:
    void SetUp() override {
        EconomyFixture::SetUp();
        // The player starts thirty units above the row of areas at y 0, so that no bar fills until
        // a test moves it there.
        player = &Walker("Player", {0, 30});
    }

    // Handles to the scene objects of one area, held as plain pointers that free nothing.
    struct Construction {
        ConstructionUnlockArea* area;
        BarParts bar;
        Text* price;
        GameObject* unlocked;
    };
    // A negative price keeps the component's own default, while 0 would be set as a real price.
    // The dependency may be null, which leaves the bar free to fill from the start.
    Construction MakeConstruction(int id, Vector2 at, ConstructionUnlockArea* dependency = nullptr,
                                  bool alwaysActive = false, int price = -1) {
        // The id, price and references are assigned after AddComponent, yet the area needs them
        // when it starts up. The batch therefore has to stay open until the function returns.
        CreationBatch batch;
        Construction c{};
        c.bar = MakeBar(at, "Bar" + std::to_string(id));
        GameObject& go = Obj("Construction" + std::to_string(id));
        c.price = &Obj("Price", &go.transform()).AddComponent<Text>();
        c.unlocked = &Obj("Built", &go.transform());
        // Inactive beforehand, so that finding it active later shows that the unlock switched it
        // on.
        c.unlocked->SetActive(false);
        auto& a = go.AddComponent<ConstructionUnlockArea>();
        a.areaId = id;
        a.areaAlwaysActive = alwaysActive;
        a.areaFillBar = *c.bar.bar;
        if (price >= 0) a.moneyRequirement = price;
        a.requirementAmountText = *c.price;
        a.unlockedAreaObj = *c.unlocked;
        a.dependentUnlockArea = dependency;
        // The id is captured by value because the handler outlives this call, and the log belongs
        // to the fixture.
        a.AreaUnlockFeedbacks.Add([this, id] { log.push_back("feedback " + std::to_string(id)); });
        a.OnUnlock.Add([this, id] { log.push_back("unlock " + std::to_string(id)); });
        c.area = &a;
        return c;
    }

    struct Blocker {
        BlockerUnlockArea* area;
        BarParts bar;
        Text* price;
        GameObject* blocker;
    };
    // Logs the feedback alone, so a bought blocker leaves one entry in the log where a
    // construction leaves two.
    Blocker MakeBlocker(int id, Vector2 at, ConstructionUnlockArea* dependency = nullptr) {
        CreationBatch batch;
        Blocker b{};
        b.bar = MakeBar(at, "Bar" + std::to_string(id));
        GameObject& go = Obj("BlockerArea" + std::to_string(id));
        b.price = &Obj("Price", &go.transform()).AddComponent<Text>();
        b.blocker = &Obj("Fence", &go.transform());
        auto& a = go.AddComponent<BlockerUnlockArea>();
        a.areaId = id;
        a.areaFillBar = *b.bar.bar;
        a.requirementAmountText = *b.price;
        a.blocker = *b.blocker;
        a.dependentUnlockArea = dependency;
        a.AreaUnlockFeedbacks.Add([this, id] { log.push_back("feedback " + std::to_string(id)); });
        b.area = &a;
        return b;
    }

    // The default of 2.2 s is long enough to fill a bar that may fill. Walking away again and
    // running two frames lets the exit take effect, so a later call for the same place counts as a
    // new entry.
    void StandIn(Vector2 at, float seconds = 2.2f) {
        MoveTo(*player, at);
        Run(seconds);
        MoveTo(*player, {0, 30});
        Frames(2);
    }
    // Looks in the live save data, whereas ReadSave gives what was written to disk. An id without
    // a record yields null, so callers that dereference the result need an area with that id to
    // have been created first.
    IAreaData* Record(int id) { return GameManager::SaveData().AllAreasData().AreasData().Find(id); }
    std::vector<std::string> AreaEvents() const { return EventsStartingWith("gameplay_area_unlocked"); }

    GameObject* player = nullptr;
    std::vector<std::string> log;
};

TEST_F(UnlockAreaTest, AnAlwaysActiveAreaIsUnlockedFromItsFirstLoadWithoutPaymentOrEvent) {
    WalletManager::SetPlayerMoney(1000);
    // Counted before the area exists, so that an equal count afterwards means that it left no
    // handler behind.
    const std::size_t walletHandlers = WalletManager::OnWalletUpdated().Count();
    auto c = MakeConstruction(3, {0, 0}, nullptr, true);
    Frames(1);
    // Nothing stored a record for id 3 beforehand, so it was the area's own first load that made
    // it and took over the always-active flag.
    EXPECT_TRUE(Record(3)->HasUnlockedArea());
    EXPECT_TRUE(c.area->IsUnlocked());
    EXPECT_FALSE(c.bar.bar->gameObject().activeSelf());
    EXPECT_TRUE(c.unlocked->activeSelf());
    EXPECT_EQ(WalletManager::PlayerMoney(), 1000);
    EXPECT_TRUE(AreaEvents().empty());
    EXPECT_EQ(WalletManager::OnWalletUpdated().Count(), walletHandlers) << "an unlocked area listens to nothing";

    // A stored flag wins over the editor's: a locked record stays locked.
    GameManager::SaveData().AllAreasData().AreasData().Add(4, std::make_unique<AreaData>(false));
    // The record has to be in the save before the area is built, because the area reads it on
    // creation. The always-active argument here is the value that must lose.
    auto kept = MakeConstruction(4, {10, 0}, nullptr, true);
    EXPECT_FALSE(kept.area->IsUnlocked());
    EXPECT_TRUE(kept.bar.bar->gameObject().activeSelf());
}

TEST_F(UnlockAreaTest, ExactlyThePriceBuysTheAreaAndTheSaveHoldsTheMoneyAndTheFlagTogether) {
    // Equal to the default price of 250, the boundary case: a comparison that asked for more than
    // the price would leave the bar held.
    WalletManager::SetPlayerMoney(250);
    auto c = MakeConstruction(5, {0, 0});
    Frames(1);
    EXPECT_EQ(c.price->text(), "250");
    EXPECT_TRUE(c.bar.bar->CanFill());
    EXPECT_TRUE(c.bar.bar->IsUnlocked()) << "no dependency";
    std::vector<int> wallet;
    WalletManager::OnWalletUpdated().Add([&](int d) {
        wallet.push_back(d);
        log.push_back("wallet");
    });

    // One stay on the bar does it all: it fills, 250 minus 250 leaves 0, and the handlers run.
    StandIn({0, 0});
    EXPECT_EQ(wallet, std::vector<int>{-250});
    EXPECT_EQ(WalletManager::PlayerMoney(), 0);
    // The payment comes before the feedbacks and the feedbacks before the unlock event, so a
    // listener of either already sees the reduced wallet.
    EXPECT_EQ(log, (std::vector<std::string>{"wallet", "feedback 5", "unlock 5"}));
    EXPECT_FALSE(c.bar.bar->gameObject().activeSelf());
    EXPECT_TRUE(c.unlocked->activeSelf());
    EXPECT_TRUE(c.area->IsUnlocked());
    ASSERT_EQ(AreaEvents().size(), 1u);
    EXPECT_EQ(sdk->events().back().parameters.at(0), (engine::AnalyticsParameter{"area_id", "5"}));

    // Read back from disk, because a save made between payment and flag would hold 0 money and a
    // locked area, and the player would have paid for nothing.
    auto disk = ReadSave();
    EXPECT_EQ(disk->PlayerMoney(), 0);
    ASSERT_NE(disk->AllAreasData().AreasData().Find(5), nullptr);
    EXPECT_TRUE(disk->AllAreasData().AreasData().Find(5)->HasUnlockedArea()) << "saved with the money that bought it";
}

TEST_F(UnlockAreaTest, TooLittleMoneyHoldsTheBarUntilEarningsArriveAndThePriceTextFollowsEveryChange) {
    // Twenty short of the price of 120, so that the later earnings of 20 reach it exactly.
    WalletManager::SetPlayerMoney(100);
    auto c = MakeConstruction(6, {0, 0}, nullptr, false, 120);
    Frames(1);
    EXPECT_FALSE(c.bar.bar->CanFill());
    // The player stays on the bar from here to the end instead of using StandIn, since the bar has
    // to start filling when the money arrives, without a new entry.
    MoveTo(*player, {0, 0});
    Run(1.0f);
    EXPECT_FLOAT_EQ(c.bar.image->fillAmount(), 0.0f);
    // Overwritten on purpose: the price itself never changes, so only a replaced text can show
    // that the wallet event writes it again.
    c.price->SetText("stale");
    WalletManager::EarnMoney(20);
    EXPECT_EQ(c.price->text(), "120");
    EXPECT_TRUE(c.bar.bar->CanFill());
    Run(2.2f);
    EXPECT_TRUE(c.area->IsUnlocked());
    EXPECT_EQ(WalletManager::PlayerMoney(), 0);
}

TEST_F(UnlockAreaTest, AnAreaWaitsForItsDependencyAndOpensAtTheMomentTheDependencyIsBought) {
    // More than all three areas cost together, so that a bar can be held by its dependency alone.
    WalletManager::SetPlayerMoney(10000);
    auto first = MakeConstruction(1, {0, 0});
    auto second = MakeConstruction(2, {10, 0}, first.area);
    // The areas form a chain, 1 before 2 before 7, and are built in that order because each needs
    // the pointer to the one it waits for.
    auto fence = MakeBlocker(7, {20, 0}, second.area);
    Frames(1);
    EXPECT_TRUE(second.bar.lock->activeSelf());
    EXPECT_FALSE(second.bar.money->activeSelf());
    EXPECT_FALSE(second.bar.bar->IsUnlocked());
    EXPECT_FALSE(fence.bar.bar->IsUnlocked());

    StandIn({10, 0});
    EXPECT_FLOAT_EQ(second.bar.image->fillAmount(), 0.0f) << "a locked dependency holds the bar";
    EXPECT_FALSE(second.area->IsUnlocked());

    // Shows that the handler below really ran; without it, expectations inside a handler that is
    // never called would go unnoticed.
    bool checkedInside = false;
    first.area->OnUnlock.Add([&] {
        // Handlers run in order: the dependent's own check came first.
        EXPECT_FALSE(second.bar.lock->activeSelf());
        EXPECT_TRUE(second.bar.money->activeSelf());
        EXPECT_TRUE(second.bar.bar->IsUnlocked());
        checkedInside = true;
    });
    // Buying the first area frees the second but not the fence, as a dependency looks one link
    // back and the second area is still locked.
    StandIn({0, 0});
    EXPECT_TRUE(checkedInside);
    EXPECT_FALSE(fence.bar.bar->IsUnlocked()) << "the fence waits for the second area";
    StandIn({10, 0});
    EXPECT_TRUE(second.area->IsUnlocked());
    EXPECT_TRUE(fence.bar.bar->IsUnlocked());
    EXPECT_TRUE(fence.bar.money->activeSelf());
}

TEST_F(UnlockAreaTest, ABlockerHidesItsBarAtOnceAndItsBlockerSevenTenthsOfASecondLater) {
    WalletManager::SetPlayerMoney(600);
    auto b = MakeBlocker(8, {0, 0});
    Frames(1);
    EXPECT_EQ(b.price->text(), "500");
    MoveTo(*player, {0, 0});
    // Stops on the very frame that hides the bar, at most 200 steps on, so that the blocker's
    // delay can be measured from there. StandIn would run past that moment.
    ASSERT_TRUE(eng->StepUntil([&] { return !b.bar.bar->gameObject().activeSelf(); }, 200, kStep));
    EXPECT_EQ(WalletManager::PlayerMoney(), 100);
    EXPECT_EQ(log, std::vector<std::string>{"feedback 8"});
    EXPECT_TRUE(Record(8)->HasUnlockedArea());
    EXPECT_EQ(AreaEvents().size(), 1u);
    EXPECT_TRUE(ReadSave()->AllAreasData().AreasData().Find(8)->HasUnlockedArea());

    // 0.68 s and then 0.04 s more, 0.72 s in all, bracket the delay of 0.7 s with a frame's leeway
    // on either side.
    Run(0.68f);
    EXPECT_TRUE(b.blocker->activeSelf());
    Run(0.04f);
    EXPECT_FALSE(b.blocker->activeSelf());

    // Unlocked at the next load: bar and blocker hidden from the start.
    auto again = MakeBlocker(8, {10, 0});
    // No frame has run since the second area with id 8 was made, so the hiding has to happen on
    // creation and without the 0.7 s delay.
    EXPECT_FALSE(again.bar.bar->gameObject().activeSelf());
    EXPECT_FALSE(again.blocker->activeSelf());
}

TEST_F(UnlockAreaTest, APaymentThatFailsAtTheFullBarWarnsAndChangesNothing) {
    // Enough for the price of 250 while the area is set up, which lets the bar fill.
    WalletManager::SetPlayerMoney(300);
    auto c = MakeConstruction(9, {0, 0});
    Frames(1);
    WalletManager::SetPlayerMoney(10);  // no wallet event: the bar still believes it may fill
    // Has to exist before the player steps on the bar, because the warning is logged as the bar
    // gets full.
    testing_support::LogCapture capture;
    StandIn({0, 0});
    EXPECT_TRUE(capture.Contains(
        "Warning: Player has entered fill area with requirements, but these requirements weren't met on area "
        "fulfillment!"));
    EXPECT_FALSE(c.area->IsUnlocked());
    EXPECT_EQ(WalletManager::PlayerMoney(), 10);
    // An empty log means that neither feedbacks nor unlock event ran: a failed payment stops
    // before both of them.
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(c.bar.bar->HasFilledToMax()) << "full and still: no second try in this scene";
    EXPECT_TRUE(AreaEvents().empty());
}

}  // namespace
