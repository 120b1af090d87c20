/*
 * Checks when, where and what a spawner spawns, and how its count of living enemies follows their
 * deaths. A test builds the spawner in one batch, which returns with the limit already reached,
 * then kills enemies through the normal damage path and steps frames to watch the refills. The
 * spawner hears of a death through the enemy's OnEnemyDestroyed event, so several tests also check
 * that subscription. A frame is 0.02 s, which turns the waits into frame counts.
 */
#include <set>

#include "CombatFixture.h"
#include "Enemy/EnemySpawner.h"
#include "LogCheck.h"

namespace combat_test {
namespace {

// The two enemy kinds differ only in the essence they give, 1 for slime and 2 for imp, and that is
// how a test tells them apart after spawning.
class EnemySpawnerTest : public CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        // Standing enemies, so every enemy stays where it was placed.
        PrefabRegistry::Register(Prefab{"Slime", [this](GameObject& root) { BuildEnemy(root, slime); }});
        PrefabRegistry::Register(Prefab{"Imp", [this](GameObject& root) { BuildEnemy(root, imp); }});
        PrefabRegistry::Register(Prefab{"Rock", [](GameObject&) {}});
    }

    static EnemySpawnEntry Entry(const char* prefab, float weight) {
        EnemySpawnEntry e;
        e.enemy = PrefabRef(prefab);
        e.spawnWeight = weight;
        return e;
    }
    // Points lie 10 units apart on x at a height of 100, so an enemy's position tells which point
    // it came from. All fields must be set inside the batch, because the spawner checks them and
    // spawns up to its limit before the batch returns.
    EnemySpawner& MakeSpawner(int points, std::vector<EnemySpawnEntry> entries, int limit) {
        return Batch([&]() -> EnemySpawner& {
            GameObject& go = Object("Spawner", {});
            auto& s = go.AddComponent<EnemySpawner>();
            for (int i = 0; i < points; ++i)
                s.spawnPoints.emplace_back(
                    Object("Point" + std::to_string(i), {10.0f * static_cast<float>(i), 100, 0}).transform());
            s.enemySpawnEntries = std::move(entries);
            s.spawningLimit = limit;
            return s;
        });
    }
    // Returns a copy of the list, so a test can go on using the pointers while kills shrink the
    // spawner's own list.
    static std::vector<EnemyManager*> Living(const EnemySpawner& s) {
        std::vector<EnemyManager*> out;
        for (const auto& e : s.EnemyManagers()) out.push_back(e.get());
        return out;
    }
    void Kill(EnemyManager& enemy) {
        // Damage of 1000 against a health of 10 kills in one hit.
        DealerStub& d = MakeDealer();
        d.damage = 1000;
        enemy.TryReceiveDamage(d, {});
    }

    std::shared_ptr<UniqueEnemyDatabase> slime = EnemyKind(10, 0, 1);
    std::shared_ptr<UniqueEnemyDatabase> imp = EnemyKind(10, 0, 2);
};

TEST_F(EnemySpawnerTest, TheLimitComesAtOnceAndNoMoreWhileItIsAlive) {
    EnemySpawner& spawner = MakeSpawner(3, {Entry("Slime", 1)}, 10);
    EXPECT_EQ(spawner.LivingEnemyCount(), 10u);
    EXPECT_EQ(FindObjectsOfType<EnemyManager>().size(), 10u);
    // 12 s is more than two of the longest waits, so a spawner that ignored its limit would have
    // added an enemy by now.
    Seconds(12);
    EXPECT_EQ(FindObjectsOfType<EnemyManager>().size(), 10u);
    for (EnemyManager* e : Living(spawner)) EXPECT_EQ(e->transform().parent(), nullptr);
}

TEST_F(EnemySpawnerTest, TheFirstLaterSpawnComesAfterOneWaitOf1Point7To5Point5Seconds) {
    for (int run = 0; run < 5; ++run) {
        SCOPED_TRACE(run);
        EnemySpawner& spawner = MakeSpawner(1, {Entry("Slime", 1)}, 4);
        Kill(*Living(spawner)[0]);
        ASSERT_EQ(spawner.LivingEnemyCount(), 3u);
        int frames = 0;
        // The cap of 400 lies above the allowed 276, so a refill that does not come ends the loop
        // and fails the upper bound instead of hanging.
        while (spawner.LivingEnemyCount() < 4 && frames < 400) {
            Frames(1);
            ++frames;
        }
        EXPECT_GE(frames, 85);   // 1.7 s
        EXPECT_LE(frames, 276);  // 5.5 s, and the frame it may land short by
        // Enemies have no parent and outlive their spawner, so each run removes them itself, the
        // dead one included.
        for (EnemyManager* e : FindObjectsOfType<EnemyManager>(true)) DestroyImmediate(&e->gameObject());
        DestroyImmediate(&spawner.gameObject());
    }
}

