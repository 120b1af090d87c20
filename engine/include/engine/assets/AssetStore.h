#pragma once
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetEnumNames.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"

namespace engine {

// A settings asset that is missing or breaks a rule: names the file and the field (a path such as
// "PotionPriceUpgrades[2].PriceForUpgrade"; empty when the whole file is at fault).
class AssetError : public std::runtime_error {
public:
    AssetError(std::string file, std::string field, const std::string& problem);
    const std::string& file() const { return file_; }
    const std::string& field() const { return field_; }

private:
    std::string file_, field_;
};

// Base of the settings assets: typed records with no behaviour of their own beyond what their type
// gives, read from assets/settings/<name>.json. A store makes one instance per asset name and hands the
// same instance to everyone who names it, so running state kept in an asset is shared.
//
// A concrete asset type names its fields once, in order, in a member template
//     template <class F> void Fields(F& f) { f("Damage", Damage); f("Rows", Rows, FieldRule::NonEmpty()); }
// which both the reader and the writer walk. Rows of tables are plain structs with a Fields template
// of their own. Field types: bool, int, float, std::string, enums with AssetEnumNames, const Sprite*
// (by sprite name), PrefabRef (by prefab name), std::shared_ptr<A> of another asset type (by asset name),
// and std::vector of any of these or of rows.
class Asset {
public:
    virtual ~Asset() = default;
    const std::string& assetName() const { return assetName_; }

private:
    friend class AssetStore;
    std::string assetName_;
};

// A rule a field's value must keep; broken rules are load errors. Number rules may carry an upper
// bound (`hi`, inclusive), which keeps play sane where a huge value would be taken literally.
struct FieldRule {
    enum class Kind { Any, Positive, NonNegative, NonEmpty, Between };
    Kind kind = Kind::Any;
    double min = 0, max = std::numeric_limits<double>::infinity();
    static constexpr FieldRule Any() { return {}; }
    // numbers > 0 (and <= hi)
    static constexpr FieldRule Positive(double hi = std::numeric_limits<double>::infinity()) {
        return {Kind::Positive, 0, hi};
    }
    // numbers >= 0 (and <= hi)
    static constexpr FieldRule NonNegative(double hi = std::numeric_limits<double>::infinity()) {
        return {Kind::NonNegative, 0, hi};
    }
    static constexpr FieldRule NonEmpty() { return {Kind::NonEmpty}; }  // arrays with rows, texts not empty
    static constexpr FieldRule Between(double lo, double hi) { return {Kind::Between, lo, hi}; }
};

// A prefab named in an asset; resolved through the prefab registry, which must know the name when
// the asset is read.
class PrefabRef {
public:
    PrefabRef() = default;
    explicit PrefabRef(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }
    explicit operator bool() const { return !name_.empty(); }
    const Prefab& get() const;
    const Prefab& operator*() const { return get(); }

private:
    std::string name_;
};

// Prefabs by name, registered by the content at start-up so that assets and scenes can name them.
class PrefabRegistry {
public:
    static const Prefab& Register(Prefab prefab);
    static const Prefab* Find(const std::string& name);
    static const Prefab& Get(const std::string& name);  // throws std::out_of_range for an unknown name
    static void Clear();                                 // tests
};

class AssetStore;

namespace detail {
template <class T>
struct IsSharedAsset : std::false_type {};
template <class A>
struct IsSharedAsset<std::shared_ptr<A>> : std::bool_constant<std::is_base_of_v<Asset, A>> {};
template <class T>
struct IsVector : std::false_type {};
template <class T, class Alloc>
struct IsVector<std::vector<T, Alloc>> : std::true_type {};
}  // namespace detail

// Reads one asset's fields from its JSON object, strictly: every named field must be there with the
// right type and keep its rule; a key that names no field is an error too.
class AssetReader {
public:
    // Numbers with a fraction or an exponent as the file writes them, by field path, so that messages
    // quote them as written rather than as a double prints.
    using NumberTexts = std::map<std::string, std::string>;

    AssetReader(AssetStore& store, std::string file, const nlohmann::json& object, std::string path = "",
                const NumberTexts* numberTexts = nullptr);

