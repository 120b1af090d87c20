/*
 * Runs the buyer spawner on scripted random draws, so that its waits, spawn points and shelf
 * choices are known beforehand. An attempt is made at the start and another after each wait; it
 * makes a buyer only while fewer are alive than the cap allows. The cap comes from a table row
 * whose level is kept in the save and rises on wallet changes. The saved area records decide
 * whether the left shelf can be chosen at all. MakeSpawner points `draws` at the newest spawner's
 * script, so a test reads only the latest one through it.
 */
#include <gtest/gtest.h>

#include <deque>

#include "Constructions/AreaData.h"
#include "EconomyFixture.h"
#include "LogCheck.h"
#include "NPCs/BuyerSpawner.h"

using namespace economy_test;

namespace {

// Scripted draws; every call is recorded.
struct ScriptedRandom : IRandomProvider {
    std::deque<float> values;  // Value(), 0 when used up
    std::deque<int> indices;   // Range(int, int), a when used up
    float wait = 3;            // Range(float, float)
    std::vector<std::pair<int, int>> intCalls;
    std::vector<std::pair<float, float>> waitCalls;
    float Value() override { return Pop(values, 0.0f); }
    // With no scripted index left this returns the lower bound, which is the first spawn point.
    int Range(int a, int b) override {
        intCalls.emplace_back(a, b);
        return Pop(indices, a);
    }
    float Range(float a, float b) override {
        waitCalls.emplace_back(a, b);
        return wait;
    }
    template <class T>
    static T Pop(std::deque<T>& q, T fallback) {
        // An empty queue is no error: the fallback lets a test script only the draws that matter
        // to it.
        if (q.empty()) return fallback;
        T v = q.front();
        q.pop_front();
        return v;
    }
};

// A row holds a cap and the total earnings that open it. The first row is the one in force at
// level 0.
std::shared_ptr<BuyerSettingsDatabase> CapTable(std::vector<BuyerSpawningCapUpgradeProgression> rows) {
    auto s = std::make_shared<BuyerSettingsDatabase>();
    s->BuyerSpawningCapUpgrades = std::move(rows);
    return s;
}

class BuyerSpawnerTest : public EconomyFixture {
protected:
    void SetUp() override {
        EconomyFixture::SetUp();
        BuildNav({0, 0}, {12, 8});
        // The shelves stand at the same x as their route points in MakeSpawner, -3 and 3, so a
        // buyer's destination tells which side it was sent to.
        left = MakeShelf(EssenceType::Purple, 2, {-3, 2}, "LeftShelf").shelf;
        right = MakeShelf(EssenceType::Orange, 2, {3, 2}, "RightShelf").shelf;
        cashier = MakeCashier(CashierTable({{1.0f, 0}})).cashier;
    }

    // Returns the spawner before its first frame; `random` stays readable through `draws`.
    BuyerSpawner& MakeSpawner(std::shared_ptr<const BuyerSettingsDatabase> settings, int spawnPointCount = 2,
                              bool withRoute = true) {
        // The checks on spawn points and route have already run when this function returns, yet
        // they must see the fields set below. The component is therefore added and filled inside
        // one batch.
        CreationBatch batch;
        BuyerSpawner& s = Obj("Spawner").AddComponent<BuyerSpawner>();
        s.buyerSettings = std::move(settings);
        s.buyerPrefab = buyerPrefab;
        // The points lie 2 apart from x = -2, so three of them stand at -2, 0 and 2.
        for (int i = 0; i < spawnPointCount; ++i)
            s.spawnPoints.emplace_back(Point({-2.0f + 2.0f * static_cast<float>(i), 0}));
        if (withRoute) {
            s.leftShelfPatrolPoint = Point({-3, 2});
            s.rightShelfPatrolPoint = Point({3, 2});
            s.cashierPatrolPoint = Point({0, -2});
            s.exitPatrolPoint = Point({0, -3.5f});
        }
        s.leftShelf = left;
        s.rightShelf = right;
        s.cashierToAssign = cashier;
        auto scripted = std::make_unique<ScriptedRandom>();
        // The spawner takes ownership of the script, so this plain pointer is good only while the
        // spawner lives.
        draws = scripted.get();
        s.SetRandomProvider(std::move(scripted));
        return s;
    }
    static void Unlock(std::initializer_list<int> ids) {
        for (int id : ids) GameManager::SaveData().AllAreasData().AreasData().Add(id, std::make_unique<AreaData>(true));
    }

