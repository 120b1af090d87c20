/*
 * Exercises a tent from queued essence to gathered potion, mostly by counting frames of a fixed
 * length against the brewing timer. Queued potions are brewed one after another into the spots,
 * and finished and queued ones together may not exceed the number of spots. Price and brewing time
 * come from table rows chosen by the levels in the tent's saved record, and the potion price is
 * also written to a global price shared by tents of the same kind. An inactive gate object stops
 * brewing and both exchanges, but not the upgrade area.
 */
#include <gtest/gtest.h>

#include "Constructions/TentData.h"
#include "EconomyFixture.h"
#include "Helpers/HelperManager.h"
#include "LogCheck.h"

using namespace economy_test;

namespace {

// Frames of a quarter second with a brewing time of 1 s: the timer runs 1, 0.75, 0.5, 0.25, 0 exactly.
constexpr float kQuarter = 0.25f;

class TentLogicTest : public EconomyFixture {
protected:
    // In each row the first field is the value and the second is the cost of reaching that row:
    // prices 10, 15 and 25, and brewing times 1 s and 0.5 s.
    std::shared_ptr<TentSettingsDatabase> table = TentTable({{10, 0}, {15, 100}, {25, 300}}, {{1.0f, 0}, {0.5f, 80}});
    IGlobalPotionPriceData& Prices() { return GameManager::SaveData().GlobalPotionPriceData(); }
};

TEST_F(TentLogicTest, ANewTentGetsARecordAtLevelZeroAndWritesItsPriceIntoTheGlobalPriceOfItsKind) {
    auto orange = MakeTent(EssenceType::Orange, 7, table);
    // No record for id 7 was added beforehand, so this one was made during the tent's creation.
    ITentData* record = GameManager::SaveData().AllTentsData().TentsData().Find(7);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->PotionPriceUpgradeLevel(), 0);
    EXPECT_EQ(record->BrewingTimeUpgradeLevel(), 0);
    EXPECT_EQ(Prices().OrangePotionPrice(), 10);
    EXPECT_EQ(orange.text->text(), "0");
    EXPECT_FLOAT_EQ(orange.tent->PotionCreationTimer(), 1.0f);
    EXPECT_EQ(orange.tent->CauldronName(), "Test Cauldron");

    // A tent whose record exists takes its levels from it.
    GameManager::SaveData().AllTentsData().TentsData().Add(8, std::make_unique<TentData>(2, 1));
    // The record has to be in place before the tent is made, since the levels are read at
    // creation. Price level 2 selects row 2, 25, and time level 1 selects row 1, 0.5 s.
    auto purple = MakeTent(EssenceType::Purple, 8, table);
    EXPECT_EQ(purple.tent->PotionPrice(), 25);
    EXPECT_FLOAT_EQ(purple.tent->BrewingTime(), 0.5f);
    EXPECT_EQ(Prices().PurplePotionPrice(), 25);
}

TEST_F(TentLogicTest, TentsOfOneKindShareThePriceOfWhicheverWroteLast) {
    auto cheap = MakeTent(EssenceType::Purple, 1, table);
    auto dear = MakeTent(EssenceType::Purple, 2, TentTable({{40, 0}, {50, 10}}, {{1.0f, 0}}));
    // Creating the first tent wrote 10 and creating the second wrote 40 over it. The upgrades
    // below then write 15 and 50 in turn, each from the table of the tent that was upgraded.
    EXPECT_EQ(Prices().PurplePotionPrice(), 40) << "the later creation";

    std::vector<std::string> upgrades;
    cheap.tent->OnUpgradeTent.Add([&] { upgrades.push_back("cheap"); });
    cheap.tent->UpgradePotionPrice();
    EXPECT_EQ(Prices().PurplePotionPrice(), 15) << "the upgrade writes at once";
    dear.tent->UpgradePotionPrice();
    EXPECT_EQ(Prices().PurplePotionPrice(), 50);
    EXPECT_EQ(Prices().OrangePotionPrice(), 0) << "the other kind is untouched";
    cheap.tent->UpgradeBrewingTime();
    // Two entries from three upgrades: the one on the other tent does not reach this tent's
    // subscribers.
    EXPECT_EQ(upgrades, (std::vector<std::string>{"cheap", "cheap"})) << "either kind of upgrade";
}

