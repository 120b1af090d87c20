/*
 * Builds the JSON text in one pass over the save, appending to a single string. Write() names each
 * property in turn, and the Out helper adds the punctuation, tracking only whether the next key
 * needs a comma. Braces are not checked, so each Open() in Write() must have its own Close().
 */
#include "Saving/Serialization/SaveJsonWriter.h"

#include <charconv>
#include <cmath>

namespace {

// A finished value or a closed object makes the next key start with a comma; a key or an opening
// brace clears that. Two Int() calls after Open() thus give {"a":1,"b":2.
class Out {
public:
    explicit Out(std::string& text) : text_(text) {}

    // The name is copied without escaping, so it must hold no quotes, backslashes or control
    // characters.
    void Key(const char* name) {
        if (needComma_) text_ += ',';
        text_ += '"';
        text_ += name;
        text_ += "\":";
        needComma_ = false;
    }
    void KeyId(int id) {
        if (needComma_) text_ += ',';
        text_ += '"';
        AppendInt(id);
        text_ += "\":";
        needComma_ = false;
    }
    void Int(const char* name, int value) {
        Key(name);
        AppendInt(value);
        needComma_ = true;
    }
    void Bool(const char* name, bool value) {
        Key(name);
        text_ += value ? "true" : "false";
        needComma_ = true;
    }
    void Float(const char* name, float value) {
        Key(name);
        text_ += SaveJsonWriter::FormatFloat(value);
        needComma_ = true;
    }
    void Open() {
        text_ += '{';
        needComma_ = false;
    }
    void Close() {
        text_ += '}';
        needComma_ = true;
    }

private:
    void AppendInt(int value) {
        // The longest int, -2147483648, takes 11 characters, so the conversion cannot run out of
        // room.
        char buffer[16];
        auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
        text_.append(buffer, result.ptr);
    }

    std::string& text_;
    bool needComma_ = false;
};

}  // namespace

std::string SaveJsonWriter::FormatFloat(float value) {
    if (std::isnan(value)) return "\"NaN\"";
    if (std::isinf(value)) return value > 0 ? "\"Infinity\"" : "\"-Infinity\"";
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, result.ptr);
    // 300 comes out as "300" and gains ".0", while 100000 comes out as "1e+05" and stays as it is.
    if (text.find_first_of(".e") == std::string::npos) text += ".0";
    return text;
}

// The names must match the reader's field lists apart from case. A misspelled scalar would be
// skipped as unknown on loading and come back as zero, without an error.
std::string SaveJsonWriter::Write(const IGameSaveData& save) {
    std::string text;
    // Only an estimate to save reallocations: 3 areas and 2 tents reserve 640 + 144 + 160 = 944
    // bytes, and a longer text still grows.
    text.reserve(640 + 48 * save.AllAreasData().AreasData().Count() + 80 * save.AllTentsData().TentsData().Count());
    Out out(text);
    out.Open();
    out.Int("PlayerMoney", save.PlayerMoney());
    out.Int("PlayerTotalJuiceSellAnalytics", save.PlayerTotalJuiceSellAnalytics());
    out.Float("PlayedTimeAnalytics", save.PlayedTimeAnalytics());
    out.Int("TotalMoneyEarned", save.TotalMoneyEarned());
    out.Int("MoneyAnalyticsTrigger", save.MoneyAnalyticsTrigger());
    out.Int("HelperIndex", save.HelperIndex());
    out.Bool("HasSeenHowToPlayScreen", save.HasSeenHowToPlayScreen());

    out.Key("AllAreasData");
    out.Open();
    // Written even for an empty table, as "AreasData":{}, because the reader refuses an
    // AllAreasData object without this key. TentsData follows the same rule.
    out.Key("AreasData");
    out.Open();
    for (const auto& [id, area] : save.AllAreasData().AreasData()) {
        out.KeyId(id);
        out.Open();
        out.Bool("HasUnlockedArea", area->HasUnlockedArea());
        out.Close();
    }
    out.Close();
    out.Close();

    out.Key("AllTentsData");
    out.Open();
    out.Key("TentsData");
    out.Open();
    for (const auto& [id, tent] : save.AllTentsData().TentsData()) {
        out.KeyId(id);
        out.Open();
        out.Int("PotionPriceUpgradeLevel", tent->PotionPriceUpgradeLevel());
        out.Int("BrewingTimeUpgradeLevel", tent->BrewingTimeUpgradeLevel());
        out.Close();
    }
    out.Close();
    out.Close();

    out.Key("CashierData");
    out.Open();
    out.Int("PaymentProcessTimeUpgradeLevel", save.CashierData().PaymentProcessTimeUpgradeLevel());
    out.Close();

    const IPlayerInventoryData& inventory = save.PlayerInventoryData();
    out.Key("PlayerInventoryData");
    out.Open();
    out.Int("CurrentPurpleEssence", inventory.CurrentPurpleEssence());
    out.Int("CurrentOrangeEssence", inventory.CurrentOrangeEssence());
    out.Int("CurrentPurplePotions", inventory.CurrentPurplePotions());
    out.Int("CurrentOrangePotions", inventory.CurrentOrangePotions());
    out.Close();

    out.Key("BuyerSpawningData");
    out.Open();
    out.Int("SpawningCapUpgradeLevel", save.BuyerSpawningData().SpawningCapUpgradeLevel());
    out.Close();

    out.Key("GlobalPotionPriceData");
    out.Open();
    out.Int("PurplePotionPrice", save.GlobalPotionPriceData().PurplePotionPrice());
    out.Int("OrangePotionPrice", save.GlobalPotionPriceData().OrangePotionPrice());
    out.Close();
    out.Close();
    return text;
}
