/*
 * Builds the real scenes without a display, drives them with simulated frames and checks the
 * objects and save data that result. One test goes through the start scene and its splash, while
 * the others have the fixture boot the level first and then let time pass. The shared helpers
 * count enemies by searching the running scene, so they give the state at the moment of the call.
 * Each test ends or nearly ends by requiring that the fixture's problem list is empty, and prints
 * the list if it is not.
 */
#include <cmath>

#include "Constructions/AreaData.h"
#include "Constructions/CashierLogic.h"
#include "Constructions/ShelfLogic.h"
#include "Constructions/TentLogic.h"
#include "Enemy/EnemyManager.h"
#include "Enemy/EnemySpawner.h"
#include "Game/GameManager.h"
#include "Game/SavingManager.h"
#include "Helpers/HelperManager.h"
#include "LevelFixture.h"
#include "LevelLayout.h"
#include "Misc/SplashLoader/SplashLoader.h"
#include "NPCs/BuyerSpawner.h"
#include "Player/IPlayerInventoryData.h"
#include "Player/PlayerInput.h"
#include "Player/PlayerMovement.h"
#include "Saving/Factories/GameSaveDataFactory.h"
#include "UI/HowToPlayScreen.h"
#include "Visuals.h"
#include "Wands/WandManager.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/ParticleSystem.h"

namespace {

using engine::FindObjectOfType;
using engine::FindObjectsOfType;
using engine::Vector2;
using engine::Vector3;
namespace layout = content::layout;

// The helpers are static because they read only global engine state, which also lets a lambda
// without captures call them as a stepping condition.
class LevelScene : public LevelFixture {
protected:
    static std::string ActiveScene() { return engine::SceneManager::GetActiveScene().name(); }

