/*
 * Pins the JSON form of a save in both directions: the exact text written, what the reader
 * tolerates, and what it refuses. Saves go through two small helpers that build a serializer for
 * each call, so no state passes from one test to the next. Reading rules are tables of named JSON
 * texts, one whose entries must load and satisfy a check, and one whose entries must throw
 * JsonReadError. The remaining tests cover table order, the nesting limit and exact float round
 * trips.
 */
#include <bit>
#include <cfloat>
#include <cmath>
#include <functional>
#include <limits>

#include <gtest/gtest.h>

#include "SavingTestSupport.h"
#include "Saving/JsonReadError.h"
#include "Saving/Serialization/JsonSerializer.h"

namespace {

using saving_test::kNewSaveJson;

// Takes the save by its interface, so Serialize is called for IGameSaveData, while reading below
// names the concrete GameSaveData.
std::string Write(const IGameSaveData& save) { return JsonSerializer().Serialize(save); }
std::unique_ptr<GameSaveData> Read(const std::string& text) {
    return JsonSerializer().Deserialize<GameSaveData>(text);
}

TEST(SaveJson, NewSaveIsTheExactCompactLine) {
    GameSaveData save;
    EXPECT_EQ(Write(save), kNewSaveJson);
    // Pins the length of the shared constant itself, so an edit to it that the writer happens to
    // match still has to be acknowledged here.
    EXPECT_EQ(kNewSaveJson.size(), 530u);
}

TEST(SaveJson, NewSaveLineReadsToANewSaveAndBackToTheSameLine) {
    auto save = Read(kNewSaveJson);
    EXPECT_EQ(save->PlayerMoney(), 0);
    EXPECT_EQ(save->PlayedTimeAnalytics(), 0.0f);
    EXPECT_FALSE(save->HasSeenHowToPlayScreen());
    EXPECT_EQ(save->AllAreasData().AreasData().Count(), 0u);
    EXPECT_EQ(save->AllTentsData().TentsData().Count(), 0u);
    // The getters above check only some of the fields; comparing the whole line covers the rest.
    EXPECT_EQ(Write(*save), kNewSaveJson);
}

// Fields that are easily confused get different values, such as 11 and 12 for the essences or 5
// and 8 for the prices, so a value read back from its neighbour's key shows up. The integer limits
// and negative numbers go through the same round trip.
TEST(SaveJson, EveryValueIsWrittenUnderItsOwnNameAndReadBackFromIt) {
    GameSaveData save;
    save.SetPlayerMoney(-7);
    save.SetPlayerTotalJuiceSellAnalytics(std::numeric_limits<int>::max());
    save.SetPlayedTimeAnalytics(1250.5f);
    save.SetTotalMoneyEarned(std::numeric_limits<int>::min());
    save.SetMoneyAnalyticsTrigger(40);
    save.SetHelperIndex(3);
    save.SetHasSeenHowToPlayScreen(true);
    save.AllAreasData().AreasData().Add(2, std::make_unique<AreaData>(true));
    save.AllTentsData().TentsData().Add(0, std::make_unique<TentData>(1, 0));
    save.CashierData().SetPaymentProcessTimeUpgradeLevel(99);
    save.PlayerInventoryData().SetCurrentPurpleEssence(11);
    save.PlayerInventoryData().SetCurrentOrangeEssence(12);
    save.PlayerInventoryData().SetCurrentPurplePotions(1);
    save.PlayerInventoryData().SetCurrentOrangePotions(3);
    save.BuyerSpawningData().SetSpawningCapUpgradeLevel(-1);
    save.GlobalPotionPriceData().SetPurplePotionPrice(5);
    save.GlobalPotionPriceData().SetOrangePotionPrice(8);

    std::string text = Write(save);
    // Table ids are integers in memory but quoted object keys in the text: id 2 becomes "2".
    EXPECT_NE(text.find(R"("AllAreasData":{"AreasData":{"2":{"HasUnlockedArea":true}}})"), std::string::npos);
    EXPECT_NE(text.find(R"("AllTentsData":{"TentsData":{"0":{"PotionPriceUpgradeLevel":1,"BrewingTimeUpgradeLevel":0}}})"),
              std::string::npos);

    auto back = Read(text);
    EXPECT_EQ(back->PlayerMoney(), -7);
    EXPECT_EQ(back->PlayerTotalJuiceSellAnalytics(), std::numeric_limits<int>::max());
    EXPECT_EQ(back->PlayedTimeAnalytics(), 1250.5f);
    EXPECT_EQ(back->TotalMoneyEarned(), std::numeric_limits<int>::min());
    EXPECT_EQ(back->MoneyAnalyticsTrigger(), 40);
    EXPECT_EQ(back->HelperIndex(), 3);
    EXPECT_TRUE(back->HasSeenHowToPlayScreen());
    EXPECT_TRUE(back->AllAreasData().AreasData().At(2).HasUnlockedArea());
    EXPECT_EQ(back->AllTentsData().TentsData().At(0).PotionPriceUpgradeLevel(), 1);
    EXPECT_EQ(back->CashierData().PaymentProcessTimeUpgradeLevel(), 99);
    EXPECT_EQ(back->PlayerInventoryData().CurrentPurpleEssence(), 11);
    EXPECT_EQ(back->PlayerInventoryData().CurrentOrangeEssence(), 12);
    EXPECT_EQ(back->PlayerInventoryData().CurrentPurplePotions(), 1);
    EXPECT_EQ(back->PlayerInventoryData().CurrentOrangePotions(), 3);
    EXPECT_EQ(back->BuyerSpawningData().SpawningCapUpgradeLevel(), -1);
    EXPECT_EQ(back->GlobalPotionPriceData().PurplePotionPrice(), 5);
    EXPECT_EQ(back->GlobalPotionPriceData().OrangePotionPrice(), 8);
    EXPECT_EQ(Write(*back), text);
}

TEST(SaveJson, TablesKeepInsertionOrderThroughLoadingAndExtension) {
    GameSaveData save;
    // The ids are deliberately not in ascending order; a table that sorted its keys would write 0,
    // 2, 5 and fail.
    for (int id : {5, 0, 2}) save.AllTentsData().TentsData().Add(id, std::make_unique<TentData>(id, 0));
    for (int id : {-3, 12}) save.AllAreasData().AreasData().Add(id, std::make_unique<AreaData>(false));
    auto loaded = Read(Write(save));
    // An entry added after loading must go behind the loaded ones, which gives 5, 0, 2, 7.
    loaded->AllTentsData().TentsData().Add(7, std::make_unique<TentData>(0, 0));
    std::string text = Write(*loaded);
    EXPECT_NE(text.find(R"({"TentsData":{"5":{"PotionPriceUpgradeLevel":5,"BrewingTimeUpgradeLevel":0},"0":)"
                        R"({"PotionPriceUpgradeLevel":0,"BrewingTimeUpgradeLevel":0},"2":{"PotionPriceUpgradeLevel":2,)"
                        R"("BrewingTimeUpgradeLevel":0},"7":{"PotionPriceUpgradeLevel":0,"BrewingTimeUpgradeLevel":0}}})"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find(R"({"AreasData":{"-3":{"HasUnlockedArea":false},"12":{"HasUnlockedArea":false}}})"),
              std::string::npos);
}

// One text that must load. The name becomes the suffix of the generated test's name, so it has to
// be unique in its suite and made of letters, digits or underscores.
struct ReadCase {
    const char* name;
    std::string json;
    std::function<void(const GameSaveData&)> check;
};

class SaveJsonReading : public ::testing::TestWithParam<ReadCase> {};

TEST_P(SaveJsonReading, Loads) {
    std::unique_ptr<GameSaveData> save;
    // The assertion ends the test on a throw, because `save` would still be null when the check
    // dereferences it.
    ASSERT_NO_THROW(save = Read(GetParam().json)) << GetParam().json;
    GetParam().check(*save);
}

// Writes the loaded save again and compares the full line, so a single field away from its default
// fails the case.
const auto kIsNew = [](const GameSaveData& s) { EXPECT_EQ(JsonSerializer().Serialize(s), kNewSaveJson); };

// A sub-record may be missing, null or, for plain records, an empty object, and each gives
// defaults. The two table records are stricter: null is accepted for the record as a whole, but an
// object without its inner dictionary is refused, as the rejecting cases below show.
INSTANTIATE_TEST_SUITE_P(
    Rules, SaveJsonReading,
    ::testing::Values(
        ReadCase{"EmptyRootIsANewSave", "{}", kIsNew},
        ReadCase{"NullSubRecordsAreDefaults",
                 R"({"AllAreasData":null,"AllTentsData":null,"CashierData":null,"PlayerInventoryData":null,)"
                 R"("BuyerSpawningData":null,"GlobalPotionPriceData":null})",
                 kIsNew},
        ReadCase{"EmptySubRecordObjectsAreZero",
                 R"({"AllAreasData":{"AreasData":{}},"CashierData":{},"PlayerInventoryData":{},"BuyerSpawningData":{},)"
                 R"("GlobalPotionPriceData":{}})",
                 kIsNew},
        ReadCase{"MissingPlayerMoneyIsZero", R"({"HelperIndex":4})",
                 [](const GameSaveData& s) {
                     // A missing key leaves the field at 0 and does not disturb the one that is
                     // present.
                     EXPECT_EQ(s.PlayerMoney(), 0);
                     EXPECT_EQ(s.HelperIndex(), 4);
                 }},
        ReadCase{"KeysMatchWithoutRegardToCase",
                 R"({"playermoney":3,"PLAYEDTIMEANALYTICS":2.5,"hasSeenHowToPlayScreen":true,"alltentsdata":)"
                 R"({"tentsdata":{"1":{"potionpriceupgradelevel":4,"BREWINGTIMEUPGRADELEVEL":6}}},)"
                 R"("playerInventoryData":{"currentOrangePotions":3}})",
                 [](const GameSaveData& s) {
                     // The keys differ from the written names only in letter case, at the root,
                     // inside a sub-record and inside a table entry.
                     EXPECT_EQ(s.PlayerMoney(), 3);
                     EXPECT_EQ(s.PlayedTimeAnalytics(), 2.5f);
                     EXPECT_TRUE(s.HasSeenHowToPlayScreen());
                     EXPECT_EQ(s.AllTentsData().TentsData().At(1).PotionPriceUpgradeLevel(), 4);
                     EXPECT_EQ(s.AllTentsData().TentsData().At(1).BrewingTimeUpgradeLevel(), 6);
                     EXPECT_EQ(s.PlayerInventoryData().CurrentOrangePotions(), 3);
                 }},
        ReadCase{"UnknownKeysAreSkippedAtEveryLevel",
                 R"({"Extra":{"deep":[1,{"x":[null,true,"s"]}],"PlayerMoney":99},"PlayerMoney":1,"Other":[[]],)"
                 R"("AllAreasData":{"Note":"x","AreasData":{"4":{"HasUnlockedArea":true,"Color":{"r":1}}}},)"
                 R"("CashierData":{"PaymentProcessTimeUpgradeLevel":2,"Skin":[1,2]},"Tail":1.5e300})",
                 [](const GameSaveData& s) {
                     // The skipped "Extra" object holds its own PlayerMoney of 99. Getting 1 shows
                     // that a key counts only at its own level and that reading resumes correctly
                     // after skipped content.
                     EXPECT_EQ(s.PlayerMoney(), 1);
                     EXPECT_TRUE(s.AllAreasData().AreasData().At(4).HasUnlockedArea());
                     EXPECT_EQ(s.CashierData().PaymentProcessTimeUpgradeLevel(), 2);
                 }},
        ReadCase{"IntegerPlayTimeAndRepeatedKeysTakeTheLastValue",
                 R"({"PlayedTimeAnalytics":300,"PlayerMoney":1,"playerMoney":2,"AllAreasData":{"AreasData":)"
                 R"({"9":{"HasUnlockedArea":false},"1":{},"9":{"HasUnlockedArea":true}}}})",
                 [](const GameSaveData& s) {
                     // A whole number is accepted for a float field, although the writer always
                     // adds a point or an exponent.
                     EXPECT_EQ(s.PlayedTimeAnalytics(), 300.0f);
                     // The two keys differ in case and still count as the same field, so the later
                     // 2 replaces 1.
                     EXPECT_EQ(s.PlayerMoney(), 2);
                     auto& areas = s.AllAreasData().AreasData();
                     // Id 9 occurs twice around id 1, which leaves two entries, not three. The
                     // repeat keeps the first position but takes the later value, so 9 is still in
                     // front and its flag is true.
                     ASSERT_EQ(areas.Count(), 2u);
                     EXPECT_EQ(areas.begin()->key, 9);
                     EXPECT_TRUE(areas.At(9).HasUnlockedArea());
                 }},
        ReadCase{"NonFinitePlayTimes", R"({"PlayedTimeAnalytics":"-Infinity"})",
                 [](const GameSaveData& s) { EXPECT_EQ(s.PlayedTimeAnalytics(), -INFINITY); }},
        ReadCase{"ThirtyTwoBitExtremesAndSpacing",
                 " { \"PlayerMoney\" : -2147483648 ,\n\t\"HelperIndex\":2147483647 } ",
                 [](const GameSaveData& s) {
                     // Both limits must load exactly; the values one step beyond them, 2147483648
                     // and -2147483649, are among the rejected cases.
                     EXPECT_EQ(s.PlayerMoney(), std::numeric_limits<int>::min());
                     EXPECT_EQ(s.HelperIndex(), std::numeric_limits<int>::max());
                 }}),
    [](const auto& test) { return std::string(test.param.name); });

// One text that must be refused; the name is used for the test as in ReadCase.
struct FailCase {
    const char* name;
    std::string json;
};

class SaveJsonRejecting : public ::testing::TestWithParam<FailCase> {};

TEST_P(SaveJsonRejecting, FailsWithAReadingError) {
    // An exception of another type fails the case too, so errors from parsing or number conversion
    // must reach the caller as JsonReadError.
    EXPECT_THROW(Read(GetParam().json), JsonReadError) << GetParam().json;
}

// Puts `depth` arrays inside the root object, so the real nesting is depth + 1: Nested(2) is
// {"Unknown":[[]]}, three levels.
std::string Nested(int depth) { return R"({"Unknown":)" + std::string(depth, '[') + std::string(depth, ']') + "}"; }

// Several cases sit just past a limit. 1e39 is above the largest float, about 3.4e38, and the id
// 4294967296 is 2^32, which would wrap to 0 if cut to 32 bits. Nested(MAX_NESTING_DEPTH) is one
// level too deep once the root is counted, and a million levels would exhaust the stack of a
// reader that recursed without a limit. The invalid UTF-8 and the deep arrays sit under an unknown
// key, so skipped content is checked as well.
INSTANTIATE_TEST_SUITE_P(
    Rules, SaveJsonRejecting,
    ::testing::Values(FailCase{"AreaTableWithoutItsDictionary", R"({"AllAreasData":{}})"},
                      FailCase{"TentTableWithoutItsDictionary", R"({"AllTentsData":{"tents":{}}})"},
                      FailCase{"TableDictionaryNull", R"({"AllTentsData":{"TentsData":null}})"},
                      FailCase{"ObjectWhereANumberBelongs", R"({"PlayerMoney":{}})"},
                      FailCase{"TextWhereANumberBelongs", R"({"PlayerMoney":"3"})"},
                      FailCase{"FractionWhereAnIntegerBelongs", R"({"HelperIndex":1.5})"},
                      FailCase{"NullWhereANumberBelongs", R"({"PlayerMoney":null})"},
                      FailCase{"NumberWhereABooleanBelongs", R"({"HasSeenHowToPlayScreen":1})"},
                      FailCase{"ArrayWhereASubRecordBelongs", R"({"CashierData":[]})"},
                      FailCase{"IntegerAbove32Bits", R"({"PlayerMoney":2147483648})"},
                      FailCase{"IntegerBelow32Bits", R"({"CashierData":{"PaymentProcessTimeUpgradeLevel":-2147483649}})"},
                      FailCase{"HugeInteger", R"({"PlayerMoney":123456789012345678901234567890})"},
                      FailCase{"FloatOutOfSinglePrecision", R"({"PlayedTimeAnalytics":1e39})"},
                      FailCase{"TableIdNotAnInteger", R"({"AllAreasData":{"AreasData":{"x":{"HasUnlockedArea":true}}}})"},
                      FailCase{"TableIdOutOfRange", R"({"AllTentsData":{"TentsData":{"4294967296":{}}}})"},
                      FailCase{"TableIdWithSpace", R"({"AllTentsData":{"TentsData":{" 1":{}}}})"},
                      FailCase{"TableEntryNull", R"({"AllTentsData":{"TentsData":{"1":null}}})"},
                      FailCase{"TableEntryNumber", R"({"AllAreasData":{"AreasData":{"1":true}}})"},
                      FailCase{"RootArray", "[]"},
                      FailCase{"RootNull", "null"},
                      FailCase{"RootNumber", "5"},
                      FailCase{"EmptyText", ""},
                      FailCase{"Truncated", kNewSaveJson.substr(0, 200)},
                      FailCase{"TrailingContent", kNewSaveJson + "{}"},
                      FailCase{"InvalidUtf8", "{\"Unknown\":\"\xC3\x28\"}"},
                      FailCase{"NestedTooDeep", Nested(JsonSerializer::MAX_NESTING_DEPTH)},
                      FailCase{"NestedFarTooDeep", Nested(1000000)}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(SaveJson, NestingUpToTheLimitIsSkippedAsUnknownContent) {
    // MAX_NESTING_DEPTH - 1 arrays plus the root object make exactly the permitted depth.
    EXPECT_NO_THROW(Read(Nested(JsonSerializer::MAX_NESTING_DEPTH - 1)));
}

TEST(SaveJson, PlayTimeIsWrittenWithAPointOrExponentAndReadsBackBitForBit) {
    // Includes negative zero, the largest finite float, the smallest normal one and the smallest
    // subnormal, 1e-45f. 16777217 has no exact float form and is stored as 16777216.
    const float values[] = {0.0f, -0.0f, 300.0f, 1250.5f, 0.1f, 1.0f / 3.0f, 16777217.0f, 1e20f, 3.4028235e38f,
                            1.17549435e-38f, 1e-45f, -2400.25f, INFINITY, -INFINITY};
    for (float value : values) {
        GameSaveData save;
        save.SetPlayedTimeAnalytics(value);
        std::string text = Write(save);
        // 22 is the length of the quoted key with its colon. The value is taken up to the next
        // comma, which works only while another field follows this one.
        std::size_t at = text.find("\"PlayedTimeAnalytics\":") + 22;
        std::string number = text.substr(at, text.find(',', at) - at);
        if (std::isfinite(value)) {
            // A whole value such as 300 must still look like a float in the text; infinities are
            // left out because they have no digits.
            EXPECT_NE(number.find_first_of(".e"), std::string::npos) << number;
        }
        float back = Read(text)->PlayedTimeAnalytics();
        // Compares bits because == treats -0.0 and 0.0 as equal and would miss a lost sign.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(back), std::bit_cast<std::uint32_t>(value)) << number;
    }
    GameSaveData nan;
    nan.SetPlayedTimeAnalytics(std::numeric_limits<float>::quiet_NaN());
    // NaN never equals itself, so only its being NaN is checked, not its bits.
    EXPECT_TRUE(std::isnan(Read(Write(nan))->PlayedTimeAnalytics()));
}

}  // namespace
