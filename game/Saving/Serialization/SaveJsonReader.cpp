/*
 * Turns JSON parser events into save records with a stack of frames. The parser calls a Handler
 * method per token: key() looks the name up in the open frame's field table and leaves it pending,
 * a scalar then fills its slot, and start_object() pushes a frame for a nested record. When an
 * object closes, Finish() builds its record from the slots and moves it into the parent frame, so
 * inner records exist before outer ones and the root comes last. An object or array under an
 * unknown key gets a frame that only counts brackets. A handler method that returns false stops
 * the parse, and Read() throws the first message recorded.
 */
#include "Saving/Serialization/SaveJsonReader.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <iterator>
#include <string>
#include <limits>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "Saving/JsonReadError.h"
#include "engine/core/Log.h"

namespace {

using Json = nlohmann::json;

// The two table kinds take ids as keys and therefore have no field list. Skip marks content under
// an unknown key and also fills the child of scalar fields, where it is not read.
enum class Kind { Root, AllAreas, AllTents, AreasTable, TentsTable, Area, Tent, Cashier, Inventory, Buyer, Prices, Skip };
enum class FieldType { Int, Float, Bool, Record, Table };

// Float and Bool fields carry slot 0 without using it, since a frame has room for one real and one
// flag. A record with two of either needs more room in Frame.
struct Field {
    const char* name;
    FieldType type;
    int slot;    // index into Frame::ints for Int fields
    Kind child;  // the record or table kind of Record and Table fields
};

// The position in this list is what Frame::pending holds, while the slot is what Finish() reads by
// number. Reordering lines is harmless; changing a slot means changing the constructor call as
// well. Slots 0 to 4 fill Frame::ints, so a sixth Int field needs a larger array.
constexpr Field kRootFields[] = {
    {"PlayerMoney", FieldType::Int, 0, Kind::Skip},
    {"PlayerTotalJuiceSellAnalytics", FieldType::Int, 1, Kind::Skip},
    {"PlayedTimeAnalytics", FieldType::Float, 0, Kind::Skip},
    {"TotalMoneyEarned", FieldType::Int, 2, Kind::Skip},
    {"MoneyAnalyticsTrigger", FieldType::Int, 3, Kind::Skip},
    {"HelperIndex", FieldType::Int, 4, Kind::Skip},
    {"HasSeenHowToPlayScreen", FieldType::Bool, 0, Kind::Skip},
    {"AllAreasData", FieldType::Record, 0, Kind::AllAreas},
    {"AllTentsData", FieldType::Record, 0, Kind::AllTents},
    {"CashierData", FieldType::Record, 0, Kind::Cashier},
    {"PlayerInventoryData", FieldType::Record, 0, Kind::Inventory},
    {"BuyerSpawningData", FieldType::Record, 0, Kind::Buyer},
    {"GlobalPotionPriceData", FieldType::Record, 0, Kind::Prices},
};
// Unlike the other keys, AreasData and TentsData must be present once their enclosing object is,
// and null counts as missing; Finish() checks both.
constexpr Field kAllAreasFields[] = {{"AreasData", FieldType::Table, 0, Kind::AreasTable}};
constexpr Field kAllTentsFields[] = {{"TentsData", FieldType::Table, 0, Kind::TentsTable}};
constexpr Field kAreaFields[] = {{"HasUnlockedArea", FieldType::Bool, 0, Kind::Skip}};
constexpr Field kTentFields[] = {
    {"PotionPriceUpgradeLevel", FieldType::Int, 0, Kind::Skip},
    {"BrewingTimeUpgradeLevel", FieldType::Int, 1, Kind::Skip},
};
constexpr Field kCashierFields[] = {{"PaymentProcessTimeUpgradeLevel", FieldType::Int, 0, Kind::Skip}};
// ClampNegativeCounts() walks this list and treats each entry as an Int slot, so a field of
// another type cannot simply be added here.
constexpr Field kInventoryFields[] = {
    {"CurrentPurpleEssence", FieldType::Int, 0, Kind::Skip},
    {"CurrentOrangeEssence", FieldType::Int, 1, Kind::Skip},
    {"CurrentPurplePotions", FieldType::Int, 2, Kind::Skip},
    {"CurrentOrangePotions", FieldType::Int, 3, Kind::Skip},
};
constexpr Field kBuyerFields[] = {{"SpawningCapUpgradeLevel", FieldType::Int, 0, Kind::Skip}};
constexpr Field kPricesFields[] = {
    {"PurplePotionPrice", FieldType::Int, 0, Kind::Skip},
    {"OrangePotionPrice", FieldType::Int, 1, Kind::Skip},
};

struct Schema {
    const Field* fields;
    std::size_t count;
};

// The length comes from the array type, so a field added to a list is counted without another
// edit.
template <std::size_t N>
constexpr Schema Of(const Field (&fields)[N]) {
    return {fields, N};
}

Schema SchemaOf(Kind kind) {
    switch (kind) {
        case Kind::Root: return Of(kRootFields);
        case Kind::AllAreas: return Of(kAllAreasFields);
        case Kind::AllTents: return Of(kAllTentsFields);
        case Kind::Area: return Of(kAreaFields);
        case Kind::Tent: return Of(kTentFields);
        case Kind::Cashier: return Of(kCashierFields);
        case Kind::Inventory: return Of(kInventoryFields);
        case Kind::Buyer: return Of(kBuyerFields);
        case Kind::Prices: return Of(kPricesFields);
        case Kind::AreasTable:
        case Kind::TentsTable:
        case Kind::Skip: break;
    }
    return {nullptr, 0};
}

// Folds ASCII letters only; other bytes must match exactly. The final length test rejects longer
// keys: "PlayerMoneyX" matches all 11 letters of "PlayerMoney" but has 12, so it is unknown.
bool EqualsIgnoreCase(const std::string& key, const char* name) {
    std::size_t i = 0;
    for (; name[i] != '\0'; ++i) {
        if (i >= key.size()) return false;
        char a = key[i], b = name[i];
        if (a >= 'A' && a <= 'Z') a = static_cast<char>(a - 'A' + 'a');
        if (b >= 'A' && b <= 'Z') b = static_cast<char>(b - 'A' + 'a');
        if (a != b) return false;
    }
    return i == key.size();
}

// Both markers are negative, so the single test `pending < 0` tells that no listed field awaits a
// value.
constexpr int kNoField = -1;
constexpr int kUnknownField = -2;

// One open JSON object (or a skipped subtree) and the constructor arguments gathered so far.
struct Frame {
    Kind kind = Kind::Skip;
    std::string name;  // key under which it sits, for messages
    // Between key and value this is an index into the frame's field list, or kUnknownField. In a
    // table frame it is just 0, meaning that an id has been read, and must not be used as an
    // index.
    int pending = kNoField;
    std::string pendingKey;
    int skipDepth = 0;