    template <class T>
    void operator()(const char* name, T& value, FieldRule rule = {}) {
        const std::string field = Join(name);
        seen_.insert(name);
        auto it = object_.find(name);
        if (it == object_.end()) throw AssetError(file_, field, "is missing");
        Read(*it, field, value, rule);
    }
    // Fails on keys that no field took.
    void Finish() const;

private:
    std::string Join(const std::string& name) const { return path_.empty() ? name : path_ + "." + name; }
    [[noreturn]] void Fail(const std::string& field, const std::string& problem) const {
        throw AssetError(file_, field, problem);
    }
    void CheckNumber(const std::string& field, double v, const std::string& written, FieldRule rule) const;
    std::string Written(const std::string& field, const nlohmann::json& j) const;

    void Read(const nlohmann::json& j, const std::string& field, bool& v, FieldRule rule);
    void Read(const nlohmann::json& j, const std::string& field, int& v, FieldRule rule);
    void Read(const nlohmann::json& j, const std::string& field, float& v, FieldRule rule);
    void Read(const nlohmann::json& j, const std::string& field, std::string& v, FieldRule rule);
    void Read(const nlohmann::json& j, const std::string& field, const Sprite*& v, FieldRule rule);
    void Read(const nlohmann::json& j, const std::string& field, PrefabRef& v, FieldRule rule);

    template <class E>
        requires std::is_enum_v<E>
    void Read(const nlohmann::json& j, const std::string& field, E& v, FieldRule) {
        if (!j.is_string()) Fail(field, "must be one of " + EnumChoices<E>());
        for (const auto& [n, e] : AssetEnumNames<E>::values)
            if (j.get<std::string>() == n) {
                v = e;
                return;
            }
        Fail(field, "is \"" + j.get<std::string>() + "\", not one of " + EnumChoices<E>());
    }
    template <class A>
    void Read(const nlohmann::json& j, const std::string& field, std::shared_ptr<A>& v, FieldRule)
        requires std::is_base_of_v<Asset, A>;
    template <class T>
    void Read(const nlohmann::json& j, const std::string& field, std::vector<T>& v, FieldRule rule) {
        if (!j.is_array()) Fail(field, "must be an array");
        if (rule.kind == FieldRule::Kind::NonEmpty && j.empty()) Fail(field, "must have at least one row");
        v.clear();
        v.reserve(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            T item{};
            // Rules other than NonEmpty apply to each element.
            const FieldRule each = rule.kind == FieldRule::Kind::NonEmpty ? FieldRule{} : rule;
            Read(j[i], field + "[" + std::to_string(i) + "]", item, each);
            v.push_back(std::move(item));
        }
    }
    template <class Row>
        requires(!std::is_enum_v<Row> && !detail::IsSharedAsset<Row>::value && !detail::IsVector<Row>::value &&
                 std::is_class_v<Row> && !std::is_same_v<Row, std::string> && !std::is_same_v<Row, PrefabRef>)
    void Read(const nlohmann::json& j, const std::string& field, Row& row, FieldRule) {
        if (!j.is_object()) Fail(field, "must be an object");
        AssetReader nested(store_, file_, j, field, numberTexts_);
        row.Fields(nested);
        nested.Finish();
    }

    template <class E>
    static std::string EnumChoices() {
        std::string out;
        for (const auto& [n, e] : AssetEnumNames<E>::values) out += (out.empty() ? "\"" : ", \"") + std::string(n) + "\"";
        return out;
    }