TEST_F(TentLogicTest, DeliveriesStopWhenFinishedAndQueuedPotionsFillTheSpots) {
    auto t = MakeTent(EssenceType::Purple, 1, table, 3);
    EXPECT_TRUE(t.tent->TryInitiateOnePotionProduction());
    EXPECT_EQ(t.text->text(), "1");
    Frames(5, kQuarter);  // the first potion finishes on the fifth frame
    ASSERT_EQ(t.tent->ProducedPotions(), 1);
    EXPECT_EQ(t.text->text(), "0");

    EXPECT_TRUE(t.tent->TryInitiateOnePotionProduction());
    EXPECT_TRUE(t.tent->TryInitiateOnePotionProduction());
    EXPECT_FALSE(t.tent->TryInitiateOnePotionProduction()) << "1 finished + 2 queued fill 3 spots";
    EXPECT_EQ(t.text->text(), "2");

    Vector3 at;
    // Leaves 0 finished and 2 queued. No frame runs in between, so the delivery below is accepted
    // because of the gathering alone.
    ASSERT_TRUE(t.tent->TryInitiateOnePotionGathering(at));
    EXPECT_EQ(t.text->text(), "2") << "gathering leaves the queue text alone";
    EXPECT_TRUE(t.tent->TryInitiateOnePotionProduction()) << "a gathered potion frees a spot";
}

TEST_F(TentLogicTest, BrewingFinishesOnTheFirstFrameThatBeginsAtZeroAndTheTimerOnlyRestartsThen) {
    auto t = MakeTent(EssenceType::Purple, 1, table, 3);
    Frames(3, kQuarter);
    EXPECT_FLOAT_EQ(t.tent->PotionCreationTimer(), 1.0f) << "an empty queue does not run the timer";
    EXPECT_TRUE(t.inactiveCauldron->activeSelf());
    EXPECT_FALSE(t.activeCauldron->activeSelf());

    t.tent->TryInitiateOnePotionProduction();
    // What is expected after one frame of 0.25 s.
    struct Step {
        float timerAfter;
        int produced;
        float fillShown;  // against the timer at the start of the frame
    };
    // The fill is 1 minus the timer at the start of the frame divided by the brewing time: the
    // second frame starts at 0.75 and shows 0.25. The fifth frame starts at 0, so it finishes the
    // potion, restarts the timer at 1 and takes its own quarter off at once, leaving 0.75. On that
    // frame the fill still reads 0.75 and not 1.
    const Step steps[] = {{0.75f, 0, 0.0f}, {0.5f, 0, 0.25f}, {0.25f, 0, 0.5f}, {0.0f, 0, 0.75f}, {0.75f, 1, 0.75f}};
    for (const Step& s : steps) {
        Frames(1, kQuarter);
        EXPECT_FLOAT_EQ(t.tent->PotionCreationTimer(), s.timerAfter);
        EXPECT_EQ(t.tent->ProducedPotions(), s.produced);
        EXPECT_FLOAT_EQ(t.fill->fillAmount(), s.fillShown) << "at timer " << s.timerAfter;
        EXPECT_TRUE(t.activeCauldron->activeSelf()) << "the cauldrons show the state at the start of the frame";
    }
    EXPECT_EQ(PotionsUnder(*t.tent->potionSpots[0]), 1);
    EXPECT_EQ(PotionsUnder(*t.tent->potionSpots[1]), 0);
    // The queue ran empty during the fifth frame, but the cauldrons show the state a frame began
    // with, so they change over one frame later.
    Frames(1, kQuarter);
    EXPECT_FALSE(t.activeCauldron->activeSelf());
    EXPECT_TRUE(t.inactiveCauldron->activeSelf());

    // The queue ran empty with 0.75 s left: a potion queued much later takes those 0.75 s.
    Frames(20, kQuarter);
    EXPECT_FLOAT_EQ(t.tent->PotionCreationTimer(), 0.75f);
    t.tent->TryInitiateOnePotionProduction();
    // 0.75 falls to 0 in three frames without finishing anything; the fourth begins at 0 and
    // finishes the potion.
    Frames(3, kQuarter);
    EXPECT_EQ(t.tent->ProducedPotions(), 1);
    Frames(1, kQuarter);
    EXPECT_EQ(t.tent->ProducedPotions(), 2);
    EXPECT_EQ(PotionsUnder(*t.tent->potionSpots[1]), 1);
    EXPECT_EQ(t.tent->potionSpots[1]->GetComponentInChildren<Potion>()->PotionEssenceType(), EssenceType::Purple);
}