    // Sums what each spawner reports as living, so the total covers all areas together and does
    // not show how it is split.
    static int LivingEnemies() {
        int n = 0;
        for (auto* spawner : FindObjectsOfType<EnemySpawner>()) n += static_cast<int>(spawner->LivingEnemyCount());
        return n;
    }
    static int DeadEnemies() {
        int n = 0;
        // Inactive objects are searched too, so a dead enemy still counts once its object is
        // switched off.
        for (auto* enemy : FindObjectsOfType<EnemyManager>(true))
            if (enemy->Health() <= 0) ++n;
        return n;
    }
};

TEST_F(LevelScene, BothScenesBuildHeadlessWithAFreshSave) {
    eng->Boot(content::START_SCENE);
    ASSERT_EQ(ActiveScene(), content::START_SCENE);
    ASSERT_NE(FindObjectOfType<SplashLoader>(), nullptr);
    // Headless time only: the splash's fades and least time. The frames wait for its load's worker.
    ASSERT_TRUE(eng->StepUntil([] { return ActiveScene() == content::LEVEL_SCENE; }, 600, 1.0f / 60));
    Seconds(1);
    EXPECT_TRUE(std::filesystem::exists(SavePath())) << "a new save is written at once";

    EXPECT_NE(GameManager::Instance(), nullptr);
    EXPECT_EQ(FindObjectsOfType<TentLogic>().size(), 2u);
    EXPECT_EQ(FindObjectsOfType<ShelfLogic>().size(), 2u);
    EXPECT_EQ(FindObjectsOfType<CashierLogic>().size(), 1u);
    EXPECT_EQ(FindObjectsOfType<EnemySpawner>().size(), 3u);
    EXPECT_EQ(LivingEnemies(), 28) << "each spawner makes its limit at once";
    EXPECT_NE(FindObjectOfType<WandManager>(), nullptr);
    EXPECT_NE(FindObjectOfType<PlayerMovement>(), nullptr);
    // A new player sees the slides, the first tutorial step, and only the purple tent and shelf working.
    EXPECT_NE(FindObjectOfType<HowToPlayScreen>(), nullptr);
    // The pointer is dereferenced below, so a missing manager must end the test here rather than
    // crash it.
    auto* helpers = FindObjectOfType<HelperManager>();
    ASSERT_NE(helpers, nullptr);
    EXPECT_TRUE(helpers->essenceGatheringHelpers->activeSelf());
    EXPECT_FALSE(helpers->cashierHelpers->activeSelf());
    // Comparing for equality checks both directions: the purple tent must be active and any other
    // kind must not be. The tents are found although their ready state is hidden, since that is a
    // separate object.
    for (auto* tent : FindObjectsOfType<TentLogic>())
        EXPECT_EQ(tent->readyState->activeInHierarchy(), tent->PotionEssenceType() == EssenceType::Purple);
    for (auto* shelf : FindObjectsOfType<ShelfLogic>())
        EXPECT_EQ(shelf->readyState->activeInHierarchy(), shelf->PotionEssenceType() == EssenceType::Purple);
    // The splash stays, invisible, out of the level's way.
    EXPECT_NE(FindObjectOfType<SplashLoader>(), nullptr);
    EXPECT_TRUE(Problems().empty()) << ::testing::PrintToString(Problems());
}

TEST_F(LevelScene, AMinuteStandingStillBreaksNothing) {
    BootLevel();
    auto* player = FindObjectOfType<PlayerMovement>();
    ASSERT_NE(player, nullptr);
    // Kept as a value, so the later comparison is with the place where the player began.
    const Vector3 start = player->transform().position();
    Seconds(60);
    EXPECT_TRUE(Problems().empty()) << ::testing::PrintToString(Problems());
    EXPECT_LT(Vector3::Distance(player->transform().position(), start), 0.01f);
    EXPECT_EQ(LivingEnemies(), 28) << "nobody fought";
    // Buyers came for potions that are not there yet, and wait at the shelf.
    EXPECT_EQ(FindObjectsOfType<TentLogic>()[0]->ProducedPotions(), 0);
}

TEST_F(LevelScene, AMinuteOfFightingInTheMeadowKeepsEnemiesInside) {
    BootLevel();
    auto* input = FindObjectOfType<PlayerInput>();
    ASSERT_NE(input, nullptr);
    auto* wand = FindObjectOfType<WandManager>();
    ASSERT_NE(wand, nullptr);
    eng->StepFrames(2, 1.0f / 60);
    EXPECT_TRUE(wand->IsWandHidden()) << "no wand in the shop";
    // Up into the meadow, then round in circles through the slimes.
    int killed = 0;
    // Negative means no essence yet. The lower bound checked after the loop is needed because -1
    // alone would satisfy the limit of 15 seconds.
    float firstEssence = -1;
    // 3600 frames of 1/60 s make the minute.
    for (int frame = 0; frame < 60 * 60; ++frame) {
        const float t = static_cast<float>(frame) / 60;
        const float angle = t * 2.2f;
        // The stick points straight up through frame 149 (t = 2.48). At frame 150, t is exactly
        // 2.5, so circling begins with an angle of 5.5 radians, down and to the right. At 2.2
        // radians a second a full turn takes about 2.9 s.
        const Vector2 stick = t < 2.5f ? Vector2{0, 100} : Vector2{std::cos(angle) * 100, std::sin(angle) * 100};
        input->SetInput(stick);
        eng->Step(1.0f / 60);
        // Keeps the highest number dead at one moment, because the count can fall again. It is not
        // the total number of kills.
        killed = std::max(killed, DeadEnemies());
        if (frame == 150) {
            EXPECT_FALSE(wand->IsWandHidden()) << "the wand shows in the meadow";
        }
        if (firstEssence < 0 && GameManager::SaveData().PlayerInventoryData().CurrentPurpleEssence() > 0)
            firstEssence = t;
    }
    // A new player's first essence comes quickly: the slimes wait just past the shop's door.
    EXPECT_GE(firstEssence, 0);
    EXPECT_LT(firstEssence, 15);
    EXPECT_TRUE(Problems().empty()) << ::testing::PrintToString(Problems());
    EXPECT_GT(killed, 0) << "the wand fought";
    // With the stick let go the wand deals no more hits, and every hit and death effect removes itself.
    input->SetInput({0, 0});
    Seconds(2);
    // Only particle systems set to destroy themselves when they stop are counted; others may stay
    // in the scene. Inactive ones are included, so a leftover cannot hide by being switched off.
    int effects = 0;
    for (auto* ps : FindObjectsOfType<engine::ParticleSystem>(true))
        if (ps->main.stopAction == engine::ParticleStopAction::Destroy) ++effects;
    EXPECT_EQ(effects, 0);
    const auto& carried = GameManager::SaveData().PlayerInventoryData();
    EXPECT_GT(carried.CurrentPurpleEssence(), 0) << "kills give essence";
    for (auto* spawner : FindObjectsOfType<EnemySpawner>())
        for (const auto& enemy : spawner->EnemyManagers()) {
            const Vector3 p = enemy->enemyRigidbody->transform().position();
            // Being in any one of the three areas is enough; the test does not tie an enemy to its
            // own spawner's area.
            const bool inside = layout::MEADOW.Contains({p.x, p.y}) || layout::EMBERS.Contains({p.x, p.y}) ||
                                layout::DEEP_MEADOW.Contains({p.x, p.y});
            EXPECT_TRUE(inside) << spawner->gameObject().name() << " enemy at " << p.x << ", " << p.y;
        }
}

}  // namespace