    AssetStore& store_;
    std::string file_;
    const nlohmann::json& object_;
    std::string path_;
    const NumberTexts* numberTexts_;
    std::set<std::string> seen_;
};

// Writes an asset's fields into JSON in the same form the reader takes (tools and tests).
class AssetWriter {
public:
    explicit AssetWriter(nlohmann::ordered_json& out) : out_(out) {}
    template <class T>
    void operator()(const char* name, const T& value, FieldRule = {}) {
        out_[name] = Write(value);
    }

private:
    static nlohmann::ordered_json Write(bool v) { return v; }
    static nlohmann::ordered_json Write(int v) { return v; }
    static nlohmann::ordered_json Write(float v) { return v; }
    static nlohmann::ordered_json Write(const std::string& v) { return v; }
    static nlohmann::ordered_json Write(const Sprite* v) { return v ? v->name : std::string(); }
    static nlohmann::ordered_json Write(const PrefabRef& v) { return v.name(); }
    template <class E>
        requires std::is_enum_v<E>
    static nlohmann::ordered_json Write(E v) {
        for (const auto& [n, e] : AssetEnumNames<E>::values)
            if (e == v) return n;
        return static_cast<long long>(v);
    }
    template <class A>
        requires std::is_base_of_v<Asset, A>
    static nlohmann::ordered_json Write(const std::shared_ptr<A>& v) {
        return v ? v->assetName() : std::string();
    }
    template <class T>
    static nlohmann::ordered_json Write(const std::vector<T>& v) {
        nlohmann::ordered_json a = nlohmann::ordered_json::array();
        for (const auto& item : v) a.push_back(Write(item));
        return a;
    }
    template <class Row>
        requires(std::is_class_v<Row> && !std::is_same_v<Row, std::string> && !std::is_same_v<Row, PrefabRef> &&
                 !detail::IsVector<Row>::value && !detail::IsSharedAsset<Row>::value)
    static nlohmann::ordered_json Write(const Row& row) {
        nlohmann::ordered_json o = nlohmann::ordered_json::object();
        AssetWriter w(o);
        const_cast<Row&>(row).Fields(w);
        return o;
    }
    nlohmann::ordered_json& out_;
};

// The settings assets of one folder, by name: each file <name>.json holds one asset, an object with
// "type" (a registered asset type) and the type's fields. Files are read strictly: at most
// `MAX_FILE_BYTES`, no key twice in one object, no number beyond a double, nesting at most
// `MAX_DEPTH`. Loaded on first use (or all at once with LoadAll) and kept for the store's life. Safe
// to use from a scene's loading thread.
class AssetStore {
public:
    static constexpr std::size_t MAX_FILE_BYTES = 1 << 20;
    static constexpr std::size_t MAX_DEPTH = 32;

    explicit AssetStore(std::filesystem::path folder);
    AssetStore(const AssetStore&) = delete;
    AssetStore& operator=(const AssetStore&) = delete;

    // The game's store over <data path>/assets/settings, made on first use; it lives for the run.
    static AssetStore& Main();

    // Makes `T` readable as "type": `typeName`. Every concrete asset type is registered once at start-up.
    template <class T>
    static void RegisterType(const std::string& typeName) {
        static_assert(std::is_base_of_v<Asset, T>, "asset types derive from engine::Asset");
        RegisterFactory(typeName, std::type_index(typeid(T)), [](AssetReader& reader) {
            auto made = std::make_shared<T>();
            made->Fields(reader);
            return std::shared_ptr<Asset>(std::move(made));
        });
    }
    static bool IsTypeRegistered(const std::string& typeName);

    // The asset `name` as a T (or a type derived from it); AssetError when it is missing, broken or of
    // another type.
    template <class T>
    std::shared_ptr<T> Load(const std::string& name) {
        std::shared_ptr<Asset> any = LoadAny(name);
        auto typed = std::dynamic_pointer_cast<T>(any);
        if (!typed) throw AssetError(FileOf(name), "type", "is not a " + TypeLabel(typeid(T)));
        return typed;
    }
    // Reads every asset file of the folder, so that a broken one fails now rather than in play.
    void LoadAll();
    // Asset names in the folder, sorted.
    std::vector<std::string> Names() const;
    const std::filesystem::path& folder() const { return folder_; }

    // JSON text of an asset in the reader's form, with its "type" (tools and tests).
    template <class T>
    static std::string ToJson(const std::string& typeName, T& asset) {
        nlohmann::ordered_json o = nlohmann::ordered_json::object();
        o["type"] = typeName;
        AssetWriter w(o);
        asset.Fields(w);
        return o.dump(2);
    }

private:
    using Factory = std::function<std::shared_ptr<Asset>(AssetReader&)>;
    static void RegisterFactory(const std::string& typeName, std::type_index type, Factory factory);
    static std::string TypeLabel(const std::type_info& type);
    std::shared_ptr<Asset> LoadAny(const std::string& name);
    std::string FileOf(const std::string& name) const;

    std::filesystem::path folder_;
    std::recursive_mutex mutex_;
    std::map<std::string, std::shared_ptr<Asset>> loaded_;
    std::set<std::string> loading_;  // names being read, to refuse reference cycles
};

template <class A>
void AssetReader::Read(const nlohmann::json& j, const std::string& field, std::shared_ptr<A>& v, FieldRule)
    requires std::is_base_of_v<Asset, A>
{
    if (!j.is_string() || j.get<std::string>().empty()) Fail(field, "must name an asset");
    try {
        v = store_.template Load<A>(j.get<std::string>());
    } catch (const AssetError& inner) {
        Fail(field, "names \"" + j.get<std::string>() + "\", which cannot be used: " + inner.what());
    }
}

}  // namespace engine