TEST_F(TentLogicTest, AnInactiveGateRefusesBothExchangesAndFreezesTheBrewingUntilItReturns) {
    auto t = MakeTent(EssenceType::Orange, 1, table, 3);
    t.tent->TryInitiateOnePotionProduction();
    t.tent->TryInitiateOnePotionProduction();
    // The fifth frame finishes the first potion and leaves 0.75 for the second, and the sixth
    // brings that down to 0.5.
    Frames(6, kQuarter);  // one finished, the second under way with 0.5 s left
    ASSERT_EQ(t.tent->ProducedPotions(), 1);
    const float timer = t.tent->PotionCreationTimer();
    const float fill = t.fill->fillAmount();

    t.ready->SetActive(false);
    Vector3 at{9, 9, 9};
    EXPECT_FALSE(t.tent->TryInitiateOnePotionProduction());
    EXPECT_FALSE(t.tent->TryInitiateOnePotionGathering(at));
    EXPECT_EQ(at, Vector3::zero());
    // Switched off by hand: an update that still ran would switch it back on, so finding it off
    // later proves the tent did nothing.
    t.activeCauldron->SetActive(false);  // frozen: the tent does not set them back
    Frames(10, kQuarter);
    EXPECT_FLOAT_EQ(t.tent->PotionCreationTimer(), timer);
    EXPECT_FLOAT_EQ(t.fill->fillAmount(), fill);
    EXPECT_FALSE(t.activeCauldron->activeSelf());
    EXPECT_EQ(t.tent->ProducedPotions(), 1);

    t.ready->SetActive(true);
    Frames(1, kQuarter);
    EXPECT_TRUE(t.activeCauldron->activeSelf());
    EXPECT_FLOAT_EQ(t.tent->PotionCreationTimer(), timer - kQuarter) << "resumes with the time it had left";
    // The timer stood at 0.25: one frame takes it to 0 and the next finishes the second potion.
    Frames(2, kQuarter);
    EXPECT_EQ(t.tent->ProducedPotions(), 2);
}

TEST_F(TentLogicTest, GatheringTakesTheHighestPotionGivesItsPositionAndCallsTheTutorial) {
    auto t = MakeTent(EssenceType::Purple, 1, table, 3);
    GameManager::SaveData().SetHelperIndex(1);
    for (int i = 0; i < 2; ++i) t.tent->TryInitiateOnePotionProduction();
    // The first potion finishes on frame 5 and the second on frame 9, so ten frames are enough for
    // both.
    Frames(10, kQuarter);
    ASSERT_EQ(t.tent->ProducedPotions(), 2);
    // Read before the gathering, because the potion object is destroyed by it.
    const Vector3 expected = t.tent->potionSpots[1]->GetComponentInChildren<Potion>()->transform().position();

    Vector3 at;
    ASSERT_TRUE(t.tent->TryInitiateOnePotionGathering(at));
    EXPECT_EQ(at, expected);
    EXPECT_EQ(GameManager::SaveData().HelperIndex(), 2);
    Frames(1, kQuarter);
    EXPECT_EQ(PotionsUnder(*t.tent->potionSpots[1]), 0) << "the newest went";
    EXPECT_EQ(PotionsUnder(*t.tent->potionSpots[0]), 1);

    ASSERT_TRUE(t.tent->TryInitiateOnePotionGathering(at));
    EXPECT_FALSE(t.tent->TryInitiateOnePotionGathering(at));
    EXPECT_EQ(at, Vector3::zero());
    // Two successful gatherings moved the index once, from 1 to 2; past its own step a gathering
    // changes nothing.
    EXPECT_EQ(GameManager::SaveData().HelperIndex(), 2) << "a later gathering does not move a later step";
}

TEST_F(TentLogicTest, ABrewingTimeUpgradeKeepsThePotionUnderWayAndTheFillNeverShowsBelowEmpty) {
    auto t = MakeTent(EssenceType::Purple, 1, table, 3);
    t.tent->TryInitiateOnePotionProduction();
    t.tent->TryInitiateOnePotionProduction();
    Frames(1, kQuarter);  // timer 0.75 of 1 s
    t.tent->UpgradeBrewingTime();
    // The upgrade does not cut the time left to the new 0.5 s. The new time counts only from the
    // next restart.
    EXPECT_FLOAT_EQ(t.tent->PotionCreationTimer(), 0.75f);
    Frames(1, kQuarter);
    // The formula gives 1 - 1.5 = -0.5 here, because the old timer is longer than the new brewing
    // time.
    EXPECT_FLOAT_EQ(t.fill->fillAmount(), 0.0f) << "1 - 0.75 / 0.5 held at empty";
    Frames(2, kQuarter);  // 0.25, then 0 left: the potion finishes on the next frame and the next takes 0.5 s
    EXPECT_EQ(t.tent->ProducedPotions(), 0);
    Frames(1, kQuarter);
    EXPECT_EQ(t.tent->ProducedPotions(), 1);
    // The finishing frame restarts the timer at the new 0.5 s and takes its quarter off at once.
    EXPECT_FLOAT_EQ(t.tent->PotionCreationTimer(), 0.25f);
}

