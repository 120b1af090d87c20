/*
 * Checks the real settings files and how the store refuses spoilt ones. The fixture copies the
 * settings folder and damages one file, through the JSON library or as raw text; table-driven
 * tests give each copy to a store of their own and compare the error's file and field with the
 * expected ones. Two tests go through content::LoadSettingsOrHalt instead and read the halt
 * message from the application. One test reads no files: it walks the fields of the settings types
 * with a visitor and lists the numbers that lack an upper bound.
 */
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "Constructions/CashierSettingsDatabase.h"
#include "Constructions/TentSettingsDatabase.h"
#include "Enemy/EnemySpawnerSettings.h"
#include "Enemy/UniqueEnemyDatabase.h"
#include "LevelFixture.h"
#include "LevelSettings.h"
#include "LogCheck.h"
#include "NPCs/BuyerSettingsDatabase.h"
#include "Wands/ShootBehaviour.h"
#include "Wands/SpinDamageBehaviour.h"
#include "Wands/UniqueWandDatabase.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Application.h"

namespace {

using content::LevelSettings;
using engine::AssetError;
using engine::AssetStore;
namespace fs = std::filesystem;

// The tests only read from this folder; edits go to the copies.
fs::path SettingsFolder() { return fs::path(POTION_ASSETS_SOURCE_DIR) / "settings"; }

// Both helpers write to the same folder under dir, so a new copy replaces the one before: a case
// must be done with its store before the next copy is made.
class LevelAssets : public LevelFixture {
protected:
    // A copy of the real settings folder with one file edited.
    fs::path BrokenCopy(const std::string& file, const std::function<void(nlohmann::json&)>& edit) {
        const fs::path copy = dir / "settings";
        fs::create_directories(copy);
        // Overwriting puts back the file that the previous case damaged; without it the second
        // copy in a test would throw. Files that a case added are not removed.
        for (const auto& entry : fs::directory_iterator(SettingsFolder()))
            fs::copy_file(entry.path(), copy / entry.path().filename(), fs::copy_options::overwrite_existing);
        std::ifstream in(copy / file);
        nlohmann::json j = nlohmann::json::parse(in);
        // Closed before the same path is opened for writing below.
        in.close();
        edit(j);
        // The temporary stream closes at the end of this statement, so the file is complete on
        // disk before the path is returned.
        std::ofstream(copy / file) << j.dump(2);
        return copy;
    }
    // The same with the value of the file's first `key` replaced by raw text, for text the JSON library
    // cannot write; the value runs to the next comma, brace or line end.
    fs::path WithRawValue(const std::string& file, const std::string& key, const std::string& raw) {
        // The empty edit is only there to get a full folder; the file itself is rewritten below.
        const fs::path copy = BrokenCopy(file, [](nlohmann::json&) {});
        // Read from the source folder, so the text keeps its own layout rather than the one dump
        // gave the copy.
        std::ifstream in(SettingsFolder() / file);
        std::stringstream text;
        text << in.rdbuf();
        std::string edited = text.str();
        // The colon must follow the closing quote directly, or the key is not found and the helper
        // throws.
        const std::string quoted = "\"" + key + "\":";
        const auto at = edited.find(quoted);
        if (at == std::string::npos) throw std::invalid_argument(file + " has no key " + key);
        const auto from = at + quoted.size();
        // For a line "EnemyId": 2, the text between colon and comma gives way to a space and raw.
        // If no end mark follows, npos - from is longer than what is left, and replace stops at
        // the end of the text.
        edited.replace(from, edited.find_first_of(",}\n", from) - from, " " + raw);
        std::ofstream(copy / file, std::ios::trunc) << edited;
        return copy;
    }
};

// Collects the numeric fields of a settings type (rows included) that have no rule with an upper bound.
struct UnboundedNumbers {
    // Path of the enclosing rows: empty at the top, "Areas[]." inside the rows of Areas.
    std::string prefix;
    // Shared with the visitors made for rows, so nested fields land in the same list; the caller
    // owns it.
    std::vector<std::string>* found;
    template <class T>
    void operator()(const char* name, T& value, engine::FieldRule rule = {}) {
        using engine::FieldRule;
        const std::string field = prefix + name;
        if constexpr (std::is_same_v<T, int> || std::is_same_v<T, float>) {
            // Kinds Any and NonEmpty count as unbounded whatever their max holds, and so does a
            // rule whose max is infinite.
            const bool bounded = rule.kind != FieldRule::Kind::Any && rule.kind != FieldRule::Kind::NonEmpty &&
                                 std::isfinite(rule.max);
            if (!bounded) found->push_back(field);
        } else if constexpr (requires(typename T::value_type row, UnboundedNumbers& self) { row.Fields(self); }) {
            // Rows are visited on a default-built row, so their fields are found even when the
            // list is empty; a price without a bound would be reported as "Areas[].Price". A
            // std::string has a value_type too, but char has no Fields, so strings are passed
            // over.
            UnboundedNumbers rows{field + "[].", found};
            typename T::value_type row{};
            row.Fields(rows);
        }
        (void)value;
    }
};

// Works on a default-built asset, since only the names, types and rules of the fields matter. An
// empty result means that each int and float the visitor met has a finite upper bound.
template <class T>
std::vector<std::string> UnboundedNumbersOf() {
    std::vector<std::string> found;
    UnboundedNumbers audit{"", &found};
    T asset;
    asset.Fields(audit);
    return found;
}

// An asset type whose reading fails with something other than an AssetError.
struct ExplodingSettings : engine::Asset {
    // Takes whatever visitor it is handed and throws before visiting a field.
    template <class F>
    void Fields(F&) {
        throw std::runtime_error("the settings disk went away");
    }
};

TEST_F(LevelAssets, EveryRealSettingsAssetLoadsThroughTheStore) {
    AssetStore& store = AssetStore::Main();
    // Fatal on failure, because the checks below need the loaded assets.
    ASSERT_NO_THROW(store.LoadAll());
    const auto names = store.Names();
    // A lower bound: further assets in the folder do not fail the test.
    for (const char* name : {"Level", "TentPurple", "TentOrange", "Cashier", "Buyers", "MeleeWand", "RangedWand",
                             "WandShoot", "WandSpinDamage", "EnemyPurpleSlime", "EnemyOrangeImp", "EnemyPurpleBrute",
                             "SpawnerMeadow", "SpawnerEmbers", "SpawnerDeepMeadow"})
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;

    auto level = store.Load<LevelSettings>(content::LEVEL_SETTINGS);
    ASSERT_NO_THROW(level->Validate());
    // The unlock chain the layout is built around: the orange shelf comes before the ember gate, so orange
    // potions always have somewhere to go, and each area costs more than the one it waits for.
    const int dependsOn[] = {-1, 2, 0, 2, 3};
    // Area 0 waits for nothing (-1), 2 waits for 0, 1 and 3 wait for 2, and 4 waits for 3.
    for (int id = 0; id < 5; ++id) {
        EXPECT_EQ(level->Area(id).DependsOn, dependsOn[id]) << "area " << id;
        // Area 0 has no area to compare with, and -1 must not be used as an id.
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
    // In order: a wrong type, a price of zero, a missing key, an unknown key, a negative limit and
    // a reference to an enemy that does not exist.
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
            // Reached only if LoadAll did not throw; an exception of another type passes the catch
            // and fails the test as well.
            ADD_FAILURE() << "loaded";
        } catch (const AssetError& e) {
            // Only the file name is compared, so the error may carry a longer path.
            EXPECT_EQ(fs::path(e.file()).filename(), c.file);
            EXPECT_EQ(e.field(), c.field);
            EXPECT_NE(std::string(e.what()).find(c.file), std::string::npos) << e.what();
        }
    }
}