    ShelfLogic* left = nullptr;
    ShelfLogic* right = nullptr;
    CashierLogic* cashier = nullptr;
    ScriptedRandom* draws = nullptr;
};

TEST_F(BuyerSpawnerTest, OneAttemptAtOnceThenOneAfterEachRandomWaitUpToTheCap) {
    BuyerSpawner& s = MakeSpawner(CapTable({{2, 0}}));
    draws->wait = 3;
    Frames(1);
    EXPECT_EQ(s.LiveBuyerCount(), 1) << "the first attempt comes before the first frame";
    ASSERT_EQ(draws->waitCalls.size(), 1u);
    EXPECT_EQ(draws->waitCalls[0], (std::pair<float, float>{3, 7})) << "the default range";
    // 2.9 s falls just short of the 3 s wait, and the next 0.2 s goes past it.
    Run(2.9f);
    EXPECT_EQ(s.LiveBuyerCount(), 1);
    Run(0.2f);
    EXPECT_EQ(s.LiveBuyerCount(), 2);
    Run(3.0f);
    EXPECT_EQ(s.LiveBuyerCount(), 2) << "cap reached: nothing made";
    // One wait was drawn after each of the two buyers and one after the refused attempt.
    EXPECT_EQ(draws->waitCalls.size(), 3u) << "a refused attempt waits again too";

    // A buyer through the exit frees its slot, filled at the next attempt and not at once.
    BuyerAI& first = *s.CurrentNPCs()[0];
    // Raised by hand in place of the walk to the exit: the slot becomes free while the buyer
    // object still exists.
    first.OnNPCDestroyed.Raise(first);
    EXPECT_EQ(s.LiveBuyerCount(), 1);
    EXPECT_EQ(first.OnNPCDestroyed.Count(), 0u) << "the spawner's handler removed itself";
    Frames(1);
    EXPECT_EQ(s.LiveBuyerCount(), 1);
    Run(3.0f);
    EXPECT_EQ(s.LiveBuyerCount(), 2);
}

TEST_F(BuyerSpawnerTest, ACapOfZeroMakesNoBuyer) {
    // The second row would allow one buyer but needs earnings of 1000, and nothing is earned here.
    // In 20 s, waits of 3 s give seven attempts.
    BuyerSpawner& s = MakeSpawner(CapTable({{0, 0}, {1, 1000}}));
    Run(20);
    EXPECT_EQ(s.LiveBuyerCount(), 0);
    EXPECT_TRUE(FindObjectsOfType<BuyerAI>().empty());
}

TEST_F(BuyerSpawnerTest, EverySpawnPointCanBeChosenTheLastOneIncluded) {
    BuyerSpawner& s = MakeSpawner(CapTable({{5, 0}}), 3);
    // The first attempt is made within Frames(1), so a script filled after MakeSpawner still
    // reaches it. It takes index 2, the next attempt index 0.
    draws->indices = {2, 0};
    Frames(1);
    Run(3.0f);
    ASSERT_EQ(s.LiveBuyerCount(), 2);
    // The upper bound is the number of points and is itself excluded, so 0 to 3 covers the indices
    // 0, 1 and 2.
    EXPECT_EQ(draws->intCalls[0], (std::pair<int, int>{0, 3}));
    EXPECT_EQ(s.CurrentNPCs()[0]->transform().position(), s.spawnPoints[2]->position());
    EXPECT_EQ(s.CurrentNPCs()[1]->transform().position(), s.spawnPoints[0]->position());
    EXPECT_EQ(s.CurrentNPCs()[0]->transform().rotation(), Quaternion{}) << "the template's rotation";

    BuyerSpawner& single = MakeSpawner(CapTable({{1, 0}}), 1);
    Frames(1);
    ASSERT_EQ(single.LiveBuyerCount(), 1);
    EXPECT_EQ(draws->intCalls.back(), (std::pair<int, int>{0, 1}));
}

TEST_F(BuyerSpawnerTest, ASpawnerWithoutSpawnPointsOrRouteIsRefusedWhenTheSceneIsBuilt) {
    testing_support::ExpectLogError("has no spawn points", 1);
    testing_support::ExpectLogError("has no route points", 1);
    struct Case {
        int points;
        bool route;
        const char* message;
    };
    for (Case c : {Case{0, true, "has no spawn points"}, Case{2, false, "has no route points"}}) {
        testing_support::LogCapture log;
        BuyerSpawner& s = MakeSpawner(CapTable({{3, 0}}), c.points, c.route);
        EXPECT_TRUE(log.Contains(c.message)) << c.message;
        // Ten seconds would hold several attempts; the refused spawner must not make even the
        // first, which would need an index into its points.
        Run(10);
        EXPECT_EQ(s.LiveBuyerCount(), 0);
        EXPECT_TRUE(draws->intCalls.empty()) << "never indexed";
        EXPECT_TRUE(FindObjectsOfType<BuyerAI>().empty());
        DestroyImmediate(&s.gameObject());
    }
}

TEST_F(BuyerSpawnerTest, TheLeftShelfOpensWithAreasZeroOneAndTwoAndThenOnlyAboveOneHalf) {
    struct Case {
        const char* label;
        std::vector<int> unlocked;
        bool lockedRecordTwo;  // area 2 recorded but locked
        float choice;
        bool left;
    };
    const Case cases[] = {
        {"all open, 0.5 goes right", {0, 1, 2}, false, 0.5f, false},
        {"all open, above 0.5 goes left", {0, 1, 2}, false, 0.5001f, true},
        {"all open, 1 goes left", {0, 1, 2}, false, 1.0f, true},
        {"all open, 0 goes right", {0, 1, 2}, false, 0.0f, false},
        {"area 2 locked", {0, 1}, true, 1.0f, false},
        {"area 2 has no record", {0, 1}, false, 1.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The save data is shared by all cases, so the records of the case before are cleared
        // first.
        GameManager::SaveData().AllAreasData().SetAreasData({});
        for (int id : c.unlocked) Unlock({id});
        if (c.lockedRecordTwo)
            GameManager::SaveData().AllAreasData().AreasData().Add(2, std::make_unique<AreaData>(false));
        testing_support::LogCapture log;
        BuyerSpawner& s = MakeSpawner(CapTable({{1, 0}}));
        // The draw matters only once areas 0, 1 and 2 are all open; in the last two cases even a
        // draw of 1 goes right.
        draws->values = {c.choice};
        // The first frame makes the buyer, and the second gives it time to set out for its shelf.
        Frames(2);
        ASSERT_EQ(s.LiveBuyerCount(), 1);
        EXPECT_TRUE(log.lines().empty()) << "a missing record is no failure";
        BuyerAI& buyer = *s.CurrentNPCs()[0];
        // Only the cases with three open areas count; a locked record for area 2 has the same
        // effect as none.
        EXPECT_EQ(s.IsLeftShelfUnlocked(), c.unlocked.size() == 3);
        EXPECT_EQ(buyer.AssignedShelf(), c.left ? left : right);
        const float shelfX = c.left ? -3.0f : 3.0f;
        EXPECT_FLOAT_EQ(buyer.navMeshAgent->destination().x, shelfX) << "route and shelf on the same side";
        DestroyImmediate(&buyer.gameObject());
        DestroyImmediate(&s.gameObject());
    }
}

TEST_F(BuyerSpawnerTest, TheCapLevelRisesOneStepPerWalletChangeOnceEarningsReachTheNextRow) {
    // Levels 0 to 3 give caps of 2, 3, 4 and 6, and open at total earnings of 0, 10, 30 and 40.
    BuyerSpawner& s = MakeSpawner(CapTable({{2, 0}, {3, 10}, {4, 30}, {6, 40}}));
    Frames(1);
    IBuyerSpawningData& record = GameManager::SaveData().BuyerSpawningData();
    EXPECT_EQ(s.SpawningCap(), 2);
    WalletManager::EarnMoney(9);
    EXPECT_EQ(record.SpawningCapUpgradeLevel(), 0);
    WalletManager::EarnMoney(1);  // exactly 10
    EXPECT_EQ(record.SpawningCapUpgradeLevel(), 1);
    EXPECT_EQ(ReadSave()->BuyerSpawningData().SpawningCapUpgradeLevel(), 1) << "in the same save as the sale";
    // The total is now 110, enough for the last row, but the level only moves from 1 to 2.
    WalletManager::EarnMoney(100);  // past 30 and 40
    EXPECT_EQ(record.SpawningCapUpgradeLevel(), 2) << "one step per change";
    // Spending 0 leaves the total at 110 and still raises a wallet change, which brings the level
    // to 3.
    EXPECT_TRUE(WalletManager::TrySpendMoney(0));  // a spend is a change too
    EXPECT_EQ(record.SpawningCapUpgradeLevel(), 3);
    EXPECT_EQ(s.SpawningCap(), 6);
    WalletManager::EarnMoney(1000);
    EXPECT_EQ(record.SpawningCapUpgradeLevel(), 3) << "the last row stays";
}

TEST_F(BuyerSpawnerTest, ASavedCapLevelPastTheEndReadsTheLastRowWarnsOnceAndStays) {
    // Level 9 lies past a table of two rows, so the second row applies, with its cap of 2.
    GameManager::SaveData().BuyerSpawningData().SetSpawningCapUpgradeLevel(9);
    testing_support::LogCapture log;
    BuyerSpawner& s = MakeSpawner(CapTable({{1, 0}, {2, 10}}));
    Frames(1);
    Run(6);
    // The total of 50 is past the second row's 10, yet the saved level must be neither raised nor
    // pulled back into the table. By now the cap has been needed several times, which puts the
    // single warning to the test.
    WalletManager::EarnMoney(50);
    EXPECT_EQ(s.LiveBuyerCount(), 2) << "the last row's cap";
    EXPECT_EQ(GameManager::SaveData().BuyerSpawningData().SpawningCapUpgradeLevel(), 9);
    int warnings = 0;
    for (const auto& line : log.lines())
        warnings += line.find("past the end of BuyerSpawningCapUpgrades") != std::string::npos;
    EXPECT_EQ(warnings, 1);
}

TEST_F(BuyerSpawnerTest, ADestroyedSpawnerLeavesNoHandlerOnTheWalletOrOnItsBuyers) {
    BuyerSpawner& s = MakeSpawner(CapTable({{1, 0}}));
    Frames(1);
    Ref<BuyerAI> buyer = s.CurrentNPCs().at(0);
    // Other objects may listen to the wallet too, so the count is compared with its value before
    // the destruction and not with 0.
    const std::size_t walletHandlers = WalletManager::OnWalletUpdated().Count();
    DestroyImmediate(&s.gameObject());
    EXPECT_EQ(WalletManager::OnWalletUpdated().Count(), walletHandlers - 1);
    // The buyer outlives its spawner, so a handler left on it would be called when it reaches the
    // exit.
    ASSERT_TRUE(buyer);
    EXPECT_EQ(buyer->OnNPCDestroyed.Count(), 0u);
    buyer->OnNPCDestroyed.Raise(*buyer);  // reaching the exit afterwards calls nothing dead
}

}  // namespace