// The row count and the level are used for both tables alike. An upgrade is available when level +
// 1 is still a valid row: with 2 rows, level 0 has row 1 ahead of it and level 1 has nothing.
struct AvailabilityCase {
    int rows;
    int level;
    bool available;
};

TEST_F(TentLogicTest, UpgradesAreOfferedWhileANextRowExistsAndItsSecondFieldIsThePrice) {
    const AvailabilityCase cases[] = {{1, 0, false}, {2, 0, true}, {2, 1, false}, {3, 1, true}};
    int id = 10;
    for (const AvailabilityCase& c : cases) {
        std::vector<PotionPriceUpgradeProgression> prices;
        std::vector<PotionBrewingTimeUpgradeProgression> times;
        for (int r = 0; r < c.rows; ++r) {
            prices.push_back({10 * (r + 1), 999 + r});  // row 0's second field is never read
            times.push_back({2.0f - 0.5f * static_cast<float>(r), 500 + r});
        }
        GameManager::SaveData().AllTentsData().TentsData().Add(id, std::make_unique<TentData>(c.level, c.level));
        // The id is raised only after it has been used for the record above and for this tent, so
        // both agree and each case gets a record of its own.
        TentLogic& tent = *MakeTent(EssenceType::Orange, id++, TentTable(prices, times)).tent;
        EXPECT_EQ(tent.IsNextPotionPriceUpgradeAvailable(), c.available) << c.rows << " rows, level " << c.level;
        EXPECT_EQ(tent.IsNextBrewingTimeUpgradeAvailable(), c.available);
        if (c.available) {
            // The next row is level + 1. For 2 rows at level 0 that is row 1: price 20 at a cost
            // of 1000, and 1.5 s at a cost of 501.
            EXPECT_EQ(tent.NextUpgradePotionPrice(), 10 * (c.level + 2));
            EXPECT_EQ(tent.NextUpgradePotionPricesPrice(), 999 + c.level + 1);
            EXPECT_FLOAT_EQ(tent.NextUpgradeBrewingTime(), 2.0f - 0.5f * static_cast<float>(c.level + 1));
            EXPECT_EQ(tent.NextUpgradeBrewingTimePrice(), 500 + c.level + 1);
        } else {
            // Asking for the next row past the end throws, so callers have to check availability
            // first.
            EXPECT_THROW(tent.NextUpgradePotionPrice(), std::out_of_range);
        }
    }
}

TEST_F(TentLogicTest, ASavedLevelPastTheEndReadsAsTheLastRowWithOneWarningAndKeepsTheLevel) {
    // Both levels lie past their tables, which end at index 2 for prices and index 1 for times.
    GameManager::SaveData().AllTentsData().TentsData().Add(1, std::make_unique<TentData>(9, 5));
    // Capturing starts before the tent is made, because creation already reads the levels.
    testing_support::LogCapture log;
    auto t = MakeTent(EssenceType::Purple, 1, table);
    EXPECT_EQ(t.tent->PotionPrice(), 25);
    EXPECT_FLOAT_EQ(t.tent->BrewingTime(), 0.5f);
    EXPECT_EQ(GameManager::SaveData().GlobalPotionPriceData().PurplePotionPrice(), 25);
    t.tent->TryInitiateOnePotionProduction();
    // At 0.5 s the potion finishes on the third frame; the fourth adds another reading of the
    // time.
    Frames(4, kQuarter);  // brews and reads the time every frame
    EXPECT_EQ(t.tent->ProducedPotions(), 1);
    EXPECT_FALSE(t.tent->IsNextPotionPriceUpgradeAvailable());
    EXPECT_FALSE(t.tent->IsNextBrewingTimeUpgradeAvailable());

    int warnings = 0;
    for (const auto& line : log.lines())
        if (line.rfind("Warning: The saved level", 0) == 0) ++warnings;
    // The prices and times were read many times over, so the count shows that each table warns
    // once and not once per reading.
    EXPECT_EQ(warnings, 2) << "one per table";
    EXPECT_TRUE(log.Contains("level 9 is past the end of PotionPriceUpgrades"));
    ITentData& record = *GameManager::SaveData().AllTentsData().TentsData().Find(1);
    // Reading as the last row does not write that row's level back into the record.
    EXPECT_EQ(record.PotionPriceUpgradeLevel(), 9);
    EXPECT_EQ(record.BrewingTimeUpgradeLevel(), 5);
}

