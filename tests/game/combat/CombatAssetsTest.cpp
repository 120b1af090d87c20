/*
 * Checks the combat asset files for wands, wand behaviours, enemies and spawners by loading them
 * through an AssetStore. The first tests read the real settings folder and check that references
 * resolve, that values fit together and that wands of one asset share a behaviour instance. The
 * last test copies the combat files to a temporary folder, swaps one for a faulty text and expects
 * an AssetError that names file and field. Asset types and prefab names are registered before a
 * store loads anything, which SetUp does once the base fixture has built the engine.
 */
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "CombatFixture.h"
#include "Enemy/EnemySpawnerSettings.h"
#include "Settings/GameAssetTypes.h"
#include "Wands/ShootBehaviour.h"
#include "Wands/SpinDamageBehaviour.h"

namespace combat_test {
namespace {

// File names without .json that CopyWith puts in the temporary folder. A new asset that one of
// these refers to has to be listed too, or loading from the copy fails on the reference.
const char* const COMBAT_ASSETS[] = {"MeleeWand",        "RangedWand",       "WandShoot",
                                     "WandSpinDamage",   "EnemyPurpleSlime", "EnemyOrangeImp",
                                     "EnemyPurpleBrute", "SpawnerMeadow",    "SpawnerEmbers"};
// Prefab names, as the spawners refer to them; the enemy databases use the same three names as
// asset files.
const char* const ENEMY_PREFABS[] = {"EnemyPurpleSlime", "EnemyOrangeImp", "EnemyPurpleBrute"};

class CombatAssetsTest : public CombatTest {
protected:
    void SetUp() override {
        // The base TearDown clears the prefab registry, so the prefabs are registered anew for
        // each test.
        CombatTest::SetUp();
        RegisterGameAssetTypes();
        // The loads need these names to resolve, but no test here builds an instance, so the build
        // functions stay empty.
        PrefabRegistry::Register(Prefab{"Projectile", [](GameObject&) {}});
        for (const char* name : ENEMY_PREFABS) PrefabRegistry::Register(Prefab{name, [](GameObject&) {}});
    }
    void TearDown() override {
        // Empty unless the test called CopyWith, which uses one folder per test, so a single
        // removal covers all its calls.
        if (!scratch.empty()) std::filesystem::remove_all(scratch);
        CombatTest::TearDown();
    }
    static std::filesystem::path RealFolder() {
        return std::filesystem::path(POTION_TEST_DATA_DIR) / ".." / ".." / "assets" / "settings";
    }
    // A copy of the combat assets in which one file is replaced.
    std::filesystem::path CopyWith(const std::string& name, const std::string& text) {
        // The process id and the test name keep runs that go side by side from writing into one
        // folder.
        scratch =
            std::filesystem::temp_directory_path() / ("potion_combat_" + std::to_string(::getpid()) + "_" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier call or an aborted run left, since copy_file fails on a file that
        // already exists.
        std::filesystem::remove_all(scratch);
        std::filesystem::create_directories(scratch);
        for (const char* asset : COMBAT_ASSETS)
            std::filesystem::copy_file(RealFolder() / (std::string(asset) + ".json"),
                                       scratch / (std::string(asset) + ".json"));
        // The replacement comes after the copies and truncates the file already there. The stream
        // is a temporary, closed at the end of this statement, so the text is written out before a
        // store opens the file.
        std::ofstream(scratch / (name + ".json"), std::ios::trunc) << text;
        return scratch;
    }

    std::filesystem::path scratch;
};

TEST_F(CombatAssetsTest, TheRealAssetsLoadAndFitTogether) {
    AssetStore store(RealFolder());
    auto melee = store.Load<UniqueWandDatabase>("MeleeWand");
    auto ranged = store.Load<UniqueWandDatabase>("RangedWand");
    EXPECT_EQ(melee->WandType, WandType::Melee);
    EXPECT_EQ(ranged->WandType, WandType::Ranged);
    ASSERT_EQ(melee->MainWandBehaviours.size(), 1u);
    ASSERT_EQ(ranged->MainWandBehaviours.size(), 1u);
    // One instance per asset: the wand's behaviour is the asset itself.
    EXPECT_EQ(melee->MainWandBehaviours[0], store.Load<SpinDamageBehaviour>("WandSpinDamage"));
    auto shoot = store.Load<ShootBehaviour>("WandShoot");
    EXPECT_EQ(ranged->MainWandBehaviours[0], shoot);
    EXPECT_EQ(shoot->ProjectilePrefab.name(), "Projectile");
    EXPECT_GT(shoot->ProjectileSpeed, 0);

    EXPECT_EQ(store.Load<UniqueEnemyDatabase>("EnemyPurpleSlime")->EssenceType, EssenceType::Purple);
    EXPECT_EQ(store.Load<UniqueEnemyDatabase>("EnemyOrangeImp")->EssenceType, EssenceType::Orange);
    EXPECT_EQ(store.Load<UniqueEnemyDatabase>("EnemyPurpleBrute")->EssenceType, EssenceType::Purple);

    // Collects over both spawners: the comparison at the end requires each of the three enemy
    // prefabs to appear in at least one of them, and no other prefab.
    std::set<std::string> spawned;
    for (const char* name : {"SpawnerMeadow", "SpawnerEmbers"}) {
        SCOPED_TRACE(name);
        auto spawner = store.Load<EnemySpawnerSettings>(name);
        EXPECT_GT(spawner->spawningLimit, 0);
        EXPECT_LE(spawner->minSpawningInterval, spawner->maxSpawningInterval);
        for (const auto& entry : spawner->enemySpawnEntries) {
            EXPECT_GT(entry.spawnWeight, 0);
            spawned.insert(entry.enemy.name());
        }
    }
    EXPECT_EQ(spawned, (std::set<std::string>{"EnemyPurpleSlime", "EnemyOrangeImp", "EnemyPurpleBrute"}));
}

TEST_F(CombatAssetsTest, TheMeleeWandKillsAWeakEnemyInTwoOrThreeHits) {
    AssetStore store(RealFolder());
    auto melee = store.Load<UniqueWandDatabase>("MeleeWand");
    const float spinBonus = store.Load<SpinDamageBehaviour>("WandSpinDamage")->ExtraDamage;
    for (const char* weak : {"EnemyPurpleSlime", "EnemyOrangeImp"}) {
        SCOPED_TRACE(weak);
        const float health = store.Load<UniqueEnemyDatabase>(weak)->Health;
        // Hits are counted as health divided by damage, rounded up. With health 10, damage 4 and a
        // bonus of 2, say, 10 / 4 = 2.5 gives three hits and 10 / 6 = 1.67 gives two, which meets
        // all three checks.
        EXPECT_GE(std::ceil(health / melee->Damage), 2);
        EXPECT_LE(std::ceil(health / melee->Damage), 3);
        EXPECT_GE(std::ceil(health / (melee->Damage + spinBonus)), 2) << "a spun wand still needs two";
    }
    const float brute = store.Load<UniqueEnemyDatabase>("EnemyPurpleBrute")->Health;
    EXPECT_GT(brute, store.Load<UniqueEnemyDatabase>("EnemyPurpleSlime")->Health * 2);
}

TEST_F(CombatAssetsTest, WandsListingTheSameBehaviourShareItsRunningState) {
    AssetStore store(RealFolder());
    auto melee = store.Load<UniqueWandDatabase>("MeleeWand");
    auto spin = store.Load<SpinDamageBehaviour>("WandSpinDamage");
    auto first = MakeWand(melee);
    // Starts the bonus at zero, so that the value compared at the end is what the behaviour added.
    first->wand->SetExtraDamage(0);
    Stick(*first->input, 0);
    Frames(1);
    // Changes the loaded instance in memory, which the wand's behaviour list points to as well,
    // and not the file.
    spin->RpmMin = -1;  // any spin is above
    spin->ExecuteUpdateBehaviour(*first->wand);
    ASSERT_TRUE(spin->HasAddedExtraDamage());

    // A second wand on the same asset resets the state the first one relies on.
    auto second = MakeWand(melee, true, {50, 0, 0});
    EXPECT_FALSE(spin->HasAddedExtraDamage());
    EXPECT_FLOAT_EQ(first->wand->ExtraDamage(), spin->ExtraDamage);
}

TEST_F(CombatAssetsTest, ABrokenAssetIsRefusedNamingItsFileAndField) {
    struct Case {
        // The file to replace, its new content and the path the error must carry. Nested values
        // are written like enemySpawnEntries[1].spawnWeight, with indexes from 0.
        const char* asset;
        const char* text;
        const char* field;
    };
    // Each row breaks one rule: a number out of range, an unknown enum word, a reference to no
    // asset or to one of another type, an unregistered prefab, a missing field, an unknown field
    // or an empty list. The rest of the text has to stay valid, or another field could be reported
    // first.
    const Case cases[] = {
        {"MeleeWand",
         R"({"type": "UniqueWandDatabase", "WandId": 0, "Damage": -1, "KnockbackValue": 6, "HurtWhenStatic": false,
             "WandType": "Melee", "MainWandBehaviours": []})",
         "Damage"},
        {"MeleeWand",
         R"({"type": "UniqueWandDatabase", "WandId": 0, "Damage": 4, "KnockbackValue": 6, "HurtWhenStatic": false,
             "WandType": "Staff", "MainWandBehaviours": []})",
         "WandType"},
        {"MeleeWand",
         R"({"type": "UniqueWandDatabase", "WandId": 0, "Damage": 4, "KnockbackValue": 6, "HurtWhenStatic": false,
             "WandType": "Melee", "MainWandBehaviours": ["WandSpinDamag"]})",
         "MainWandBehaviours[0]"},
        {"MeleeWand",
         R"({"type": "UniqueWandDatabase", "WandId": 0, "Damage": 4, "KnockbackValue": 6, "HurtWhenStatic": false,
             "WandType": "Melee", "MainWandBehaviours": ["EnemyPurpleSlime"]})",
         "MainWandBehaviours[0]"},
        {"WandShoot",
         R"({"type": "ShootBehaviour", "ProjectileSpeed": 9, "ProjectileInterval": 0.8, "ProjectileBurstCount": 3,
             "ProjectileBurstSpread": 20, "ProjectilePrefab": "Arrow"})",
         "ProjectilePrefab"},
        {"WandSpinDamage", R"({"type": "SpinDamageBehaviour", "ExtraDamage": 2})", "RpmMin"},
        {"EnemyOrangeImp",
         R"({"type": "UniqueEnemyDatabase", "EnemyId": 1, "Health": 12, "MovementSpeed": 26, "EssenceGiven": 1,
             "EssenceType": "Green"})",
         "EssenceType"},
        {"EnemyPurpleSlime",
         R"({"type": "UniqueEnemyDatabase", "EnemyId": 0, "Health": 10, "MovementSpeed": 18, "EssenceGiven": 1,
             "EssenceType": "Purple", "Armor": 3})",
         "Armor"},
        // With no health an enemy would read as dead before any hit and give essence for refused hits.
        {"EnemyPurpleSlime",
         R"({"type": "UniqueEnemyDatabase", "EnemyId": 0, "Health": 0, "MovementSpeed": 18, "EssenceGiven": 1,
             "EssenceType": "Purple"})",
         "Health"},
        {"SpawnerMeadow",
         R"({"type": "EnemySpawnerSettings", "enemySpawnEntries": [{"enemy": "EnemyPurpleSlime", "spawnWeight": 1},
             {"enemy": "EnemyPurpleBrute", "spawnWeight": -0.2}], "minSpawningInterval": 1.7,
             "maxSpawningInterval": 5.5, "spawningLimit": 10})",
         "enemySpawnEntries[1].spawnWeight"},
        {"SpawnerMeadow",
         R"({"type": "EnemySpawnerSettings", "enemySpawnEntries": [{"enemy": "EnemyGhost", "spawnWeight": 1}],
             "minSpawningInterval": 1.7, "maxSpawningInterval": 5.5, "spawningLimit": 10})",
         "enemySpawnEntries[0].enemy"},
        {"SpawnerEmbers",
         R"({"type": "EnemySpawnerSettings", "enemySpawnEntries": [], "minSpawningInterval": 1.7,
             "maxSpawningInterval": 5.5, "spawningLimit": 10})",
         "enemySpawnEntries"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.asset << " / " << c.field);
        // A new folder and a new store for each row, so neither an earlier replacement nor an
        // asset loaded before can carry over.
        AssetStore store(CopyWith(c.asset, c.text));
        try {
            // Loading as the base type Asset lets one loop cover the wand, behaviour, enemy and
            // spawner files. Reaching the next line means that the faulty text was accepted; the
            // failure is not fatal, so the remaining rows still run.
            store.Load<Asset>(c.asset);
            ADD_FAILURE() << "loaded";
        } catch (const AssetError& e) {
            // The file named is the one that holds the bad value. For the row where MeleeWand
            // lists EnemyPurpleSlime as a behaviour, that is MeleeWand.json and not the enemy's
            // file.
            EXPECT_EQ(std::filesystem::path(e.file()).filename().string(), std::string(c.asset) + ".json");
            EXPECT_EQ(e.field(), c.field) << e.what();
        }
    }
}

}  // namespace
}  // namespace combat_test