    // Starting at zero is what makes an absent key read as 0; the same holds for `real` and `flag`
    // below.
    std::array<int, 5> ints{};
    float real = 0.0f;
    bool flag = false;
    std::unique_ptr<AllAreasData> allAreas;
    std::unique_ptr<AllTentsData> allTents;
    std::unique_ptr<CashierData> cashier;
    std::unique_ptr<PlayerInventoryData> inventory;
    std::unique_ptr<BuyerSpawningData> buyer;
    std::unique_ptr<GlobalPotionPriceData> prices;
    // Used in two frames: the table frame fills it entry by entry, then Finish() moves it to the
    // enclosing AllAreas frame, where an empty optional means that the key was missing. The tent
    // table works alike.
    std::optional<OrderedDictionary<AreaData>> areaTable;
    std::optional<OrderedDictionary<TentData>> tentTable;
    // The id of the entry being read. It stays here while the entry's own frame is open, and
    // Finish() stores the record under it.
    int pendingId = 0;
};

// Keeps messages short when the save holds a huge key or value: at most 48 bytes of it, then three
// dots.
std::string Shorten(const std::string& text) {
    constexpr std::size_t kMax = 48;
    return text.size() <= kMax ? text : text.substr(0, kMax) + "...";
}

// Serves one parse, since the result, the error and the frame stack are not reset. Frame pointers
// and references point into a vector, so they must not be used after a Push().
class Handler final : public nlohmann::json_sax<Json> {
public:
    explicit Handler(int maxDepth) : maxDepth_(maxDepth) {}

