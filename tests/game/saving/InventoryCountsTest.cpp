// Inventory counts below 0 from a file would widen the inventory past its capacity: they read as 0.
#include <gtest/gtest.h>

#include "HookRecorder.h"
#include "Saving/Serialization/JsonSerializer.h"

namespace {

using testing_support::LogCapture;

std::unique_ptr<GameSaveData> Read(const std::string& text) { return JsonSerializer().Deserialize<GameSaveData>(text); }

// Counts by the line's prefix, so log lines of other kinds do not matter. The capture has to exist
// before the read whose warnings are counted.
int Warnings(LogCapture& logs) {
    int n = 0;
    for (const auto& line : logs.lines())
        if (line.starts_with("Warning:")) ++n;
    return n;
}

// Two bad counts share a single warning that names both fields with their original values. The
// second is the smallest 32-bit int, and the good count of 3 beside them survives.
TEST(InventoryCounts, NegativeCountsFromAFileReadAsZeroWithOneWarning) {
    LogCapture logs;
    auto save = Read(R"({"PlayerMoney":-5,"PlayerInventoryData":{"CurrentPurpleEssence":-10,"CurrentOrangeEssence":3,)"
                     R"("CurrentPurplePotions":-2147483648,"CurrentOrangePotions":0}})");
    const IPlayerInventoryData& inventory = save->PlayerInventoryData();
    EXPECT_EQ(inventory.CurrentPurpleEssence(), 0);
    EXPECT_EQ(inventory.CurrentOrangeEssence(), 3);
    EXPECT_EQ(inventory.CurrentPurplePotions(), 0);
    EXPECT_EQ(inventory.CurrentOrangePotions(), 0);
    EXPECT_EQ(save->PlayerMoney(), -5) << "only the inventory's counts";
    ASSERT_EQ(Warnings(logs), 1);
    EXPECT_TRUE(logs.Contains("CurrentPurpleEssence -10, CurrentPurplePotions -2147483648"));

    // The file's form is unchanged: what is in memory is written as it stands.
    GameSaveData written;
    // The limit applies on reading only; a negative count set in memory is serialized as -1.
    written.PlayerInventoryData().SetCurrentOrangePotions(-1);
    EXPECT_NE(JsonSerializer().Serialize(written).find(R"("CurrentOrangePotions":-1)"), std::string::npos);
}

// Covers both ends of the accepted range, 0 and the largest 32-bit int. CurrentOrangePotions is
// left out of the text, and a missing count gives no warning either.
TEST(InventoryCounts, CountsOfZeroAndMoreReadUnchangedAndSilently) {
    LogCapture logs;
    auto save = Read(R"({"PlayerInventoryData":{"CurrentPurpleEssence":0,"CurrentOrangeEssence":24,)"
                     R"("CurrentPurplePotions":2147483647}})");
    EXPECT_EQ(save->PlayerInventoryData().CurrentOrangeEssence(), 24);
    EXPECT_EQ(save->PlayerInventoryData().CurrentPurplePotions(), 2147483647);
    EXPECT_EQ(Warnings(logs), 0);
}

}  // namespace
