#include <chrono>
#include <cstdio>
#include <string>

#include "../level/LevelFixture.h"
#include "PlaythroughBot.h"
#include "engine/render/Screen.h"

namespace {

using playthrough::Bot;
using playthrough::SaveSnapshot;

constexpr const char* NOTHING_SCENE = "PlaythroughNothing";

class Playthrough : public LevelFixture {
protected:
    static void SetUpTestSuite() {
        LevelFixture::SetUpTestSuite();
        // A scene with nothing in it, to take the level down the way a scene change does.
        engine::SceneManager::RegisterScene(NOTHING_SCENE,
                                            {nullptr, [](engine::Scene&, const engine::SceneLoadContext&) {}});
    }
    void SetUp() override {
        LevelFixture::SetUp();
        engine::Screen::SetSize(540, 960);
    }
    void TearDown() override {
        engine::Screen::SetSize(1080, 1920);
        LevelFixture::TearDown();
    }

    static std::string Lines(const std::vector<std::string>& lines) {
        std::string out;
        for (const auto& l : lines) out += "\n  " + l;
        return out;
    }
    static std::string Seconds(double s) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.1f", s);
        return buf;
    }
};

// From a new save to the first upgrade, touching only the screen: the splash, the slides, the tutorial's
// four steps, five sales, an area and an upgrade bought. Then the level goes and comes back, and the new
// session reads everything back from the file.
TEST_F(Playthrough, ANewPlayerGetsToTheFirstUpgradeByTouchAloneAndTheSaveKeepsIt) {
    using Clock = std::chrono::steady_clock;
    eng->Boot(content::START_SCENE);
    Bot bot(*eng);
    ASSERT_TRUE(bot.PlayUntil([&bot] { return bot.LevelSeconds() >= 0; }, 30)) << "the splash loads the level";
    // Headless, each frame waits for the splash's load rather than find it unfinished, so the level comes
    // after the same frames however busy the machine. The speed is the level's: the splash is not counted.
    const auto wallStart = Clock::now();
    const bool done = bot.PlayUntil(Bot::GoalsMet, 20 * 60);
    const double wall = std::chrono::duration<double>(Clock::now() - wallStart).count();
    const double speed = bot.LevelSeconds() / wall;

    const auto& m = bot.milestones();
    RecordProperty("simulated_seconds", Seconds(bot.LevelSeconds()));
    RecordProperty("wall_seconds", Seconds(wall));
    RecordProperty("times_real_time", Seconds(speed));
    RecordProperty("first_essence_s", Seconds(m.firstEssence));
    RecordProperty("first_sale_s", Seconds(m.firstSale));
    RecordProperty("first_unlock_s", Seconds(m.firstUnlock));
    RecordProperty("first_upgrade_s", Seconds(m.firstUpgrade));
    std::printf(
        "playthrough: %.1f s of play in %.2f s of wall time, %.0fx real time; first essence %.1f s, first "
        "sale %.1f s, first unlock %.1f s, first upgrade %.1f s (from the level's start)\n",
        bot.LevelSeconds(), wall, speed, m.firstEssence, m.firstSale, m.firstUnlock, m.firstUpgrade);
    std::printf("playthrough: %d taps, %d re-routes%s\n", bot.Clicks(), bot.Reroutes(), Lines(bot.Diary()).c_str());

    ASSERT_TRUE(done) << "after " << bot.SimulatedSeconds() << " s: " << SaveSnapshot::Take().Describe()
                      << Lines(bot.Diary());
    EXPECT_EQ(bot.BlockedPresses(), 0) << "a press meant for the joystick landed on something else";
    EXPECT_GT(m.firstEssence, 0);
    EXPECT_LT(m.firstEssence, m.firstSale);
    EXPECT_LT(m.firstSale, m.firstUnlock);
    EXPECT_LE(m.firstUnlock, m.firstUpgrade);
    EXPECT_TRUE(Problems().empty()) << ::testing::PrintToString(Problems());

    // The scene goes (the session saves as it ends) and a new session loads the same file.
    const SaveSnapshot before = SaveSnapshot::Take();
    engine::SceneManager::LoadScene(NOTHING_SCENE);
    EXPECT_EQ(GameManager::Instance(), nullptr);
    engine::SceneManager::LoadScene(content::LEVEL_SCENE);
    eng->StepFrames(3, 1.0f / 60);
    ASSERT_NE(GameManager::Instance(), nullptr);
    const SaveSnapshot after = SaveSnapshot::Take();
    EXPECT_EQ(after, before) << "before: " << before.Describe() << "\nafter:  " << after.Describe();
    EXPECT_TRUE(after.seenHowToPlay);
    EXPECT_EQ(after.helperIndex, 4);
    // What the new scene shows follows the save: no slides, the bought building stands, the prices hold.
    auto* intro = engine::FindObjectOfType<HowToPlayScreen>(true);
    ASSERT_NE(intro, nullptr);
    EXPECT_FALSE(intro->gameObject().activeInHierarchy());
    for (auto* tent : engine::FindObjectsOfType<TentLogic>(true)) {
        const bool unlocked = tent->PotionEssenceType() == EssenceType::Purple ||
                              GameManager::SaveData().AllAreasData().AreasData().At(0).HasUnlockedArea();
        EXPECT_EQ(tent->readyState->activeInHierarchy(), unlocked) << tent->gameObject().name();
        EXPECT_EQ(tent->PotionPrice(),
                  tent->PotionEssenceType() == EssenceType::Purple ? before.purplePrice : before.orangePrice);
    }
    EXPECT_TRUE(Problems().empty()) << ::testing::PrintToString(Problems());
}

}  // namespace