    std::unique_ptr<GameSaveData> result;
    std::string error;

    bool null() override {
        if (Frame* f = Target()) {
            const Field* field = PendingField(*f);
            if (!field) return Consumed(*f);
            if (field->type == FieldType::Record || field->type == FieldType::Table) {
                ClearSlot(*f, field->child);  // null stands for an absent sub-record or table
                return Consumed(*f);
            }
            // A scalar has no null form: {"PlayerMoney":null} is refused, although leaving the key
            // out reads as 0.
            return Fail("null is not a value of '" + Path(*f) + "'");
        }
        return Scalar("null");
    }
    bool boolean(bool value) override {
        if (Frame* f = Target()) {
            const Field* field = PendingField(*f);
            if (!field) return Consumed(*f);
            if (field->type != FieldType::Bool) return Fail("a boolean does not fit '" + Path(*f) + "'");
            f->flag = value;
            return Consumed(*f);
        }
        return Scalar("a boolean");
    }
    bool number_integer(number_integer_t value) override {
        bool fits = value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
        return Integer(static_cast<long double>(value), fits, value);
    }
    bool number_unsigned(number_unsigned_t value) override {
        bool fits = value <= static_cast<number_unsigned_t>(std::numeric_limits<int>::max());
        // The 0 passed for a value that does not fit is never stored: Integer() refuses it for an
        // Int field and uses the real value for a Float field.
        return Integer(static_cast<long double>(value), fits, fits ? static_cast<std::int64_t>(value) : 0);
    }
    bool number_float(number_float_t, const string_t& text) override {
        if (Frame* f = Target()) {
            const Field* field = PendingField(*f);
            if (!field) return Consumed(*f);
            // Whole-looking numbers such as 5.0 are refused for Int fields too, as are integers
            // too large for 64 bits, which the parser also reports as floats.
            if (field->type != FieldType::Float)
                return Fail("the number " + Shorten(text) + " does not fit '" + Path(*f) + "'");
            float value = 0.0f;
            // Parses the text again instead of narrowing the parser's double, so the value is
            // rounded once and text from FormatFloat() gives back the same float. 1e39 is a valid
            // double but beyond a float, so it fails here.
            auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
            if (ec != std::errc() || end != text.data() + text.size())
                return Fail("the number " + Shorten(text) + " is outside the range of '" + Path(*f) + "'");
            f->real = value;
            return Consumed(*f);
        }
        return Scalar("a number");
    }
    bool string(string_t& value) override {
        if (Frame* f = Target()) {
            const Field* field = PendingField(*f);
            if (!field) return Consumed(*f);
            if (field->type == FieldType::Float) {
                // How non-finite play times are written.
                if (value == "NaN") f->real = std::numeric_limits<float>::quiet_NaN();
                else if (value == "Infinity") f->real = std::numeric_limits<float>::infinity();
                else if (value == "-Infinity") f->real = -std::numeric_limits<float>::infinity();
                else return Fail("the text \"" + Shorten(value) + "\" is not a number for '" + Path(*f) + "'");
                return Consumed(*f);
            }
            return Fail("a text does not fit '" + Path(*f) + "'");
        }
        return Scalar("a text");
    }
    bool binary(binary_t&) override { return Fail("binary content is not JSON"); }