TEST_F(EnemySpawnerTest, KillsAreMadeGoodOnePerWait) {
    EnemySpawner& spawner = MakeSpawner(2, {Entry("Slime", 1)}, 10);
    auto living = Living(spawner);
    for (int i = 0; i < 3; ++i) Kill(*living[static_cast<std::size_t>(i)]);
    EXPECT_EQ(spawner.LivingEnemyCount(), 7u);

    std::vector<int> refills;
    // Three waits take at most 3 * 276 = 828 frames, well inside the 1500.
    for (int frame = 1; frame <= 1500 && spawner.LivingEnemyCount() < 10; ++frame) {
        const std::size_t before = spawner.LivingEnemyCount();
        Frames(1);
        // Checked on every frame: three open places must not be filled together when one wait
        // ends.
        ASSERT_LE(spawner.LivingEnemyCount(), before + 1);
        if (spawner.LivingEnemyCount() > before) refills.push_back(frame);
    }
    ASSERT_EQ(refills.size(), 3u);
    for (std::size_t i = 1; i < refills.size(); ++i) {
        // Only the gaps between refills are measured here; each must be a full wait of its own,
        // 1.7 to 5.5 s.
        EXPECT_GE(refills[i] - refills[i - 1], 85);
        EXPECT_LE(refills[i] - refills[i - 1], 276);
    }
    Seconds(12);
    EXPECT_EQ(spawner.LivingEnemyCount(), 10u);
}

TEST_F(EnemySpawnerTest, EverySpawnPointIsUsedTheLastOneIncluded) {
    for (int points : {1, 2, 4}) {
        SCOPED_TRACE(testing::Message() << points << " points");
        // With equal chances, 120 draws would practically never leave out one of four points, so a
        // gap means that a point cannot be drawn.
        EnemySpawner& spawner = MakeSpawner(points, {Entry("Slime", 1)}, 120);
        std::set<int> used;
        for (EnemyManager* e : Living(spawner)) {
            const Vector3 p = e->transform().position();
            EXPECT_FLOAT_EQ(p.y, 100);
            // Turns x back into the point's index: 30 becomes 3. Rounding absorbs float error.
            used.insert(static_cast<int>(std::lround(p.x / 10)));
        }
        EXPECT_EQ(static_cast<int>(used.size()), points);
        // The highest index must come up too, which a draw that stops one short would fail.
        EXPECT_EQ(*used.rbegin(), points - 1);
        for (EnemyManager* e : FindObjectsOfType<EnemyManager>(true)) DestroyImmediate(&e->gameObject());
        DestroyImmediate(&spawner.gameObject());
    }
}

TEST_F(EnemySpawnerTest, KindsAreDrawnByWeight) {
    EnemySpawner& spawner = MakeSpawner(1, {Entry("Slime", 0.5f), Entry("Imp", 1.5f)}, 800);
    int slimes = 0;
    // Only slimes give an essence of 1.
    for (EnemyManager* e : Living(spawner)) slimes += e->EssenceGiven() == 1;
    // The weights need not add up to 1: 0.5 / (0.5 + 1.5) = 0.25, so about 200 of 800 are slimes.
    // The tolerance of 0.05 allows 40 either way, over three standard deviations.
    EXPECT_NEAR(slimes / 800.0, 0.25, 0.05);
}

TEST_F(EnemySpawnerTest, ALimitOfZeroSpawnsNothingEver) {
    EnemySpawner& spawner = MakeSpawner(1, {Entry("Slime", 1)}, 0);
    // 20 s covers more than three of the longest waits, so a late spawn would show as well.
    Seconds(20);
    EXPECT_EQ(spawner.LivingEnemyCount(), 0u);
    EXPECT_TRUE(FindObjectsOfType<EnemyManager>(true).empty());
}

