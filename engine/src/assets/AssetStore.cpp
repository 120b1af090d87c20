#include "engine/assets/AssetStore.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <sstream>

#include "engine/core/Application.h"

namespace engine {
namespace {

std::string Describe(const std::string& file, const std::string& field, const std::string& problem) {
    std::string out = "Settings asset " + file;
    if (!field.empty()) out += ": field \"" + field + "\"";
    return out + " " + problem;
}

struct TypeEntry {
    std::type_index type;
    std::function<std::shared_ptr<Asset>(AssetReader&)> factory;
};

struct Registry {
    std::mutex mutex;
    std::map<std::string, TypeEntry> types;
    std::map<std::type_index, std::string> names;
};
Registry& Types() {
    static Registry r;
    return r;
}

struct Prefabs {
    std::mutex mutex;
    std::map<std::string, std::unique_ptr<Prefab>> byName;
};
Prefabs& PrefabTable() {
    static Prefabs p;
    return p;
}

const char* JsonKind(const nlohmann::json& j) { return j.type_name(); }

}  // namespace

AssetError::AssetError(std::string file, std::string field, const std::string& problem)
    : std::runtime_error(Describe(file, field, problem)), file_(std::move(file)), field_(std::move(field)) {}

// ---- prefabs ----

const Prefab& PrefabRegistry::Register(Prefab prefab) {
    if (prefab.name.empty() || !prefab) throw std::invalid_argument("A registered prefab needs a name and a builder");
    auto& t = PrefabTable();
    std::lock_guard lock(t.mutex);
    auto& slot = t.byName[prefab.name];
    if (slot) {
        *slot = std::move(prefab);  // same address, so holders stay valid
    } else {
        slot = std::make_unique<Prefab>(std::move(prefab));
    }
    return *slot;
}

const Prefab* PrefabRegistry::Find(const std::string& name) {
    auto& t = PrefabTable();
    std::lock_guard lock(t.mutex);
    auto it = t.byName.find(name);
    return it == t.byName.end() ? nullptr : it->second.get();
}

const Prefab& PrefabRegistry::Get(const std::string& name) {
    if (const Prefab* p = Find(name)) return *p;
    throw std::out_of_range("No prefab is registered under the name \"" + name + "\"");
}

void PrefabRegistry::Clear() {
    auto& t = PrefabTable();
    std::lock_guard lock(t.mutex);
    t.byName.clear();
}

const Prefab& PrefabRef::get() const { return PrefabRegistry::Get(name_); }

// ---- reader ----

AssetReader::AssetReader(AssetStore& store, std::string file, const nlohmann::json& object, std::string path)
    : store_(store), file_(std::move(file)), object_(object), path_(std::move(path)) {}

void AssetReader::Finish() const {
    for (auto it = object_.begin(); it != object_.end(); ++it) {
        if (path_.empty() && it.key() == "type") continue;
        if (!seen_.count(it.key())) Fail(Join(it.key()), "is not a field of this record");
    }
}

void AssetReader::CheckNumber(const std::string& field, double v, FieldRule rule) const {
    switch (rule.kind) {
        case FieldRule::Kind::Positive:
            if (!(v > 0)) Fail(field, "must be greater than 0, not " + nlohmann::json(v).dump());
            break;
        case FieldRule::Kind::NonNegative:
            if (!(v >= 0)) Fail(field, "must be 0 or more, not " + nlohmann::json(v).dump());
            break;
        case FieldRule::Kind::Between:
            if (!(v >= rule.min && v <= rule.max))
                Fail(field, "must lie within " + nlohmann::json(rule.min).dump() + " to " + nlohmann::json(rule.max).dump() +
                                ", not " + nlohmann::json(v).dump());
            break;
        default:
            break;
    }
}

void AssetReader::Read(const nlohmann::json& j, const std::string& field, bool& v, FieldRule) {
    if (!j.is_boolean()) Fail(field, std::string("must be true or false, not ") + JsonKind(j));
    v = j.get<bool>();
}

void AssetReader::Read(const nlohmann::json& j, const std::string& field, int& v, FieldRule rule) {
    if (!j.is_number_integer()) Fail(field, std::string("must be a whole number, not ") + JsonKind(j));
    const auto wide = j.get<long long>();
    if (wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max())
        Fail(field, "is outside the range of a 32-bit whole number");
    CheckNumber(field, static_cast<double>(wide), rule);
    v = static_cast<int>(wide);
}

void AssetReader::Read(const nlohmann::json& j, const std::string& field, float& v, FieldRule rule) {
    if (!j.is_number()) Fail(field, std::string("must be a number, not ") + JsonKind(j));
    const double d = j.get<double>();
    if (!std::isfinite(static_cast<float>(d))) Fail(field, "is outside the range of a float");
    CheckNumber(field, d, rule);
    v = static_cast<float>(d);
}

void AssetReader::Read(const nlohmann::json& j, const std::string& field, std::string& v, FieldRule rule) {
    if (!j.is_string()) Fail(field, std::string("must be a text, not ") + JsonKind(j));
    v = j.get<std::string>();
    if (rule.kind == FieldRule::Kind::NonEmpty && v.empty()) Fail(field, "must not be empty");
}

void AssetReader::Read(const nlohmann::json& j, const std::string& field, const Sprite*& v, FieldRule) {
    if (!j.is_string() || j.get<std::string>().empty()) Fail(field, "must name a sprite");
    // The backend draws the pixels; headless runs keep the name.
    v = SpriteRegistry::Get(j.get<std::string>());
}

void AssetReader::Read(const nlohmann::json& j, const std::string& field, PrefabRef& v, FieldRule) {
    if (!j.is_string() || j.get<std::string>().empty()) Fail(field, "must name a prefab");
    if (!PrefabRegistry::Find(j.get<std::string>()))
        Fail(field, "names the prefab \"" + j.get<std::string>() + "\", which is not registered");
    v = PrefabRef(j.get<std::string>());
}

// ---- store ----

AssetStore::AssetStore(std::filesystem::path folder) : folder_(std::move(folder)) {}

AssetStore& AssetStore::Main() {
    static AssetStore store(std::filesystem::path(Application::dataPath()) / "assets" / "settings");
    return store;
}

void AssetStore::RegisterFactory(const std::string& typeName, std::type_index type, Factory factory) {
    auto& r = Types();
    std::lock_guard lock(r.mutex);
    r.types.insert_or_assign(typeName, TypeEntry{type, std::move(factory)});
    r.names.insert_or_assign(type, typeName);
}

bool AssetStore::IsTypeRegistered(const std::string& typeName) {
    auto& r = Types();
    std::lock_guard lock(r.mutex);
    return r.types.count(typeName) != 0;
}

std::string AssetStore::TypeLabel(const std::type_info& type) {
    {
        auto& r = Types();
        std::lock_guard lock(r.mutex);
        if (auto it = r.names.find(std::type_index(type)); it != r.names.end()) return it->second;
    }
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

std::string AssetStore::FileOf(const std::string& name) const { return (folder_ / (name + ".json")).string(); }

std::shared_ptr<Asset> AssetStore::LoadAny(const std::string& name) {
    std::lock_guard lock(mutex_);
    if (auto it = loaded_.find(name); it != loaded_.end()) return it->second;
    const std::string file = FileOf(name);
    // Names come from our own data, but a name must never leave the folder.
    if (name.empty() || name.find('/') != std::string::npos || name.find('\\') != std::string::npos || name == "." ||
        name == "..")
        throw AssetError(file, "", "has no valid asset name");
    if (loading_.count(name)) throw AssetError(file, "", "refers back to itself through its references");

    std::ifstream in(file, std::ios::binary);
    if (!in) throw AssetError(file, "", "does not exist or cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json object;
    try {
        object = nlohmann::json::parse(text.str());
    } catch (const nlohmann::json::parse_error& e) {
        throw AssetError(file, "", std::string("is not valid JSON: ") + e.what());
    }
    if (!object.is_object()) throw AssetError(file, "", "must hold one JSON object");
    auto typeIt = object.find("type");
    if (typeIt == object.end() || !typeIt->is_string()) throw AssetError(file, "type", "is missing");
    TypeEntry entry{std::type_index(typeid(void)), nullptr};
    {
        auto& r = Types();
        std::lock_guard typesLock(r.mutex);
        auto found = r.types.find(typeIt->get<std::string>());
        if (found == r.types.end())
            throw AssetError(file, "type", "is \"" + typeIt->get<std::string>() + "\", which is not an asset type");
        entry = found->second;
    }

    loading_.insert(name);
    std::shared_ptr<Asset> made;
    try {
        AssetReader reader(*this, file, object);
        made = entry.factory(reader);
        reader.Finish();
    } catch (...) {
        loading_.erase(name);
        throw;
    }
    loading_.erase(name);
    made->assetName_ = name;
    loaded_.emplace(name, made);
    return made;
}

void AssetStore::LoadAll() {
    std::error_code ec;
    if (!std::filesystem::is_directory(folder_, ec)) throw AssetError(folder_.string(), "", "is not a folder of assets");
    for (const auto& name : Names()) LoadAny(name);
}

std::vector<std::string> AssetStore::Names() const {
    std::vector<std::string> out;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder_, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json") out.push_back(entry.path().stem().string());
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace engine