    bool start_object(std::size_t) override {
        // Checked before any frame is pushed, and inside skipped content too, so an unknown key
        // cannot hide deeper nesting.
        if (!Deeper()) return false;
        if (frames_.empty()) {
            if (result) return Fail("content follows the save object");
            Push(Kind::Root, "");
            return true;
        }
        Frame& f = frames_.back();
        if (f.kind == Kind::Skip) {
            ++f.skipDepth;
            return true;
        }
        if (f.kind == Kind::AreasTable || f.kind == Kind::TentsTable) {
            if (f.pending == kNoField) return Fail("an entry without its id in '" + Path(f) + "'");
            // The name is passed by value, which copies pendingKey before the stack can grow and
            // leave `f` dangling.
            Push(f.kind == Kind::AreasTable ? Kind::Area : Kind::Tent, f.pendingKey);
            return true;
        }
        if (f.pending == kUnknownField) {
            PushSkip(f.pendingKey);
            return true;
        }
        const Field* field = PendingField(f);
        if (!field) return Fail("an object without a key in '" + Path(f) + "'");
        if (field->type != FieldType::Record && field->type != FieldType::Table)
            return Fail("an object does not fit '" + Path(f) + "'");
        // Takes the listed spelling rather than the file's, so messages show the property name
        // whatever case the key had.
        Push(field->child, field->name);
        return true;
    }
    bool key(string_t& value) override {
        Frame& f = frames_.back();
        if (f.kind == Kind::Skip) return true;
        // Only for messages. Matching and id parsing below use the full key, because a shortened
        // one could give a wrong answer.
        f.pendingKey = Shorten(value);
        if (f.kind == Kind::AreasTable || f.kind == Kind::TentsTable) {
            int id = 0;
            // The whole key must be a number: "-2" passes, while "+5", "5 " and "2147483648" fail.
            // "7" and "007" both give 7 and so name the same entry.
            auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), id);
            if (value.empty() || ec != std::errc() || end != value.data() + value.size())
                return Fail("the table id \"" + Shorten(value) + "\" in '" + Path(f) + "' is not a 32-bit integer");
            f.pendingId = id;
            f.pending = 0;
            return true;
        }
        // Assumed until a name matches; the value that follows is then consumed without being
        // stored.
        f.pending = kUnknownField;
        Schema schema = SchemaOf(f.kind);
        for (std::size_t i = 0; i < schema.count; ++i) {
            if (EqualsIgnoreCase(value, schema.fields[i].name)) {
                f.pending = static_cast<int>(i);
                break;
            }
        }
        return true;
    }
    bool end_object() override {
        --depth_;
        Frame& f = frames_.back();
        if (f.kind == Kind::Skip) return EndSkip();
        return Finish();
    }
    bool start_array(std::size_t) override {
        if (!Deeper()) return false;
        if (frames_.empty()) return Fail("the save text holds an array, not a save object");
        Frame& f = frames_.back();
        if (f.kind == Kind::Skip) {
            ++f.skipDepth;
            return true;
        }
        // A listed field never holds an array, so only one under an unknown key is let through.
        // For {"x":[{"y":1}]} the count goes 1, 2, 1, 0, and the frame is dropped at the closing
        // bracket of the array.
        if (f.pending == kUnknownField) {
            PushSkip(f.pendingKey);
            return true;
        }
        return Fail("an array does not fit '" + Path(f) + "'");
    }
    bool end_array() override {
        --depth_;
        return EndSkip();  // arrays are only ever opened inside skipped content
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) override {
        return Fail(ex.what());
    }

