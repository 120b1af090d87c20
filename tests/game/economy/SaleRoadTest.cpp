/*
 * Plays whole sales on a small walled shop floor, with the real settings tables, navigation,
 * wallet, save file and analytics working together. A potion is brewed in the tent, placed on the
 * right shelf, taken by a buyer, carried to the cashier and paid for; that money then buys an
 * area, and a second sale raises the spawning cap. Each stage starts from the state the stage
 * before it left, so the order of the steps and the sums of money must be kept. Waiting is done by
 * stepping the engine until a condition holds, with a limit on the steps.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Constructions/ConstructionUnlockArea.h"
#include "EconomyFixture.h"
#include "Helpers/HelperManager.h"
#include "NPCs/BuyerSpawner.h"
#include "engine/core/Random.h"

using namespace economy_test;

namespace {

// The shop floor: a wall in the middle that buyers have to walk round, from the door on the left to
// the shelf on the right, to the cashier below and back out.
constexpr Vector2 kDoor{-6, -4};
constexpr Vector2 kShelfPoint{5, 3};
constexpr Vector2 kCashierPoint{2, -4.5f};
constexpr Vector2 kExit{-6, 4};
constexpr Vector2 kAreaBar{6, -5};

// The same rectangle as the obstacle in SetUp: centre (0, 1) and size (1, 6) give x from -0.5 to
// 0.5 and y from -2 to 4. Change both together, or the path check looks for a wall that stands
// elsewhere.
bool InsideWall(Vector2 p) { return std::fabs(p.x) < 0.5f && p.y > -2 && p.y < 4; }

class SaleRoadTest : public EconomyFixture {
protected:
    void SetUp() override {
        EconomyFixture::SetUp();
        // A fixed seed makes the random choices repeat from run to run.
        engine::Random::InitState(20240601);
        // The store has to know both types before the test body loads their tables.
        AssetStore::RegisterType<TentSettingsDatabase>("TentSettingsDatabase");
        AssetStore::RegisterType<CashierSettingsDatabase>("CashierSettingsDatabase");
        NavMeshSource floor;
        floor.AddWalkableRectangle({0, 0}, {16, 12}).AddObstacleRectangle({0, 1}, {1, 6});
        ASSERT_TRUE(NavigationWorld::Get().Build(floor, {0.15f, 0.05f}));
        buyerSpeed = {2, 2.5f};
        buyerAcceleration = {8, 10};
    }

    // One potion from essence to the shelf, through the tent's and the shelf's own operations.
    void BrewAndShelveOnePotion(TentLogic& tent, ShelfLogic& shelf) {
        // This stands for the first tutorial step; the gathering from the tent below moves the
        // index on from there.
        HelperManager::CallEssenceGathered();  // what the inventory does when it credits essence
        ASSERT_TRUE(tent.TryInitiateOnePotionProduction());
        // Waits for exactly one finished potion, so the tent must hold none when the helper is
        // called. The gathering below empties it again, which is why the test can call the helper
        // twice.
        ASSERT_TRUE(eng->StepUntil([&] { return tent.ProducedPotions() == 1; }, 1000, kStep));
        Vector3 from;
        ASSERT_TRUE(tent.TryInitiateOnePotionGathering(from));
        ASSERT_TRUE(shelf.TryInitiateOnePotionProduction());
    }

    AssetStore store{std::filesystem::path(POTION_TEST_DATA_DIR "/../..") / "assets" / "settings"};
};

TEST_F(SaleRoadTest, APotionGoesFromEssenceToABuyersPaymentAndTheEarningsBuyAnAreaAndRaiseTheCap) {
    auto tent = MakeTent(EssenceType::Purple, 0, store.Load<TentSettingsDatabase>("TentPurple"), 3, {-5, 0});
    ShelfLogic& shelf = *MakeShelf(EssenceType::Purple, 3, {5, 4}, "RightShelf").shelf;
    ShelfLogic& leftShelf = *MakeShelf(EssenceType::Orange, 3, {-5, 4}, "LeftShelf").shelf;
    CashierLogic& cashier = *MakeCashier(store.Load<CashierSettingsDatabase>("Cashier"), true, {2, -5.5f}).cashier;
    auto caps = std::make_shared<BuyerSettingsDatabase>();
    // One buyer at a time to begin with, and two once 20 has been earned in total.
    caps->BuyerSpawningCapUpgrades = {{1, 0}, {2, 20}};
    BuyerSpawner* spawner;
    {
        CreationBatch batch;
        spawner = &Obj("Spawner").AddComponent<BuyerSpawner>();
        spawner->buyerSettings = caps;
        spawner->buyerPrefab = buyerPrefab;
        spawner->spawnPoints = {Point(kDoor)};
        spawner->leftShelfPatrolPoint = Point({-5, 3});
        spawner->rightShelfPatrolPoint = Point(kShelfPoint);
        spawner->cashierPatrolPoint = Point(kCashierPoint);
        spawner->exitPatrolPoint = Point(kExit);
        spawner->leftShelf = leftShelf;
        spawner->rightShelf = shelf;
        spawner->cashierToAssign = cashier;
    }
    ConstructionUnlockArea* area;
    {
        CreationBatch batch;
        BarParts bar = MakeBar(kAreaBar, "StallBar");
        GameObject& go = Obj("Stall");
        area = &go.AddComponent<ConstructionUnlockArea>();
        area->areaId = 5;
        area->areaFillBar = *bar.bar;
        // Exactly the price of one purple potion, so the first sale pays for the area and leaves
        // the wallet at 0.
        area->moneyRequirement = 10;
        area->requirementAmountText = Obj("Price", &go.transform()).AddComponent<Text>();
        area->unlockedAreaObj = Obj("Stall built", &go.transform());
    }
    GameObject& player = Walker("Player", {-3, -5});
    EXPECT_EQ(GameManager::SaveData().GlobalPotionPriceData().PurplePotionPrice(), 10) << "TentPurple's first row";

    // A buyer comes in at once and waits at the empty shelf.
    Frames(1);
    ASSERT_EQ(spawner->LiveBuyerCount(), 1);
    // The Ref turns false once the buyer is destroyed; the waits below use that to follow it
    // without touching a dead object.
    Ref<BuyerAI> buyer = spawner->CurrentNPCs()[0];
    // The potion is brewed only after the buyer has stopped, so this also covers a buyer who
    // arrives before there is anything to take.
    ASSERT_TRUE(eng->StepUntil([&] { return buyer->navMeshAgent->isStopped(); }, 1500, kStep)) << "reaches the shelf";
    EXPECT_LT(Vector2::Distance(Vector2(buyer->transform().position()), kShelfPoint), 0.3f);

    BrewAndShelveOnePotion(*tent.tent, shelf);
    // Essence and gathering from the tent are the two steps so far; placing on the shelf moves
    // nothing.
    EXPECT_EQ(GameManager::SaveData().HelperIndex(), 2);

    // Taken, carried round the wall to the cashier, paid for.
    bool walkedThroughWall = false;
    float nearestCashier = 1e9f;
    // The condition runs as the engine steps, so it also samples the path: one position inside the
    // wall is enough to set the flag, and the smallest distance to the cashier is kept. The wait
    // ends with the first money in the wallet.
    ASSERT_TRUE(eng->StepUntil(
        [&] {
            if (buyer) {
                const Vector2 p(buyer->transform().position());
                walkedThroughWall = walkedThroughWall || InsideWall(p);
                nearestCashier = std::min(nearestCashier, Vector2::Distance(p, kCashierPoint));
            }
            return WalletManager::PlayerMoney() > 0;
        },
        1500, kStep));
    EXPECT_FALSE(walkedThroughWall);
    EXPECT_LT(nearestCashier, 0.3f);
    EXPECT_EQ(WalletManager::PlayerMoney(), 10);
    EXPECT_EQ(WalletManager::TotalMoneyEarned(), 10);
    EXPECT_EQ(GameManager::SaveData().PlayerTotalJuiceSellAnalytics(), 1);
    // Taking the potion from the shelf made it 3, and the sale made it 4.
    EXPECT_EQ(GameManager::SaveData().HelperIndex(), 4) << "the whole tutorial, step by step";
    const auto earned = EventsStartingWith("total_money_earned");
    ASSERT_EQ(earned.size(), 1u);
    EXPECT_EQ(sdk->events().back().parameters.at(0), (engine::AnalyticsParameter{"money_value", "10"}));
    {
        auto disk = ReadSave();
        EXPECT_EQ(disk->PlayerMoney(), 10);
        EXPECT_EQ(disk->TotalMoneyEarned(), 10);
        EXPECT_EQ(disk->PlayerTotalJuiceSellAnalytics(), 1);
    }

    // The buyer leaves by the exit, which frees its slot.
    ASSERT_EQ(buyer->State(), BuyerState::HeadingOut);
    ASSERT_TRUE(eng->StepUntil([&] { return !buyer; }, 1500, kStep)) << "walks out and is removed";
    EXPECT_EQ(spawner->LiveBuyerCount(), 0);

    // The earnings buy the stall through its fill bar.
    MoveTo(player, kAreaBar);
    // The player has to stand on the bar while it fills. Stepping off afterwards keeps the player
    // out of the second sale.
    ASSERT_TRUE(eng->StepUntil([&] { return area->IsUnlocked(); }, 200, kStep));
    MoveTo(player, {-3, -5});
    EXPECT_EQ(WalletManager::PlayerMoney(), 0);
    EXPECT_EQ(EventsStartingWith("gameplay_area_unlocked").size(), 1u);
    EXPECT_EQ(GameManager::SaveData().BuyerSpawningData().SpawningCapUpgradeLevel(), 0) << "10 earned, 20 needed";
    {
        auto disk = ReadSave();
        EXPECT_EQ(disk->PlayerMoney(), 0);
        EXPECT_TRUE(disk->AllAreasData().AreasData().Find(5)->HasUnlockedArea());
    }

    // The next sale carries the earnings to 20: the cap rises at that wallet change.
    ASSERT_TRUE(eng->StepUntil([&] { return spawner->LiveBuyerCount() == 1; }, 500, kStep));
    BrewAndShelveOnePotion(*tent.tent, shelf);
    // Waits on the total earned, not on the wallet: the 10 spent on the stall still count as
    // earned, so 10 + 10 reaches 20 while the wallet alone would hold only 10.
    ASSERT_TRUE(eng->StepUntil([&] { return WalletManager::TotalMoneyEarned() == 20; }, 2000, kStep));
    EXPECT_EQ(GameManager::SaveData().BuyerSpawningData().SpawningCapUpgradeLevel(), 1);
    EXPECT_EQ(spawner->SpawningCap(), 2);
    EXPECT_EQ(ReadSave()->BuyerSpawningData().SpawningCapUpgradeLevel(), 1) << "in the save of that sale";
}

}  // namespace
