#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "FighterFixture.h"

using namespace player_test;

namespace {

// From the fight to the cauldron in simulated time: the player walks into an enemy area with the stick,
// the wand orbits with it and kills an enemy, the hub credits the essence, and standing at a tent of
// that kind hands the essence over one per contact of the delivery trigger.
//
// Frames of 0.01 s divide the trigger's 0.05 s phases; frames of 1/60 s end each phase on a whole frame.
// Either way its contacts come every 0.1 s.
class FightTest : public FighterTest, public ::testing::WithParamInterface<float> {
protected:
    float Frame() const { return GetParam(); }
    bool Until(const std::function<bool()>& done, float seconds) {
        return eng->StepUntil(done, static_cast<int>(seconds / Frame()), Frame());
    }
    void Run(float seconds) { eng->StepFrames(static_cast<int>(seconds / Frame() + 0.5f), Frame()); }

    // Walks left to the tent at (-4, 0) and stands there; returns the times of the deliveries.
    std::vector<double> DeliverAtTent(Fighter& f, TentRig& tent, int essence) {
        std::vector<double> times;
        f.player.inventory->InventoryCollectFeedbacks.Add([&] { times.push_back(Time::timeAsDouble()); });
        Stick(*f.player.input, 180);
        EXPECT_TRUE(Until([&] { return !times.empty(); }, 5));
        f.player.input->SetInput({0, 0});
        Run(0.1f * static_cast<float>(essence) + 0.5f);
        EXPECT_EQ(tent.tent->PotionsToProduce() + tent.tent->ProducedPotions(), essence);
        return times;
    }
    // The first contact comes when the trigger reaches the tent, which may be in the middle of an on
    // phase; every later one comes with a switch-on, 0.1 s after the one before.
    static void ExpectTenthOfASecondApart(const std::vector<double>& times, std::size_t count) {
        ASSERT_EQ(times.size(), count);
        EXPECT_LE(times[1] - times[0], 0.1 + 1e-4);
        for (std::size_t i = 2; i < times.size(); ++i) EXPECT_NEAR(times[i] - times[i - 1], 0.1, 1e-4) << i;
    }
};
INSTANTIATE_TEST_SUITE_P(Frames, FightTest, ::testing::Values(0.01f, 1.0f / 60),
                         [](const auto& p) { return p.param == 0.01f ? "Hundredths" : "Sixtieths"; });

TEST_P(FightTest, AMeleeWandKillsAnEnemyAndItsEssenceReachesTheTent) {
    TentRig tent = MakeTent({-4, 0}, EssenceType::Orange);
    MakeEnemyArea({8, 0}, {6, 6});
    EnemyManager& enemy = MakeEnemy(EnemyKind(10, 3, EssenceType::Orange), {8, 0});
    Fighter f = MakeFighter({0, 0}, WandKind(WandType::Melee, 5));
    int kills = 0, hits = 0;
    float slowestAtHit = 1;
    f.hub->PlayerKillFeedbacks.Add([&](Hurtbox2D&) { ++kills; });
    f.hub->PlayerDealDamageFeedbacks.Add([&](Hurtbox2D&) {
        ++hits;
        slowestAtHit = std::min(slowestAtHit, f.player.movement->SlowdownRate());
    });

    Stick(*f.player.input, 0);
    Run(0.1f);
    EXPECT_TRUE(f.wand->IsWandHidden());  // outside the area
    // The wand orbits one unit toward the stick, its head facing the way the stick points.
    const Vector3 ahead = f.wand->transform().position() - f.player.root->transform().position();
    EXPECT_NEAR(ahead.x, 1, 0.1f);  // it trails the walking player a little
    EXPECT_NEAR(ahead.y, 0, 1e-3f);
    EXPECT_GT(f.head->transform().position().x, f.wand->transform().position().x);
    Stick(*f.player.input, 90);
    Run(0.1f);
    const Vector3 up = f.wand->transform().position() - f.player.root->transform().position();
    EXPECT_NEAR(up.x, 0, 0.05f);
    EXPECT_NEAR(up.y, 1, 0.1f);

    Stick(*f.player.input, 0);
    ASSERT_TRUE(Until([&] { return enemy.IsDead(); }, 5));
    EXPECT_FALSE(f.wand->IsWandHidden());
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(hits, 2);                      // one that left it alive, one that killed it
    EXPECT_NEAR(slowestAtHit, 0.9f, 0.01f);  // the first hit slowed the player
    EXPECT_EQ(Record(), (Counts{0, 3, 0, 0}));
    EXPECT_EQ(f.player.counter->text(), "3/24");
    EXPECT_EQ(GameManager::SaveData().HelperIndex(), 1);  // the tutorial's first step

    ExpectTenthOfASecondApart(DeliverAtTent(f, tent, 3), 3);
    EXPECT_TRUE(f.wand->IsWandHidden());
    EXPECT_EQ(Record(), (Counts{}));
    EXPECT_EQ(f.player.counter->text(), "0/24");
}

TEST_P(FightTest, ARangedWandsProjectilesKillAnEnemyAndItsEssenceReachesTheTent) {
    TentRig tent = MakeTent({-4, 0}, EssenceType::Purple);
    MakeEnemyArea({8, 0}, {6, 6});
    EnemyManager& enemy = MakeEnemy(EnemyKind(10, 3, EssenceType::Purple), {9, 0});
    Fighter f = MakeFighter({0, 0}, WandKind(WandType::Ranged, 5, {Shooting(9, 0.3f)}));
    int kills = 0;
    std::vector<float> slowdownAtHits;
    f.hub->PlayerKillFeedbacks.Add([&](Hurtbox2D&) { ++kills; });
    f.hub->PlayerDealDamageFeedbacks.Add(
        [&](Hurtbox2D&) { slowdownAtHits.push_back(f.player.movement->SlowdownRate()); });

    // Into the area, then stand: the wand keeps its heading and fires along it.
    Stick(*f.player.input, 0);
    ASSERT_TRUE(Until([&] { return !f.wand->IsWandHidden(); }, 5));
    f.player.input->SetInput({0, 0});
    Run(0.05f);
    const Vector3 standing = f.player.root->transform().position();
    EXPECT_LT(standing.x, 6);  // out of the head's reach: only projectiles can hit

    ASSERT_TRUE(Until([&] { return enemy.IsDead(); }, 5));
    EXPECT_GE(FindObjectsOfType<ProjectileManager>().size(), 1u);
    EXPECT_NEAR(f.player.root->transform().position().x, standing.x, 1e-4f);
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(slowdownAtHits, (std::vector<float>{1, 1}));  // a ranged wand never slows the player
    EXPECT_EQ(Record(), (Counts{3, 0, 0, 0}));
    EXPECT_EQ(f.player.counter->text(), "3/24");

    ExpectTenthOfASecondApart(DeliverAtTent(f, tent, 3), 3);
    EXPECT_EQ(Record(), (Counts{}));
}

}  // namespace
