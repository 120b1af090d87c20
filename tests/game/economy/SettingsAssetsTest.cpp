/*
 * Checks the settings tables kept in the repository and the way the asset store refuses bad ones.
 * The good files are loaded as they are and their rows compared pair by pair. For the bad ones, a
 * valid file is parsed, changed in one place, written to a temporary directory and loaded from
 * there, and the error must name the file and the exact field. The asset types have to be
 * registered before a store loads anything, which both fixtures do in SetUp.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "Constructions/CashierSettingsDatabase.h"
#include "Constructions/TentSettingsDatabase.h"
#include "NPCs/BuyerSettingsDatabase.h"
#include "Settings/GameAssetTypes.h"
#include "engine/assets/AssetStore.h"

using engine::AssetError;
using engine::AssetStore;

namespace {

const std::filesystem::path kRepoSettings =
    std::filesystem::path(POTION_TEST_DATA_DIR "/../..") / "assets" / "settings";

class SettingsAssetsTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterGameAssetTypes(); }
};

// Rising rows: each upgrade costs more than the last and gives more (or, for times, less).
template <class Row, class Value, class Price>
void ExpectProgression(const std::vector<Row>& rows, Value value, Price price, bool valueFalls, const char* table) {
    // The helper is shared by several tables, so the trace adds the table's name to a failure.
    SCOPED_TRACE(table);
    EXPECT_GE(rows.size(), 6u);
    EXPECT_LE(rows.size(), 8u);
    // Starts at 1 because each row is compared with the one before it. The comparisons are strict:
    // two neighbouring rows with the same value fail.
    for (std::size_t i = 1; i < rows.size(); ++i) {
        if (valueFalls) {
            EXPECT_LT(value(rows[i]), value(rows[i - 1])) << "row " << i;
        } else {
            EXPECT_GT(value(rows[i]), value(rows[i - 1])) << "row " << i;
        }
        // Row 0 is the starting level and nobody buys it, so its price is left out. The first
        // price comparison is row 2 against row 1, and row 1 only has to cost more than 0, which
        // is checked after the loop.
        if (i > 1) {
            EXPECT_GT(price(rows[i]), price(rows[i - 1])) << "row " << i;
        }
    }
    EXPECT_GT(price(rows[1]), 0);
}

TEST_F(SettingsAssetsTest, TheShopsTablesLoadFromTheRepositoryAndRiseLevelByLevel) {
    AssetStore store(kRepoSettings);
    for (const char* name : {"TentPurple", "TentOrange"}) {
        SCOPED_TRACE(name);
        auto tent = store.Load<TentSettingsDatabase>(name);
        // Stops here on a missing icon, since the next line reads its name.
        ASSERT_NE(tent->CauldronIcon, nullptr);
        EXPECT_EQ(tent->CauldronIcon->name, std::string(name) == "TentPurple" ? "cauldron_purple" : "cauldron_orange");
        EXPECT_FALSE(tent->CauldronName.empty());
        EXPECT_FALSE(tent->PotionName.empty());
        ExpectProgression(
            tent->PotionPriceUpgrades, [](const auto& r) { return r.PotionPrice; },
            [](const auto& r) { return r.PriceForUpgrade; }, false, "PotionPriceUpgrades");
        // Brewing times are the falling kind: a better level takes less time but still costs more.
        ExpectProgression(
            tent->PotionBrewingTimeUpgrades, [](const auto& r) { return r.BrewingTime; },
            [](const auto& r) { return r.PriceForUpgrade; }, true, "PotionBrewingTimeUpgrades");
    }
    auto cashier = store.Load<CashierSettingsDatabase>("Cashier");
    ExpectProgression(
        cashier->PaymentProcesssTimeUpgrades, [](const auto& r) { return r.PaymentProcessTime; },
        [](const auto& r) { return r.PriceForUpgrade; }, true, "PaymentProcesssTimeUpgrades");
    auto buyers = store.Load<BuyerSettingsDatabase>("Buyers");
    EXPECT_EQ(buyers->BuyerSpawningCapUpgrades.at(0).SpawningCap, 3);
    ExpectProgression(
        buyers->BuyerSpawningCapUpgrades, [](const auto& r) { return r.SpawningCap; },
        [](const auto& r) { return r.PriceUpgrade; }, false, "BuyerSpawningCapUpgrades");
}

// One way to spoil a valid table. The edit changes the parsed JSON in place, and since the rest of
// the file stays valid, the reported field can only come from that edit.
struct BrokenCase {
    const char* label;
    const char* source;  // the repository file it starts from
    std::function<void(nlohmann::json&)> edit;
    const char* field;  // the store's field path the error names
};

class BrokenTable : public ::testing::TestWithParam<BrokenCase> {
protected:
    void SetUp() override {
        RegisterGameAssetTypes();
        // The process id in the name keeps test processes that run at the same time from writing
        // over each other's Broken.json.
        dir = std::filesystem::temp_directory_path() / ("potion_settings_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
};

TEST_P(BrokenTable, IsRefusedAtLoadNamingTheFileTheTableTheRowAndTheField) {
    const BrokenCase& c = GetParam();
    nlohmann::json j = nlohmann::json::parse(std::ifstream(kRepoSettings / (std::string(c.source) + ".json")));
    c.edit(j);
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the store reads it.
    std::ofstream(dir / "Broken.json") << j.dump();
    AssetStore store(dir);
    try {
        // Loading as the base type lets one test body serve tent, cashier and buyer tables; the
        // type named in the file selects the rules.
        store.Load<engine::Asset>("Broken");
        // Reached only if the load did not throw.
        FAIL() << "loaded";
    } catch (const AssetError& e) {
        // The field must match exactly, while the message only has to contain it along with the
        // file name.
        EXPECT_EQ(e.field(), c.field);
        EXPECT_NE(e.file().find("Broken.json"), std::string::npos);
        const std::string what = e.what();
        EXPECT_NE(what.find("Broken.json"), std::string::npos) << what;
        EXPECT_NE(what.find(c.field), std::string::npos) << what;
    }
}

// A fault of the whole table is reported under the table's name alone; a fault in a row adds the
// index, counted from 0, and the field, as in PotionBrewingTimeUpgrades[2].BrewingTime. Each
// edit's index must therefore agree with the one in its expected path. The price past 64 bits is
// 2^64 - 1, which fits an unsigned 64-bit integer but not a signed one.
INSTANTIATE_TEST_SUITE_P(
    Rules, BrokenTable,
    ::testing::Values(
        BrokenCase{"no rows", "TentPurple", [](auto& j) { j["PotionPriceUpgrades"] = nlohmann::json::array(); },
                   "PotionPriceUpgrades"},
        BrokenCase{"a time of 0", "TentOrange", [](auto& j) { j["PotionBrewingTimeUpgrades"][2]["BrewingTime"] = 0; },
                   "PotionBrewingTimeUpgrades[2].BrewingTime"},
        BrokenCase{"a negative time", "Cashier",
                   [](auto& j) { j["PaymentProcesssTimeUpgrades"][1]["PaymentProcessTime"] = -1.5; },
                   "PaymentProcesssTimeUpgrades[1].PaymentProcessTime"},
        BrokenCase{"a negative price", "TentPurple",
                   [](auto& j) { j["PotionPriceUpgrades"][3]["PriceForUpgrade"] = -5; },
                   "PotionPriceUpgrades[3].PriceForUpgrade"},
        BrokenCase{"a negative potion price", "TentPurple",
                   [](auto& j) { j["PotionPriceUpgrades"][0]["PotionPrice"] = -1; },
                   "PotionPriceUpgrades[0].PotionPrice"},
        BrokenCase{"a wrong type", "Buyers", [](auto& j) { j["BuyerSpawningCapUpgrades"][4]["SpawningCap"] = "five"; },
                   "BuyerSpawningCapUpgrades[4].SpawningCap"},
        BrokenCase{"a missing field", "Buyers", [](auto& j) { j["BuyerSpawningCapUpgrades"][1].erase("PriceUpgrade"); },
                   "BuyerSpawningCapUpgrades[1].PriceUpgrade"},
        BrokenCase{"a table that is no array", "Cashier", [](auto& j) { j["PaymentProcesssTimeUpgrades"] = 3; },
                   "PaymentProcesssTimeUpgrades"},
        BrokenCase{"a time past its bound", "Cashier",
                   [](auto& j) { j["PaymentProcesssTimeUpgrades"][2]["PaymentProcessTime"] = 601; },
                   "PaymentProcesssTimeUpgrades[2].PaymentProcessTime"},
        BrokenCase{"a price past 64 bits", "TentPurple",
                   [](auto& j) { j["PotionPriceUpgrades"][3]["PriceForUpgrade"] = 18446744073709551615u; },
                   "PotionPriceUpgrades[3].PriceForUpgrade"},
        BrokenCase{"a cap past its bound", "Buyers", [](auto& j) { j["BuyerSpawningCapUpgrades"][6]["SpawningCap"] = 51; },
                   "BuyerSpawningCapUpgrades[6].SpawningCap"}),
    [](const ::testing::TestParamInfo<BrokenCase>& param) {
        // GoogleTest accepts only letters, digits and underscores here, so "a time of 0" becomes
        // "a_time_of_0". Labels must still differ after the replacement, as test names have to be
        // unique.
        std::string name = param.param.label;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        // The cast above matters because isalnum is undefined for negative char values.
        return name;
    });

// The cashier file is valid in itself; only the type asked for is wrong, so the error names the
// field "type" and not a table.
TEST_F(SettingsAssetsTest, AnAssetOfAnotherTypeIsRefusedWhereATentTableIsExpected) {
    AssetStore store(kRepoSettings);
    try {
        store.Load<TentSettingsDatabase>("Cashier");
        FAIL() << "loaded";
    } catch (const AssetError& e) {
        EXPECT_EQ(e.field(), "type");
        EXPECT_NE(e.file().find("Cashier.json"), std::string::npos);
    }
}

}  // namespace
