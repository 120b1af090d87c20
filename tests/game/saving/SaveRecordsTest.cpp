/*
 * Checks the in-memory save records without any JSON or files, mainly who owns an entry and how
 * long references to it stay usable. Tables keep their entries in insertion order and hand out
 * references to them, and replacing a sub-record or a whole table must not invalidate references
 * taken earlier.
 */
#include <gtest/gtest.h>

#include "Saving/ArgumentNullError.h"
#include "Saving/Data/GameSaveData.h"

namespace {

TEST(SaveRecords, TablesFindAddAndReplaceInPlace) {
    OrderedDictionary<ITentData> tents;
    EXPECT_EQ(tents.Find(4), nullptr);
    ITentData* found = nullptr;
    EXPECT_FALSE(tents.TryGetValue(4, found));
    ITentData& four = tents.Add(4, std::make_unique<TentData>(0, 0));
    tents.Add(1, std::make_unique<TentData>(0, 0));
    EXPECT_TRUE(tents.TryGetValue(4, found));
    EXPECT_EQ(found, &four);
    EXPECT_THROW(tents.Add(4, std::make_unique<TentData>(1, 1)), std::invalid_argument);
    // The refused Add must leave the existing entry untouched, so the address is compared, not
    // just the values.
    EXPECT_EQ(&tents.At(4), &four);
    EXPECT_THROW(tents.At(9), std::out_of_range);

    tents.Set(4, std::make_unique<TentData>(7, 7));  // keeps its place
    // Id 1 was added after 4, so a Set that removed and appended would put 1 in front.
    EXPECT_EQ(tents.begin()->key, 4);
    EXPECT_EQ(tents.At(4).PotionPriceUpgradeLevel(), 7);
}

TEST(SaveRecords, TableRecordsRequireTheirDictionary) {
    EXPECT_THROW(AllAreasData(std::nullopt), ArgumentNullError);
    EXPECT_THROW(AllTentsData(std::nullopt), ArgumentNullError);
    OrderedDictionary<AreaData> areas;
    AreaData& entry = static_cast<AreaData&>(areas.Add(3, std::make_unique<AreaData>(true)));
    AllAreasData all(std::move(areas));
    EXPECT_EQ(all.AreasData().Find(3), &entry);  // the same entry object, not a copy
}

TEST(SaveRecords, ReplacedSubRecordsStayValidForTheirHoldersAndNullBecomesADefault) {
    GameSaveData save;
    // Both references are taken before their owners are replaced, and are used again afterwards.
    ICashierData& held = save.CashierData();
    ITentData& tent = save.AllTentsData().TentsData().Add(0, std::make_unique<TentData>(2, 3));
    save.SetCashierData(std::make_unique<CashierData>(5));
    save.AllTentsData().SetTentsData(OrderedDictionary<ITentData>());
    held.SetPaymentProcessTimeUpgradeLevel(1);  // still a live object (checked under the sanitizers)
    EXPECT_EQ(tent.BrewingTimeUpgradeLevel(), 3);
    // The write through `held` went to the old record, so the new one still has 5, not 1.
    EXPECT_EQ(save.CashierData().PaymentProcessTimeUpgradeLevel(), 5);

    save.SetPlayerInventoryData(nullptr);
    EXPECT_EQ(save.PlayerInventoryData().CurrentPurpleEssence(), 0);
}

}  // namespace
