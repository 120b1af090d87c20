/*
 * Runs one fight of 300 frames, then compares two separate counts: the kills reported through the
 * wand's hit event and the enemies found dead in the scene. The stick turns the orbiter, the
 * orbiter carries the wand round, and the spawner refills towards its limit as enemies die.
 */
#include <set>

#include "CombatFixture.h"
#include "Enemy/EnemySpawner.h"
#include "Wands/SpinDamageBehaviour.h"

namespace combat_test {
namespace {

// The pieces together: a spinning melee wand on its orbiter, fed through the stick, inside an enemy area
// whose spawner keeps slow enemies on the wand's circle.
TEST_F(CombatTest, ASpinningMeleeWandKillsSpawnedEnemiesAndReportsEachKillOnce) {
    // Speed 2 is 0.2 units per second, so an enemy walks at most 1.2 units in the 6 s.
    auto kind = EnemyKind(10, 2);
    PrefabRegistry::Register(Prefab{"Slime", [kind](GameObject& root) { BuildEnemy(root, kind); }});
    auto spin = std::make_shared<SpinDamageBehaviour>();
    auto rig = MakeWand(WandKind(4, WandType::Melee, {spin}));
    rig->orbiter->inputOrbitType = InputOrbitType::OrbitOnRawAxis;
    rig->orbiter->offsetDistance = 1.2f;
    MakeArea("Area", {}, {8, 8});
    EnemySpawner& spawner = Batch([&]() -> EnemySpawner& {
        auto& s = Object("Spawner", {}).AddComponent<EnemySpawner>();
        for (float a : {0.0f, 90.0f, 180.0f, 270.0f})
            s.spawnPoints.emplace_back(
                Object("Point", {1.8f * std::cos(a * Mathf::Deg2Rad), 1.8f * std::sin(a * Mathf::Deg2Rad), 0})
                    .transform());
        EnemySpawnEntry entry;
        entry.enemy = PrefabRef("Slime");
        s.enemySpawnEntries = {entry};
        s.spawningLimit = 4;
        return s;
    });
    std::vector<Report> reports;
    Record(rig->wand->OnWandHit, reports);

    float angle = 0;
    for (int frame = 0; frame < 300; ++frame) {  // 6 s at 100 turns per minute
        angle += 12;
        Stick(*rig->input, angle);
        Frames(1);
    }
    // Receivers are told apart by address. A dead enemy stays in the scene for 10 s, longer than
    // the fight, so no address is reused and the search below still finds every dead one.
    std::set<IDamageReceiver*> killed;
    int kills = 0;
    for (const auto& r : reports)
        if (r.receiverHealth <= 0) {
            ++kills;
            killed.insert(r.receiver);
        }
    int dead = 0;
    for (EnemyManager* e : FindObjectsOfType<EnemyManager>(true)) dead += e->IsDead();
    EXPECT_FALSE(rig->wand->IsWandHidden());
    EXPECT_FLOAT_EQ(rig->wand->ExtraDamage(), spin->ExtraDamage);
    EXPECT_GE(kills, 4);
    EXPECT_EQ(kills, dead);
    EXPECT_EQ(static_cast<int>(killed.size()), kills) << "no enemy is reported killed twice";
    EXPECT_LE(spawner.LivingEnemyCount(), 4u);
}

}  // namespace
}  // namespace combat_test
