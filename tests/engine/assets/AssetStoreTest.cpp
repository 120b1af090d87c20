/*
 * Loads typed assets from JSON files in a temporary folder and checks both the values read and the
 * errors raised for bad input. The small asset structs list their fields in a Fields template,
 * which serves reading and writing alike, with rules attached to some fields. The fixture
 * registers the types and a prefab and writes two behaviour files; a test then writes its own
 * table, which refers to those two by name, and builds a store on the folder. One parameterised
 * test makes a single text edit to the valid table per case and checks which field the error
 * names.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/AssetStore.h"

using namespace engine;

namespace {

enum class Kind { Red = 0, Blue = 1 };

// Not an Asset, so a row has no file of its own: it is written in place inside the table, and its
// errors carry a path such as Rows[1].Time.
struct Row {
    int Price = 0;
    float Time = 0;
    template <class F>
    void Fields(F& f) {
        f("Price", Price, FieldRule::NonNegative());
        // Zero is refused and the bound is 60, so 3.5 loads while 0 and 61 do not. Price differs
        // in accepting 0, which the first valid row uses.
        f("Time", Time, FieldRule::Positive(60));
    }
};

// A polymorphic family, as wand behaviours are: the list names assets of several concrete types.
struct Behaviour : Asset {
    int counter = 0;  // running state, shared by everyone holding the asset
};
struct Shoot : Behaviour {
    float Speed = 0;
    // Written in JSON as the prefab's name, which has to be registered when the asset loads: Bolt
    // passes, Nope is refused.
    PrefabRef Projectile;
    template <class F>
    void Fields(F& f) {
        f("Speed", Speed);
        f("Projectile", Projectile);
    }
};
struct Spin : Behaviour {
    float RpmMin = 0;
    template <class F>
    void Fields(F& f) {
        f("RpmMin", RpmMin);
    }
};

// The default values do not make a field optional: a file without Flag is refused, although Flag
// starts as false.
struct Table : Asset {
    std::string Name;
    bool Flag = false;
    Kind Colour = Kind::Red;
    const Sprite* Icon = nullptr;
    std::vector<Row> Rows;
    // In the file this is a list of asset names. Each entry is built as its own concrete type and
    // held through the base, so one list can mix Shoot and Spin.
    std::vector<std::shared_ptr<Behaviour>> Behaviours;
    template <class F>
    void Fields(F& f) {
        f("Name", Name);
        f("Flag", Flag);
        f("Colour", Colour);
        f("Icon", Icon);
        f("Rows", Rows, FieldRule::NonEmpty());
        f("Behaviours", Behaviours);
    }
};

}  // namespace

// Gives the text for each Kind, so "Blue" reads as Kind::Blue and "Green" is refused. A
// specialisation of an engine template cannot be declared inside the unnamed namespace, hence the
// break in it, and it has to come before the first code that instantiates the template for Kind.
template <>
struct engine::AssetEnumNames<Kind> {
    static constexpr std::pair<const char*, Kind> values[] = {{"Red", Kind::Red}, {"Blue", Kind::Blue}};
};

namespace {

class AssetStoreTest : public ::testing::Test {
protected:
    // Types and prefabs are registered through static calls, not on a store, and before a test
    // builds its store. Bolt has to be registered anew for each test because TearDown clears the
    // prefab registry.
    void SetUp() override {
        AssetStore::RegisterType<Table>("Table");
        AssetStore::RegisterType<Shoot>("Shoot");
        AssetStore::RegisterType<Spin>("Spin");
        PrefabRegistry::Register(Prefab{"Bolt", [](GameObject&) {}});
        // The process id and the test name keep tests apart when several processes run them at
        // once.
        dir = std::filesystem::temp_directory_path() /
              ("potion_assets_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        // A parameterised test's name contains a slash, as in
        // IsRefusedAtLoadNamingTheFileAndTheField/missing_field, so the path can be one level
        // deeper and the parent has to be made too.
        std::filesystem::create_directories(dir);
        Write("shoot", R"({"type": "Shoot", "Speed": 2.5, "Projectile": "Bolt"})");
        Write("spin", R"({"type": "Spin", "RpmMin": 80})");
    }
    void TearDown() override {
        std::filesystem::remove_all(dir);
        PrefabRegistry::Clear();
    }
    // Replaces the file if it exists. The temporary stream closes at the end of the statement, so
    // the text is on disk before a store reads it.
    void Write(const std::string& name, const std::string& text) { std::ofstream(dir / (name + ".json")) << text; }
    // The broken cases search this text for exact fragments, spaces included, so a change in its
    // wording or layout needs the same change in their "from" strings.
    static std::string ValidTable() {
        return R"({"type": "Table", "Name": "Tent", "Flag": true, "Colour": "Blue", "Icon": "icon_coin",
                   "Rows": [{"Price": 0, "Time": 4}, {"Price": 50, "Time": 3.5}],
                   "Behaviours": ["shoot", "spin"]})";
    }

    std::filesystem::path dir;
};

TEST_F(AssetStoreTest, ReadsEveryFieldKindAndSharesOneInstancePerName) {
    Write("table", ValidTable());
    AssetStore store(dir);
    auto table = store.Load<Table>("table");
    EXPECT_EQ(table->Name, "Tent");
    EXPECT_TRUE(table->Flag);
    EXPECT_EQ(table->Colour, Kind::Blue);
    ASSERT_NE(table->Icon, nullptr);
    EXPECT_EQ(table->Icon->name, "icon_coin");
    ASSERT_EQ(table->Rows.size(), 2u);
    EXPECT_EQ(table->Rows[1].Price, 50);
    EXPECT_FLOAT_EQ(table->Rows[1].Time, 3.5f);
    ASSERT_EQ(table->Behaviours.size(), 2u);
    // The static type is only Behaviour; the cast succeeds if the "type" entry in shoot.json chose
    // the concrete class.
    auto shoot = std::dynamic_pointer_cast<Shoot>(table->Behaviours[0]);
    ASSERT_TRUE(shoot);
    EXPECT_EQ(shoot->Projectile.name(), "Bolt");
    // Comparing addresses shows that the reference leads to the registry's own prefab, not to a
    // copy.
    EXPECT_EQ(&shoot->Projectile.get(), PrefabRegistry::Find("Bolt"));

    // The same name gives the same object, so running state is shared.
    EXPECT_EQ(store.Load<Table>("table"), table);
    // An asset can be asked for by its base type, and still comes back as the instance the table
    // holds.
    EXPECT_EQ(store.Load<Behaviour>("shoot").get(), table->Behaviours[0].get());
    EXPECT_EQ(table->assetName(), "table");
}

TEST_F(AssetStoreTest, WrittenAssetsReadBackTheSame) {
    Write("table", ValidTable());
    AssetStore store(dir);
    auto table = store.Load<Table>("table");
    Write("copy", AssetStore::ToJson("Table", *table));
    // A new store has nothing loaded yet, so the copy and the behaviours it names are read from
    // the files.
    AssetStore fresh(dir);
    auto copy = fresh.Load<Table>("copy");
    EXPECT_EQ(copy->Name, table->Name);
    EXPECT_EQ(copy->Colour, table->Colour);
    EXPECT_EQ(copy->Rows.size(), table->Rows.size());
    EXPECT_EQ(copy->Behaviours[1]->assetName(), "spin");
}

struct BrokenCase {
    const char* label;
    const char* from;  // text in the valid table
    const char* to;    // its replacement
    const char* field; // the field the error must name
    const char* says = "";  // and a part of its message, such as the value as written
};

// Joins the folder fixture to a case parameter; both lists of cases below run through its one
// test.
class BrokenAsset : public AssetStoreTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenAsset, IsRefusedAtLoadNamingTheFileAndTheField) {
    const BrokenCase& c = GetParam();
    std::string text = ValidTable();
    const auto at = text.find(c.from);
    // Stops a case whose fragment is no longer in the valid table; otherwise the unbroken table
    // would be tested.
    ASSERT_NE(at, std::string::npos) << c.from;
    // Only the first match is replaced. "Time": 3.5 occurs just in the second row, so that edit is
    // reported at Rows[1].Time, counting from zero.
    text.replace(at, std::string(c.from).size(), c.to);
    Write("table", text);
    AssetStore store(dir);
    try {
        store.Load<Table>("table");
        // FAIL records the failure and returns; by default it does not throw, so the handler below
        // sees only what Load raised.
        FAIL() << "loaded a broken asset: " << c.label;
    } catch (const AssetError& e) {
        EXPECT_EQ(e.field(), c.field) << e.what();
        EXPECT_NE(std::string(e.what()).find("table.json"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
    }
}

// GoogleTest accepts only letters, digits and underscores here, and names must be unique within a
// list: "missing field" becomes missing_field. The cast is needed because isalnum is undefined for
// negative char values.
std::string CaseName(const ::testing::TestParamInfo<BrokenCase>& param) {
    std::string name = param.param.label;
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenAsset,
    ::testing::Values(BrokenCase{"missing field", R"("Flag": true, )", "", "Flag"},
                      BrokenCase{"mistyped bool", R"("Flag": true)", R"("Flag": 1)", "Flag"},
                      BrokenCase{"unknown enum name", R"("Blue")", R"("Green")", "Colour"},
                      BrokenCase{"empty table", R"([{"Price": 0, "Time": 4}, {"Price": 50, "Time": 3.5}])", "[]", "Rows"},
                      BrokenCase{"time of zero", R"("Time": 3.5)", R"("Time": 0)", "Rows[1].Time"},
                      BrokenCase{"negative price", R"("Price": 50)", R"("Price": -5)", "Rows[1].Price"},
                      BrokenCase{"fraction for a whole number", R"("Price": 50)", R"("Price": 5.5)", "Rows[1].Price"},
                      BrokenCase{"unknown key in a row", R"("Time": 4})", R"("Time": 4, "Extra": 1})", "Rows[0].Extra"},
                      BrokenCase{"misspelt key", R"("Name": "Tent")", R"("Nmae": "Tent")", "Name"},
                      BrokenCase{"unknown key", R"("Flag": true)", R"("Flag": true, "Extra": 1)", "Extra"},
                      BrokenCase{"unknown asset", R"("spin"])", R"("nothing"])", "Behaviours[1]"},
                      BrokenCase{"wrong type of asset", R"("spin"])", R"("table"])", "Behaviours[1]"},
                      BrokenCase{"unknown type", R"("type": "Table")", R"("type": "Chair")", "type"}),
    CaseName);

// Text that the JSON library would take but a strict reader must not: numbers it cannot hold, keys
// given twice, and values outside their field's bound. Each message quotes the value as written.
const BrokenCase kStrictCases[] = {
    {"time over its bound", R"("Time": 3.5)", R"("Time": 61)", "Rows[1].Time", "at most 60, not 61"},
    {"number beyond a double", R"("Time": 3.5)", R"("Time": 1e400)", "Rows[1].Time", "1e400"},
    {"number beyond a float", R"("Time": 3.5)", R"("Time": 1e39)", "Rows[1].Time", "is 1e39"},
    // It must not wrap to -1 on its way into a 32-bit field.
    {"whole number past 64 bits", R"("Price": 50)", R"("Price": 18446744073709551615)", "Rows[1].Price",
     "is 18446744073709551615, outside"},
    {"whole number past 32 bits", R"("Price": 50)", R"("Price": 4294967296)", "Rows[1].Price", "is 4294967296"},
    {"negative whole number past 64 bits", R"("Price": 50)", R"("Price": -99999999999999999999)", "Rows[1].Price",
     "not -99999999999999999999"},
    {"repeated key", R"("Name": "Tent")", R"("Name": "Tent", "Name": "Tint")", "Name", "appears twice"},
    {"repeated type", R"("type": "Table")", R"("type": "Table", "type": "Table")", "type", "appears twice"},
    {"repeated key in a row", R"("Time": 4})", R"("Time": 4, "Time": 5})", "Rows[0].Time", "appears twice"},
    {"syntax error in a row", R"("Time": 4})", R"("Time": 4,})", "Rows[0]", "not valid JSON"},
    {"type that is no text", R"("type": "Table")", R"("type": 7)", "type", "must name an asset type"},
};
// 4294967296 is 2 to the power 32: cut to 32 bits it would become 0, a price the rule accepts, so
// the range has to be checked before narrowing. 1e39 fits a double but exceeds the largest float,
// about 3.4e38.
INSTANTIATE_TEST_SUITE_P(Strict, BrokenAsset, ::testing::ValuesIn(kStrictCases), CaseName);

TEST_F(AssetStoreTest, AReferencedAssetsErrorIsPassedOnWithItsOwnFileAndField) {
    Write("shoot", R"({"type": "Shoot", "Speed": "fast", "Projectile": "Bolt"})");
    Write("table", ValidTable());
    AssetStore store(dir);
    try {
        store.Load<Table>("table");
        FAIL();
    } catch (const AssetError& e) {
        // The field is the place in the table that refers to the bad asset; the message carries
        // the inner file and field.
        EXPECT_EQ(e.field(), "Behaviours[0]");
        EXPECT_NE(std::string(e.what()).find("shoot.json"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("Speed"), std::string::npos) << e.what();
    }
}

TEST_F(AssetStoreTest, UnknownPrefabsMissingFilesAndBadJsonAreRefused) {
    Write("orphan", R"({"type": "Shoot", "Speed": 1, "Projectile": "Nope"})");
    Write("garbled", R"({"type": "Spin", "RpmMin": )");
    AssetStore store(dir);
    EXPECT_THROW(store.Load<Shoot>("orphan"), AssetError);
    EXPECT_THROW(store.Load<Spin>("garbled"), AssetError);
    EXPECT_THROW(store.Load<Spin>("absent"), AssetError);
    EXPECT_THROW(store.Load<Spin>("../spin"), AssetError);
    EXPECT_THROW(store.LoadAll(), AssetError);  // the broken files fail the whole folder
    // This folder was never made, and that must be an error rather than an empty result.
    EXPECT_THROW(AssetStore(dir / "none").LoadAll(), AssetError);
}

TEST_F(AssetStoreTest, AFileOverTheSizeLimitOrNestedTooDeepIsRefused) {
    // Exactly at the limit still loads.
    std::string text = ValidTable();
    // Spaces after the JSON value are legal, so the padding changes the size and nothing else.
    text.append(AssetStore::MAX_FILE_BYTES - text.size(), ' ');
    Write("table", text);
    // Each attempt uses a new store, so a table loaded earlier cannot be handed back in place of
    // reading the rewritten file.
    EXPECT_NO_THROW(AssetStore(dir).Load<Table>("table"));

    Write("table", text + " ");
    try {
        AssetStore(dir).Load<Table>("table");
        ADD_FAILURE() << "loaded a file over the limit";
    } catch (const AssetError& e) {
        EXPECT_EQ(e.field(), "");
        EXPECT_NE(std::string(e.what()).find("table.json"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("larger than 1024 KiB"), std::string::npos) << e.what();
    }

    text = ValidTable();
    const std::string list = R"(["shoot", "spin"])";
    // The 40 nested lists sit inside the table's own object, which makes 41 levels against a limit
    // of 32.
    text.replace(text.find(list), list.size(), std::string(40, '[') + std::string(40, ']'));
    Write("table", text);
    try {
        AssetStore(dir).Load<Table>("table");
        ADD_FAILURE() << "loaded a file nested 41 levels deep";
    } catch (const AssetError& e) {
        // Only the start of the path is checked, which leaves open at which depth the error is
        // reported.
        EXPECT_TRUE(e.field().starts_with("Behaviours[0][0]")) << e.field();
        EXPECT_NE(std::string(e.what()).find("nests deeper than 32 levels"), std::string::npos) << e.what();
    }
}

TEST_F(AssetStoreTest, ReferenceCyclesAreRefused) {
    // The fixture has already registered this name, so registering the same type again must be
    // accepted.
    AssetStore::RegisterType<Table>("Table");
    Write("a", R"({"type": "Table", "Name": "", "Flag": false, "Colour": "Red", "Icon": "x",
                   "Rows": [{"Price": 0, "Time": 1}], "Behaviours": ["a"]})");
    AssetStore store(dir);
    EXPECT_THROW(store.Load<Table>("a"), AssetError);
}

}  // namespace