TEST_F(TentLogicTest, TheUpgradeAreaSpeaksOnlyForThePlayerAndAlsoWhileTheGateIsClosed) {
    // The tent stands well away from (0, 0), where both walkers start, so neither is inside its
    // upgrade area before it is moved there.
    auto t = MakeTent(EssenceType::Purple, 1, table, 3, {-20, 0});
    std::vector<std::string> screen;
    t.tent->OnUpgradeScreenCalled.Add([&](TentLogic& tent) { screen.push_back(&tent == t.tent ? "called" : "?"); });
    t.tent->OnUpgradeScreenDismissed.Add([&](TentLogic&) { screen.push_back("dismissed"); });
    // Stays closed for the whole test, and the events at the end must arrive all the same.
    t.ready->SetActive(false);

    GameObject& crate = Walker("Crate", {0, 0}, false);
    GameObject& player = Walker("Player", {0, 0});
    const Vector2 area{-20, -3};
    MoveTo(crate, area);
    Frames(2);
    MoveTo(crate, {0, 0});
    Frames(2);
    EXPECT_TRUE(screen.empty()) << "a body without PlayerMovement";
    MoveTo(player, area);
    Frames(2);
    MoveTo(player, {0, 0});
    Frames(2);
    EXPECT_EQ(screen, (std::vector<std::string>{"called", "dismissed"}));
}

TEST_F(TentLogicTest, APotionTemplateWithoutAPotionIsAClearErrorAndLeavesTheSpotEmpty) {
    testing_support::ExpectLogError("carries no Potion");
    auto t = MakeTent(EssenceType::Purple, 1, table, 3);
    // The build function adds nothing, so a copy of this template is a bare object without a
    // Potion.
    const Prefab& bare = PrefabRegistry::Register(Prefab{"Bare", [](GameObject&) {}});
    t.tent->potionPrefab = &bare;
    testing_support::LogCapture log;
    t.tent->TryInitiateOnePotionProduction();
    // The template is copied when a brew finishes, not when it is queued, so the error needs the
    // fifth frame to appear.
    Frames(5, kQuarter);
    EXPECT_TRUE(log.Contains("The potion template \"Bare\" carries no Potion"));
    EXPECT_EQ(t.tent->ProducedPotions(), 0);
    // The copy that turned out to have no Potion must not stay behind under the spot.
    EXPECT_EQ(t.tent->potionSpots[0]->childCount(), 0u);
}

// A potion that went some other way is not handed out: the gathering fails, calls no tutorial step, and
// the spot is free for the next brew.
TEST_F(TentLogicTest, GatheringFromASpotWhosePotionIsGoneFailsAndFreesTheSpot) {
    auto t = MakeTent(EssenceType::Purple, 1, table, 2);
    GameManager::SaveData().SetHelperIndex(1);
    for (int i = 0; i < 2; ++i) t.tent->TryInitiateOnePotionProduction();
    Frames(10, kQuarter);
    ASSERT_EQ(t.tent->ProducedPotions(), 2);
    // Destroyed without the tent being told, in the spot the next gathering will try first.
    Destroy(t.tent->potionSpots[1]->GetComponentInChildren<Potion>()->gameObject());
    Frames(1, kQuarter);

    Vector3 at{1, 1, 1};
    // Fails although spot 0 still holds a potion: the gathering frees the empty top spot and goes
    // no further down in the same call.
    EXPECT_FALSE(t.tent->TryInitiateOnePotionGathering(at));
    EXPECT_EQ(at, Vector3::zero());
    // A successful gathering would have moved index 1 to 2.
    EXPECT_EQ(GameManager::SaveData().HelperIndex(), 1);
    EXPECT_EQ(t.tent->ProducedPotions(), 1);

    // Accepted because 1 finished and 0 queued leave one of the 2 spots free.
    EXPECT_TRUE(t.tent->TryInitiateOnePotionProduction());
    // The timer was left at 0.75 when the queue ran empty, so this brew finishes on the fourth of
    // these frames.
    Frames(10, kQuarter);
    EXPECT_EQ(t.tent->ProducedPotions(), 2);
    EXPECT_EQ(PotionsUnder(*t.tent->potionSpots[1]), 1);
}

}  // namespace