TEST_F(EnemySpawnerTest, AnEnemyReportingItsDeathTwiceLeavesTheCountOnce) {
    EnemySpawner& spawner = MakeSpawner(1, {Entry("Slime", 1)}, 5);
    EnemyManager& enemy = *Living(spawner)[0];
    EXPECT_EQ(enemy.OnEnemyDestroyed.Count(), 1u);
    // The event is raised by hand. The first raise takes the enemy off the list and ends the
    // subscription, so the second finds no listener and the count stays at 4, not 3.
    enemy.OnEnemyDestroyed.Raise(enemy);
    enemy.OnEnemyDestroyed.Raise(enemy);
    EXPECT_EQ(spawner.LivingEnemyCount(), 4u);
    EXPECT_EQ(enemy.OnEnemyDestroyed.Count(), 0u);
}

TEST_F(EnemySpawnerTest, ABrokenSpawnerIsRefusedWhenCreatedAndMakesNothing) {
    testing_support::ExpectLogError("has no spawn points", 1);
    testing_support::ExpectLogError("has no enemy spawn entries", 1);
    testing_support::ExpectLogError("has no EnemyManager on its root", 1);
    struct Case {
        const char* name;
        int points;
        std::vector<EnemySpawnEntry> entries;
        const char* message;
    };
    const Case cases[] = {
        {"no spawn points", 0, {Entry("Slime", 1)}, "EnemySpawner on 'Spawner' has no spawn points"},
        {"no entries", 2, {}, "EnemySpawner on 'Spawner' has no enemy spawn entries"},
        {"a template without an enemy", 1, {Entry("Rock", 1)}, "the prefab \"Rock\" has no EnemyManager on its root"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::LogCapture logs;
        EnemySpawner& spawner = MakeSpawner(c.points, c.entries, 3);
        Frames(1);
        EXPECT_TRUE(logs.Contains(c.message));
        EXPECT_EQ(spawner.LivingEnemyCount(), 0u);
        // The count covers the whole scene, so an object left behind by the refused prefab would
        // show. For the Rock case it is 1 spawner + 1 point + 1 probe = 3.
        EXPECT_EQ(GameObject::Create("probe").scene()->objectCount(), static_cast<std::size_t>(2 + c.points))
            << "the spawner, its points and the probe, nothing else";
        DestroyImmediate(&spawner.gameObject());
        // The points and the probe are roots of their own and must go too, or the next case would
        // count them.
        for (GameObject* root : SceneManager::GetActiveScene().GetRootGameObjects()) DestroyImmediate(root);
    }
}

TEST_F(EnemySpawnerTest, ADestroyedSpawnerNoLongerHearsItsEnemiesDie) {
    EnemySpawner& spawner = MakeSpawner(1, {Entry("Slime", 1)}, 2);
    EnemyManager& enemy = *Living(spawner)[0];
    DestroyImmediate(&spawner.gameObject());
    // The enemy lives on after its spawner, so a subscription left in place would call into a
    // destroyed object when the enemy dies below.
    EXPECT_EQ(enemy.OnEnemyDestroyed.Count(), 0u);
    Kill(enemy);
    EXPECT_TRUE(enemy.IsDead());
}

TEST_F(EnemySpawnerTest, SettingsAreCopiedOntoTheSpawner) {
    EnemySpawnerSettings settings;
    settings.enemySpawnEntries = {Entry("Imp", 2), Entry("Slime", 1)};
    settings.minSpawningInterval = 3;
    settings.maxSpawningInterval = 4;
    settings.spawningLimit = 6;
    EnemySpawner& spawner = Batch([&]() -> EnemySpawner& {
        auto& s = Object("Spawner", {}).AddComponent<EnemySpawner>();
        s.spawnPoints.emplace_back(Object("P", {}).transform());
        // Must run before the batch ends: without the entries the spawner would be refused, and
        // the count of 6 below shows that the copied limit was in force at the first spawn.
        s.ApplySettings(settings);
        return s;
    });
    EXPECT_EQ(spawner.LivingEnemyCount(), 6u);
    ASSERT_EQ(spawner.enemySpawnEntries.size(), 2u);
    EXPECT_EQ(spawner.enemySpawnEntries[0].enemy.name(), "Imp");
    EXPECT_FLOAT_EQ(spawner.minSpawningInterval, 3);
    EXPECT_FLOAT_EQ(spawner.maxSpawningInterval, 4);
}

}  // namespace
}  // namespace combat_test