private:
    // Keeps the first message, which is the cause, and returns false so that callers can stop the
    // parse in the same statement.
    bool Fail(std::string message) {
        if (error.empty()) error = std::move(message);
        return false;
    }

    // The limit itself is allowed: with 64, the 64th open bracket passes and the 65th fails.
    // end_object() and end_array() count back down, so siblings do not add up.
    bool Deeper() {
        if (++depth_ > maxDepth_)
            return Fail("the save text is nested more than " + std::to_string(maxDepth_) + " levels deep");
        return true;
    }

    // The frame a scalar value goes to, or null at the top level or inside skipped content.
    Frame* Target() {
        if (frames_.empty() || frames_.back().kind == Kind::Skip) return nullptr;
        return &frames_.back();
    }
    // A scalar at the top level is an error; inside skipped content it is ignored.
    bool Scalar(const char* what) {
        if (frames_.empty()) return Fail(std::string("the save text holds ") + what + ", not a save object");
        return true;
    }

    // The field the pending value belongs to; null when the key was unknown (the value is skipped).
    const Field* PendingField(Frame& f) {
        if (f.kind == Kind::AreasTable || f.kind == Kind::TentsTable) return &kTableEntry;
        if (f.pending < 0) return nullptr;
        return &SchemaOf(f.kind).fields[f.pending];
    }
    bool Consumed(Frame& f) {
        // Null under a table id ends here, as in {"TentsData":{"3":null}}: the entry passes as a
        // record, has no slot to clear, and is refused. Other scalars fail the type test earlier.
        if (f.kind == Kind::AreasTable || f.kind == Kind::TentsTable)
            return Fail("the entry '" + Path(f) + "." + f.pendingKey + "' is not an object");
        f.pending = kNoField;
        return true;
    }

    void Push(Kind kind, std::string name) {
        Frame f;
        f.kind = kind;
        f.name = std::move(name);
        // Created at the opening brace, so an empty table {} is present and valid, unlike a
        // missing one.
        if (kind == Kind::AreasTable) f.areaTable.emplace();
        if (kind == Kind::TentsTable) f.tentTable.emplace();
        frames_.push_back(std::move(f));
    }
    void PushSkip(std::string name) {
        Push(Kind::Skip, std::move(name));
        // Counts the bracket that opened the skipped value; EndSkip() drops the frame when that
        // bracket closes.
        frames_.back().skipDepth = 1;
    }
    bool EndSkip() {
        Frame& f = frames_.back();
        if (--f.skipDepth > 0) return true;
        frames_.pop_back();
        // A parent is sure to exist, because the bottom frame is the root and a skip frame is
        // pushed only above another.
        frames_.back().pending = kNoField;
        return true;
    }

    // Matters when a key is repeated: a null after an object discards the record read before, so
    // the last value wins.
    void ClearSlot(Frame& f, Kind child) {
        switch (child) {
            case Kind::AllAreas: f.allAreas.reset(); break;
            case Kind::AllTents: f.allTents.reset(); break;
            case Kind::Cashier: f.cashier.reset(); break;
            case Kind::Inventory: f.inventory.reset(); break;
            case Kind::Buyer: f.buyer.reset(); break;
            case Kind::Prices: f.prices.reset(); break;
            case Kind::AreasTable: f.areaTable.reset(); break;
            case Kind::TentsTable: f.tentTable.reset(); break;
            default: break;
        }
    }

    // Joins the names of the open frames down to `last`, then its pending field. In tent 3 this
    // gives "AllTentsData.TentsData.3.BrewingTimeUpgradeLevel". The root has no name and adds
    // nothing.
    std::string Path(const Frame& last) const {
        std::string path;
        auto append = [&path](const std::string& name) {
            if (name.empty()) return;
            if (!path.empty()) path += '.';
            path += name;
        };
        bool found = false;
        for (const Frame& f : frames_) {
            append(f.name);
            if (&f == &last) {
                found = true;
                break;
            }
        }
        if (!found) append(last.name);  // a frame that is being closed
        const Field* field = nullptr;
        // Table frames are left out because their pending 0 is a marker and SchemaOf() gives them
        // no fields to index.
        if (last.pending >= 0 && last.kind != Kind::AreasTable && last.kind != Kind::TentsTable &&
            last.kind != Kind::Skip)
            field = &SchemaOf(last.kind).fields[last.pending];
        if (field) append(field->name);
        return path.empty() ? "the save" : path;
    }

    // Builds the record of the closing frame and hands it to its parent.
    bool Finish() {
        // Moved out before the pop, since the record is built from the frame's slots after the
        // frame has left the stack.
        Frame f = std::move(frames_.back());
        frames_.pop_back();
        if (f.kind == Kind::Root) {
            // The arguments do not follow slot order: HelperIndex (slot 4) goes before
            // MoneyAnalyticsTrigger (slot 3). Both are ints, so swapping them would compile
            // without complaint.
            result = std::make_unique<GameSaveData>(f.ints[0], f.ints[1], f.real, f.ints[2], f.ints[4], f.ints[3],
                                                    f.flag, std::move(f.allAreas), std::move(f.allTents),
                                                    std::move(f.cashier), std::move(f.inventory),
                                                    std::move(f.buyer), std::move(f.prices));
            return true;
        }
        Frame& parent = frames_.back();
        switch (f.kind) {
            case Kind::AllAreas:
                if (!f.areaTable) return Fail("the required key 'AreasData' is missing in '" + Path(f) + "'");
                parent.allAreas = std::make_unique<AllAreasData>(std::move(f.areaTable));
                break;
            case Kind::AllTents:
                if (!f.tentTable) return Fail("the required key 'TentsData' is missing in '" + Path(f) + "'");
                parent.allTents = std::make_unique<AllTentsData>(std::move(f.tentTable));
                break;
            case Kind::AreasTable: parent.areaTable = std::move(f.areaTable); break;
            case Kind::TentsTable: parent.tentTable = std::move(f.tentTable); break;
            // A repeated id keeps its first place and takes the last value, like a repeated key.
            case Kind::Area: parent.areaTable->Set(parent.pendingId, std::make_unique<AreaData>(f.flag)); break;
            case Kind::Tent:
                parent.tentTable->Set(parent.pendingId, std::make_unique<TentData>(f.ints[0], f.ints[1]));
                break;
            case Kind::Cashier: parent.cashier = std::make_unique<CashierData>(f.ints[0]); break;
            case Kind::Inventory:
                ClampNegativeCounts(f);
                parent.inventory = std::make_unique<PlayerInventoryData>(f.ints[0], f.ints[1], f.ints[2], f.ints[3]);
                break;
            case Kind::Buyer: parent.buyer = std::make_unique<BuyerSpawningData>(f.ints[0]); break;
            case Kind::Prices: parent.prices = std::make_unique<GlobalPotionPriceData>(f.ints[0], f.ints[1]); break;
            case Kind::Root:
            case Kind::Skip: break;
        }
        // The nested value is now stored, so the parent waits for its next key and messages stop
        // naming the old field.
        parent.pending = kNoField;
        return true;
    }

    // A count below 0 would let the player carry more than the inventory holds (the free room is the
    // capacity less the sum), so it reads as 0; the file keeps its form, and the next save writes 0.
    static void ClampNegativeCounts(Frame& f) {
        std::string clamped;
        for (std::size_t i = 0; i < std::size(kInventoryFields); ++i) {
            // A count of -3 for CurrentPurpleEssence becomes 0 and adds "CurrentPurpleEssence -3"
            // to the one warning logged for all four counts.
            int& count = f.ints[static_cast<std::size_t>(kInventoryFields[i].slot)];
            if (count >= 0) continue;
            clamped += std::string(clamped.empty() ? "" : ", ") + kInventoryFields[i].name + " " + std::to_string(count);
            count = 0;
        }
        if (!clamped.empty())
            engine::Log::Warning("The save's inventory held negative counts (" + clamped + "); they read as 0");
    }

    // Shared by both integer events. `asReal` serves Float fields, where 3000000000 is acceptable;
    // `value` serves Int fields and means something only when `fits` is true.
    bool Integer(long double asReal, bool fits, std::int64_t value) {
        if (Frame* f = Target()) {
            const Field* field = PendingField(*f);
            if (!field) return Consumed(*f);
            if (field->type == FieldType::Float) {
                f->real = static_cast<float>(asReal);
                return Consumed(*f);
            }
            if (field->type != FieldType::Int) return Fail("a number does not fit '" + Path(*f) + "'");
            if (!fits) return Fail("the value of '" + Path(*f) + "' is outside the 32-bit range");
            f->ints[static_cast<std::size_t>(field->slot)] = static_cast<int>(value);
            return Consumed(*f);
        }
        return Scalar("a number");
    }

    // Stands for whatever follows a table id. Its Record type makes the scalar handlers refuse
    // numbers, texts and booleans, and its Skip child makes ClearSlot() do nothing.
    static constexpr Field kTableEntry{"", FieldType::Record, 0, Kind::Skip};

    std::vector<Frame> frames_;
    int depth_ = 0;
    int maxDepth_;
};

}  // namespace

std::unique_ptr<GameSaveData> SaveJsonReader::Read(const std::string& text, int maxDepth) {
    Handler handler(maxDepth);
    bool ok = false;
    try {
        // The last two arguments demand that nothing but whitespace follows the object and refuse
        // comments.
        ok = Json::sax_parse(text.begin(), text.end(), &handler, nlohmann::json::input_format_t::json, true, false);
    } catch (const nlohmann::json::exception& e) {
        throw JsonReadError(std::string("The save text is not valid JSON: ") + e.what());
    }
    // Both tests count: the root record is built at its closing brace, so text with trailing
    // content leaves a result behind although the parse failed.
    if (!ok || !handler.result) {
        if (handler.error.empty()) handler.error = "the save text holds no save object";
        throw JsonReadError("The save text is not a valid save: " + handler.error);
    }
    // The explicit move is needed because a member of a local object is not moved on return by
    // itself.
    return std::move(handler.result);
}
