#include <filesystem>
#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>

#include "LevelFixture.h"
#include "LevelSettings.h"
#include "LogCheck.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Application.h"

namespace {

using content::LevelSettings;
using engine::AssetError;
using engine::AssetStore;
namespace fs = std::filesystem;

fs::path SettingsFolder() { return fs::path(POTION_ASSETS_SOURCE_DIR) / "settings"; }

class LevelAssets : public LevelFixture {
protected:
    // A copy of the real settings folder with one file edited.
    fs::path BrokenCopy(const std::string& file, const std::function<void(nlohmann::json&)>& edit) {
        const fs::path copy = dir / "settings";
        fs::create_directories(copy);
        for (const auto& entry : fs::directory_iterator(SettingsFolder()))
            fs::copy_file(entry.path(), copy / entry.path().filename(), fs::copy_options::overwrite_existing);
        std::ifstream in(copy / file);
        nlohmann::json j = nlohmann::json::parse(in);
        in.close();
        edit(j);
        std::ofstream(copy / file) << j.dump(2);
        return copy;
    }
};

TEST_F(LevelAssets, EveryRealSettingsAssetLoadsThroughTheStore) {
    AssetStore& store = AssetStore::Main();
    ASSERT_NO_THROW(store.LoadAll());
    const auto names = store.Names();
    for (const char* name : {"Level", "TentPurple", "TentOrange", "Cashier", "Buyers", "MeleeWand", "RangedWand",
                             "WandShoot", "WandSpinDamage", "EnemyPurpleSlime", "EnemyOrangeImp", "EnemyPurpleBrute",
                             "SpawnerMeadow", "SpawnerEmbers", "SpawnerDeepMeadow"})
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;

    auto level = store.Load<LevelSettings>(content::LEVEL_SETTINGS);
    ASSERT_NO_THROW(level->Validate());
    // The unlock chain the layout is built around: the orange shelf comes before the ember gate, so orange
    // potions always have somewhere to go, and each area costs more than the one it waits for.
    const int dependsOn[] = {-1, 2, 0, 2, 3};
    for (int id = 0; id < 5; ++id) {
        EXPECT_EQ(level->Area(id).DependsOn, dependsOn[id]) << "area " << id;
        if (dependsOn[id] >= 0) {
            EXPECT_LT(level->Area(dependsOn[id]).Price, level->Area(id).Price) << "area " << id;
        }
    }
    EXPECT_LT(level->Area(0).Price, level->Area(3).Price);
    EXPECT_LT(level->Area(3).Price, level->Area(4).Price);
}

TEST_F(LevelAssets, ABrokenFileIsRefusedByNameAndField) {
    struct Case {
        const char* file;
        std::function<void(nlohmann::json&)> edit;
        const char* field;
    };
    const Case cases[] = {
        {"Level.json", [](nlohmann::json& j) { j["Areas"][1]["Price"] = "cheap"; }, "Areas[1].Price"},
        {"Level.json", [](nlohmann::json& j) { j["Areas"][2]["Price"] = 0; }, "Areas[2].Price"},
        {"Level.json", [](nlohmann::json& j) { j.erase("CameraZoomIdle"); }, "CameraZoomIdle"},
        {"Level.json", [](nlohmann::json& j) { j["Windy"] = true; }, "Windy"},
        {"SpawnerDeepMeadow.json", [](nlohmann::json& j) { j["spawningLimit"] = -1; }, "spawningLimit"},
        {"SpawnerDeepMeadow.json", [](nlohmann::json& j) { j["enemySpawnEntries"][0]["enemy"] = "Dragon"; },
         "enemySpawnEntries[0].enemy"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.field);
        AssetStore store(BrokenCopy(c.file, c.edit));
        try {
            store.LoadAll();
            ADD_FAILURE() << "loaded";
        } catch (const AssetError& e) {
            EXPECT_EQ(fs::path(e.file()).filename(), c.file);
            EXPECT_EQ(e.field(), c.field);
            EXPECT_NE(std::string(e.what()).find(c.file), std::string::npos) << e.what();
        }
    }
}

TEST_F(LevelAssets, ABrokenFileHaltsTheGameAtStartWithItsNameAndField) {
    testing_support::ExpectLogError("The game cannot start: one of its settings files is broken.");
    AssetStore broken(BrokenCopy("Cashier.json", [](nlohmann::json& j) {
        j["PaymentProcesssTimeUpgrades"][1]["PaymentProcessTime"] = 0;
    }));
    EXPECT_EQ(content::LoadSettingsOrHalt(broken), nullptr);
    ASSERT_TRUE(engine::Application::halted());
    const std::string message = engine::Application::haltMessage();
    EXPECT_NE(message.find("Cashier.json"), std::string::npos) << message;
    EXPECT_NE(message.find("PaymentProcesssTimeUpgrades[1].PaymentProcessTime"), std::string::npos) << message;
}

TEST_F(LevelAssets, RulesAcrossTheLevelsFieldsAreCheckedBeforeTheBuild) {
    struct Case {
        std::function<void(nlohmann::json&)> edit;
        const char* field;
    };
    const Case cases[] = {
        {[](nlohmann::json& j) { j["Areas"][3]["DependsOn"] = 9; }, "Areas[3].DependsOn"},
        {[](nlohmann::json& j) { j["Areas"][2]["DependsOn"] = 2; }, "Areas[2].DependsOn"},
        {[](nlohmann::json& j) { j["Areas"][4]["AreaId"] = 1; }, "Areas[4].AreaId"},
        {[](nlohmann::json& j) { j["BuyerSpeedMin"] = 9.0; }, "BuyerSpeedMin"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        AssetStore store(BrokenCopy("Level.json", c.edit));
        auto level = store.Load<LevelSettings>(content::LEVEL_SETTINGS);
        try {
            level->Validate();
            ADD_FAILURE() << "accepted";
        } catch (const AssetError& e) {
            EXPECT_EQ(e.file(), "Level.json");
            EXPECT_EQ(e.field(), c.field);
        }
    }
    AssetStore store(BrokenCopy("Level.json", [](nlohmann::json&) {}));
    EXPECT_THROW(store.Load<LevelSettings>(content::LEVEL_SETTINGS)->Area(7), AssetError);
}

}  // namespace