TEST_F(LevelAssets, ABrokenFileHaltsTheGameAtStartWithItsNameAndField) {
    testing_support::ExpectLogError("The game cannot start: one of its settings files is broken.");
    AssetStore broken(BrokenCopy("Cashier.json", [](nlohmann::json& j) {
        // The key must be spelt as in the file: operator[] adds a missing key instead of failing,
        // and the error would then name another field.
        j["PaymentProcesssTimeUpgrades"][1]["PaymentProcessTime"] = 0;
    }));
    EXPECT_EQ(content::LoadSettingsOrHalt(broken), nullptr);
    // Fatal, since the message means nothing unless the game has halted.
    ASSERT_TRUE(engine::Application::halted());
    const std::string message = engine::Application::haltMessage();
    EXPECT_NE(message.find("Cashier.json"), std::string::npos) << message;
    EXPECT_NE(message.find("PaymentProcesssTimeUpgrades[1].PaymentProcessTime"), std::string::npos) << message;
}

TEST_F(LevelAssets, NumbersTheFileCannotHoldAndRepeatedKeysAreRefusedByNameAndField) {
    struct Case {
        const char* file;
        const char* key;
        const char* raw;  // its value's new text
        const char* field;
        const char* says;
    };
    // These need raw text: a JSON object in the library holds one value per key, and an infinite
    // number is dumped as null. 1e400 is beyond a double, and 18446744073709551615 is 2^64 - 1,
    // far beyond an int. The SpawningCap text ends the first value with a comma and adds the key
    // again in the same row; as the first match is the one replaced, the error names row 0.
    const Case cases[] = {
        {"Level.json", "CameraZoomIdle", "1e400", "CameraZoomIdle", "1e400"},
        {"EnemyOrangeImp.json", "EnemyId", "18446744073709551615", "EnemyId", "not 18446744073709551615"},
        {"Buyers.json", "SpawningCap", R"(3, "SpawningCap": 4)", "BuyerSpawningCapUpgrades[0].SpawningCap",
         "appears twice"},
        {"Level.json", "type", R"("LevelSettings", "type": "LevelSettings")", "type", "appears twice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.field);
        AssetStore store(WithRawValue(c.file, c.key, c.raw));
        try {
            store.LoadAll();
            ADD_FAILURE() << "loaded";
        } catch (const AssetError& e) {
            EXPECT_EQ(fs::path(e.file()).filename(), c.file);
            EXPECT_EQ(e.field(), c.field) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
}

// Comparing with an empty list makes a failure print the paths of the offending fields. Types are
// listed by hand, so a new settings type needs its own line here.
TEST_F(LevelAssets, EveryNumberOfEverySettingsTypeHasABound) {
    EXPECT_EQ(UnboundedNumbersOf<LevelSettings>(), std::vector<std::string>{});
    EXPECT_EQ(UnboundedNumbersOf<TentSettingsDatabase>(), std::vector<std::string>{});
    EXPECT_EQ(UnboundedNumbersOf<CashierSettingsDatabase>(), std::vector<std::string>{});
    EXPECT_EQ(UnboundedNumbersOf<BuyerSettingsDatabase>(), std::vector<std::string>{});
    EXPECT_EQ(UnboundedNumbersOf<UniqueWandDatabase>(), std::vector<std::string>{});
    EXPECT_EQ(UnboundedNumbersOf<ShootBehaviour>(), std::vector<std::string>{});
    EXPECT_EQ(UnboundedNumbersOf<SpinDamageBehaviour>(), std::vector<std::string>{});
    EXPECT_EQ(UnboundedNumbersOf<UniqueEnemyDatabase>(), std::vector<std::string>{});
    EXPECT_EQ(UnboundedNumbersOf<EnemySpawnerSettings>(), std::vector<std::string>{});
}

TEST_F(LevelAssets, ANumberThatWouldBreakPlayIsRefusedByFileAndField) {
    struct Case {
        const char* file;
        std::function<void(nlohmann::json&)> edit;
        const char* field;
    };
    // The values fit their C++ types, so it is the field's rule that has to refuse them:
    // 2147483647 is still an int, and 1e30 is below the largest float, about 3.4e38.
    const Case cases[] = {
        {"WandShoot.json", [](nlohmann::json& j) { j["ProjectileBurstCount"] = 2147483647; }, "ProjectileBurstCount"},
        {"WandShoot.json", [](nlohmann::json& j) { j["ProjectileBurstCount"] = 0; }, "ProjectileBurstCount"},
        {"WandShoot.json", [](nlohmann::json& j) { j["ProjectileInterval"] = 0; }, "ProjectileInterval"},
        {"WandShoot.json", [](nlohmann::json& j) { j["ProjectileSpeed"] = -9; }, "ProjectileSpeed"},
        {"WandSpinDamage.json", [](nlohmann::json& j) { j["ExtraDamage"] = 1e9; }, "ExtraDamage"},
        {"MeleeWand.json", [](nlohmann::json& j) { j["KnockbackValue"] = 1e6; }, "KnockbackValue"},
        {"RangedWand.json", [](nlohmann::json& j) { j["WandId"] = -1; }, "WandId"},
        {"EnemyPurpleBrute.json", [](nlohmann::json& j) { j["EssenceGiven"] = 1000000; }, "EssenceGiven"},
        {"EnemyPurpleSlime.json", [](nlohmann::json& j) { j["Health"] = 0; }, "Health"},
        {"SpawnerEmbers.json", [](nlohmann::json& j) { j["spawningLimit"] = 2147483647; }, "spawningLimit"},
        {"SpawnerMeadow.json", [](nlohmann::json& j) { j["minSpawningInterval"] = 0; }, "minSpawningInterval"},
        {"SpawnerMeadow.json", [](nlohmann::json& j) { j["enemySpawnEntries"][0]["spawnWeight"] = 1e30; },
         "enemySpawnEntries[0].spawnWeight"},
        {"Buyers.json", [](nlohmann::json& j) { j["BuyerSpawningCapUpgrades"][2]["SpawningCap"] = 100000; },
         "BuyerSpawningCapUpgrades[2].SpawningCap"},
        {"TentOrange.json", [](nlohmann::json& j) { j["PotionBrewingTimeUpgrades"][1]["BrewingTime"] = 1e9; },
         "PotionBrewingTimeUpgrades[1].BrewingTime"},
        {"Level.json", [](nlohmann::json& j) { j["BuyerSpawnIntervalMin"] = 0; }, "BuyerSpawnIntervalMin"},
        {"Level.json", [](nlohmann::json& j) { j["WandOrbitDistance"] = 1000; }, "WandOrbitDistance"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.field);
        AssetStore store(BrokenCopy(c.file, c.edit));
        try {
            store.LoadAll();
            ADD_FAILURE() << "loaded";
        } catch (const AssetError& e) {
            // Wand behaviours are reached through the wand that lists them; the message names both.
            const std::string what = e.what();
            EXPECT_NE(what.find(c.file), std::string::npos) << what;
            // The quotes make the match exact: field "Health" is not found in a message about
            // field "MaxHealth".
            EXPECT_NE(what.find(std::string("field \"") + c.field + "\""), std::string::npos) << what;
        }
    }
}

TEST_F(LevelAssets, StartHaltsWithTheReasonOnAnyFailureToReadTheSettings) {
    testing_support::ExpectLogError("The game cannot start: one of its settings files is broken.", 1);
    testing_support::ExpectLogError("The game cannot start: its settings could not be read.", 1);
    // Must come before the second case, whose extra file names this type.
    engine::AssetStore::RegisterType<ExplodingSettings>("ExplodingSettings");
    struct Case {
        // A function, so that each copy is made inside the loop; both cases use the same folder,
        // and building them up front would let the second undo the damage of the first.
        std::function<fs::path()> folder;
        std::vector<const char*> says;
    };
    const Case cases[] = {
        {[this] { return WithRawValue("Level.json", "CameraZoomIdle", "1e400"); },
         {"Level.json", "CameraZoomIdle", "1e400"}},
        {[this] {
             // The fresh copy also repairs the Level.json that the first case damaged, leaving the
             // added file as the only cause of failure.
             const fs::path copy = BrokenCopy("Level.json", [](nlohmann::json&) {});
             std::ofstream(copy / "Exploding.json") << R"({"type": "ExplodingSettings"})";
             return copy;
         },
         {"The game cannot start", "the settings disk went away"}},
    };
    for (const Case& c : cases) {
        // Reset first: assigning alone would construct the new engine while the old one still
        // existed.
        eng.reset();  // a fresh run, not yet halted
        eng = std::make_unique<engine::Engine>();
        AssetStore store(c.folder());
        EXPECT_EQ(content::LoadSettingsOrHalt(store), nullptr);
        ASSERT_TRUE(engine::Application::halted());
        const std::string message = engine::Application::haltMessage();
        for (const char* part : c.says) EXPECT_NE(message.find(part), std::string::npos) << message;
    }
}

TEST_F(LevelAssets, RulesAcrossTheLevelsFieldsAreCheckedBeforeTheBuild) {
    struct Case {
        std::function<void(nlohmann::json&)> edit;
        const char* field;
    };
    // Each value passes the check of its own field and fails only against others: area 9 does not
    // exist, area 2 would wait for itself, id 1 is used twice, and the minimum speed lies above
    // the maximum.
    const Case cases[] = {
        {[](nlohmann::json& j) { j["Areas"][3]["DependsOn"] = 9; }, "Areas[3].DependsOn"},
        {[](nlohmann::json& j) { j["Areas"][2]["DependsOn"] = 2; }, "Areas[2].DependsOn"},
        {[](nlohmann::json& j) { j["Areas"][4]["AreaId"] = 1; }, "Areas[4].AreaId"},
        {[](nlohmann::json& j) { j["BuyerSpeedMin"] = 9.0; }, "BuyerSpeedMin"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        AssetStore store(BrokenCopy("Level.json", c.edit));
        // Outside the try on purpose of the check: loading must succeed, and only Validate may
        // refuse.
        auto level = store.Load<LevelSettings>(content::LEVEL_SETTINGS);
        try {
            level->Validate();
            ADD_FAILURE() << "accepted";
        } catch (const AssetError& e) {
            EXPECT_EQ(e.file(), "Level.json");
            EXPECT_EQ(e.field(), c.field);
        }
    }
    // The empty edit gives an undamaged level again; its ids run from 0 to 4, so asking for area 7
    // must throw.
    AssetStore store(BrokenCopy("Level.json", [](nlohmann::json&) {}));
    EXPECT_THROW(store.Load<LevelSettings>(content::LEVEL_SETTINGS)->Area(7), AssetError);
}

}  // namespace