namespace {

// A player who has bought everything: the level built from that save shows every building and no gate.
TEST_F(LevelScene, ASaveWithEveryAreaBoughtOpensTheWholeLevel) {
    {
        // The inner block ends the store's life after saving and before the level boots.
        auto store = SavingManager::CreateGameSavingSystem();
        // Held by reference, so the edits below reach the object the factory made for this store,
        // which Save then writes.
        IGameSaveData& data = GameSaveDataFactory::CreateGameSaveData(*store);
        for (int id = 0; id < 5; ++id) data.AllAreasData().AreasData().Add(id, std::make_unique<AreaData>(true));
        // Must be past the essence-gathering step, since those helpers are expected to be off
        // below.
        data.SetHelperIndex(4);
        data.SetHasSeenHowToPlayScreen(true);
        data.SetPlayerMoney(500);
        store->Save();
    }
    BootLevel();
    Seconds(1);
    for (auto* tent : FindObjectsOfType<TentLogic>()) EXPECT_TRUE(tent->readyState->activeInHierarchy());
    for (auto* shelf : FindObjectsOfType<ShelfLogic>()) EXPECT_TRUE(shelf->readyState->activeInHierarchy());
    // Gates are recognised by object name among active box colliders. The check is for absence, so
    // these names must stay the same as the ones the level uses.
    for (const char* gate : {"EmberGate", "NorthGate"}) {
        bool shown = false;
        for (auto* box : FindObjectsOfType<engine::BoxCollider2D>())
            if (box->gameObject().name() == gate) shown = true;
        EXPECT_FALSE(shown) << gate << " still stands";
    }
    EXPECT_EQ(FindObjectOfType<HowToPlayScreen>(), nullptr) << "seen before";
    // Searched with inactive objects included, as the manager itself may be switched off once the
    // tutorial is over.
    auto* helpers = FindObjectOfType<HelperManager>(true);
    ASSERT_NE(helpers, nullptr);
    EXPECT_FALSE(helpers->essenceGatheringHelpers->activeSelf());
    auto* spawner = FindObjectOfType<BuyerSpawner>();
    ASSERT_NE(spawner, nullptr);
    EXPECT_TRUE(spawner->IsLeftShelfUnlocked());
    // No construction site is left standing.
    for (auto* toggle : FindObjectsOfType<content::ShownWhileInactive>())
        EXPECT_FALSE(toggle->target->activeSelf()) << toggle->gameObject().name();
    EXPECT_TRUE(Problems().empty()) << ::testing::PrintToString(Problems());
}

}  // namespace
