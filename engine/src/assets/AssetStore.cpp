/*
 * Loads JSON settings files into typed assets and keeps the tables of asset types and prefabs they
 * draw on. LoadAny reads the capped text, parses it through StrictDocument, looks up the factory
 * named by the "type" field and lets it build an asset through an AssetReader, whose Finish then
 * rejects leftover fields. The parser and LoadAny report bad data as an AssetError carrying the
 * file and, where known, the field path. Factories and prefabs must be registered before a load
 * that needs them. Each of the two tables has its own mutex, while a store holds its own lock
 * through a whole load.
 */
#include "engine/assets/AssetStore.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <limits>

#include "engine/core/Application.h"

namespace engine {
namespace {

// The problem is worded as a predicate so that the parts join into one sentence: file a.json,
// field type and problem "is missing" give: Settings asset a.json: field "type" is missing. An
// empty field drops the middle part.
std::string Describe(const std::string& file, const std::string& field, const std::string& problem) {
    std::string out = "Settings asset " + file;
    if (!field.empty()) out += ": field \"" + field + "\"";
    return out + " " + problem;
}

struct TypeEntry {
    std::type_index type;
    std::function<std::shared_ptr<Asset>(AssetReader&)> factory;
};

// Both maps are guarded by the one mutex and updated together: `types` finds a factory by the name
// used in a file, `names` leads back from the C++ type to that name.
struct Registry {
    std::mutex mutex;
    std::map<std::string, TypeEntry> types;
    std::map<std::type_index, std::string> names;
};
// A function-local static is built on the first call, so registrations that run during static
// initialization find it ready whatever the order of the source files.
Registry& Types() {
    static Registry r;
    return r;
}

// Register and Find hand out addresses that are used after the lock is released, so each Prefab
// sits in its own allocation and is replaced in place.
struct Prefabs {
    std::mutex mutex;
    std::map<std::string, std::unique_ptr<Prefab>> byName;
};
Prefabs& PrefabTable() {
    static Prefabs p;
    return p;
}

const char* JsonKind(const nlohmann::json& j) { return j.type_name(); }

// A bound as people write it: 600, not 600.0.
std::string Bound(double v) {
    // The size limit keeps the cast within long long; without it an infinity or a huge value would
    // pass the whole-number test and overflow. 600.0 gives "600", while 0.5 goes to the JSON
    // writer below.
    if (std::abs(v) < 1e15 && v == std::floor(v)) return std::to_string(static_cast<long long>(v));
    return nlohmann::json(v).dump();
}

// The library's message without its "[json.exception.parse_error.101] " tag.
std::string Untagged(const std::string& what) {
    if (what.starts_with("[json.exception.")) {
        const auto end = what.find("] ");
        if (end != std::string::npos) return what.substr(end + 2);
    }
    return what;
}

// Builds the document like the library's own DOM reader, but refuses a key that comes twice in one
// object and nesting beyond the store's limit, and keeps the text of every fractional number. Errors
// name the field path where they happen, in the reader's form ("Rows[1].Time").
class StrictDocument {
public:
    using json = nlohmann::json;
    // Only a reference to the file name is kept, so the caller's string must outlive the document.
    explicit StrictDocument(const std::string& file) : file_(file) {}

    json root;
    // The source text of each fractional number, keyed by its field path, so that messages can
    // quote 1.50 as it was typed rather than as 1.5.
    AssetReader::NumberTexts numberTexts;

    bool null() { return Put(nullptr); }
    bool boolean(bool v) { return Put(v); }
    bool number_integer(json::number_integer_t v) { return Put(v); }
    bool number_unsigned(json::number_unsigned_t v) { return Put(v); }
    bool number_float(json::number_float_t v, const std::string& text) {
        // The path has to be taken before Put: inside an array, Put adds the element and Path
        // would then name the next index.
        numberTexts.insert_or_assign(Path(), text);
        return Put(v);
    }
    bool string(std::string& v) { return Put(std::move(v)); }
    bool binary(json::binary_t&) { return false; }  // JSON text has none
    bool start_object(std::size_t) { return Open(json::object()); }
    bool start_array(std::size_t) { return Open(json::array()); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }
    bool key(std::string& k) {
        // A key arrives only inside an open object, so there is a frame on the stack. The key is
        // stored before the duplicate check so that Path in the error includes it.
        Frame& top = frames_.back();
        top.key = std::move(k);
        top.hasKey = true;
        if (top.node->contains(top.key)) throw AssetError(file_, Path(), "appears twice in one object");
        return true;
    }
    bool parse_error(std::size_t, const std::string& token, const nlohmann::detail::exception& e) {
        // Id 406 is the library's error for a number beyond the range of a double, such as 1e999.
        // It gets its own wording because the text is valid JSON.
        if (e.id == 406) throw AssetError(file_, Path(), "is " + token + ", a number too large to read");
        throw AssetError(file_, Path(), "is not valid JSON: " + Untagged(e.what()));
    }

private:
    // One open object or array. The node pointer stays valid because a parent receives no further
    // element until the child on top of it is closed.
    struct Frame {
        json* node;
        std::string key;
        bool hasKey = false;  // a key has been read and its value not yet finished
    };

    // The path of the value being read now.
    std::string Path() const {
        std::string out;
        // Walks from the outermost container inward. With the object at Rows[1] open and its key
        // Time read, the frames add "Rows", "[1]" and ".Time"; the array already holds two
        // elements, so its open child is at 2 - 1.
        for (std::size_t i = 0; i < frames_.size(); ++i) {
            const Frame& f = frames_[i];
            if (f.node->is_array()) {
                // An open child is the last element; otherwise the next one is being read.
                const std::size_t at = i + 1 < frames_.size() ? f.node->size() - 1 : f.node->size();
                out += "[" + std::to_string(at) + "]";
            } else if (f.hasKey) {
                out += (out.empty() ? "" : ".") + f.key;
            }
        }
        return out;
    }
    // Stores a value where the parser stands: as the root when nothing is open, at the end of an
    // array, or under the current key of an object. The returned address lets Open descend into a
    // new container.
    json* Place(json value) {
        if (frames_.empty()) {
            root = std::move(value);
            return &root;
        }
        Frame& top = frames_.back();
        if (top.node->is_array()) {
            top.node->push_back(std::move(value));
            return &top.node->back();
        }
        json& slot = (*top.node)[top.key];
        slot = std::move(value);
        return &slot;
    }
    // Adds a finished value. Clearing hasKey afterwards keeps a later error in the same object
    // from being blamed on the field just completed.
    template <class V>
    bool Put(V&& v) {
        Place(json(std::forward<V>(v)));
        if (!frames_.empty()) frames_.back().hasKey = false;
        return true;
    }
    bool Open(json empty) {
        // Checked before the push, so exactly MAX_DEPTH containers may be open at once and the
        // next one is refused. This bounds the depth of the tree that later code walks.
        if (frames_.size() >= AssetStore::MAX_DEPTH)
            throw AssetError(file_, Path(), "nests deeper than " + std::to_string(AssetStore::MAX_DEPTH) + " levels");
        json* node = Place(std::move(empty));
        frames_.push_back(Frame{node, {}, false});
        return true;
    }
    bool Close() {
        frames_.pop_back();
        // The closed container was the value of its parent's key, so that key is finished as well.
        if (!frames_.empty()) frames_.back().hasKey = false;
        return true;
    }

    const std::string& file_;
    std::vector<Frame> frames_;
};

// The whole file, or an AssetError when it is missing, unreadable or over the size limit. The size is
// checked before reading, and the read itself stops past the limit (the file may grow meanwhile, or be
// no plain file at all).
std::string ReadCapped(const std::string& file) {
    constexpr std::size_t cap = AssetStore::MAX_FILE_BYTES;
    const std::string over = "is larger than " + std::to_string(cap / 1024) + " KiB, the limit for a settings file";
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    // A failed size query is not an error yet: a missing file is reported by the open below, and a
    // source without a size is still held to the cap by the loop.
    if (!ec && size > cap) throw AssetError(file, "", over + " (" + std::to_string(size) + " bytes)");
    std::ifstream in(file, std::ios::binary);
    if (!in) throw AssetError(file, "", "does not exist or cannot be read");
    std::string text;
    if (!ec) text.reserve(static_cast<std::size_t>(size));
    char chunk[16 * 1024];
    // The last read usually comes up short and fails, yet gcount still reports its bytes. A file
    // of 20000 bytes arrives as 16384 and then 3616, and the next pass gets 0 and ends the loop.
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        text.append(chunk, static_cast<std::size_t>(in.gcount()));
        if (text.size() > cap) throw AssetError(file, "", over);
    }
    if (in.bad()) throw AssetError(file, "", "cannot be read");
    return text;
}

}  // namespace

// The base class is built before the members, so Describe sees both strings before they are moved
// from.
AssetError::AssetError(std::string file, std::string field, const std::string& problem)
    : std::runtime_error(Describe(file, field, problem)), file_(std::move(file)), field_(std::move(field)) {}

// ---- prefabs ----

const Prefab& PrefabRegistry::Register(Prefab prefab) {
    if (prefab.name.empty() || !prefab) throw std::invalid_argument("A registered prefab needs a name and a builder");
    auto& t = PrefabTable();
    std::lock_guard lock(t.mutex);
    // A new name creates an empty slot here, which is how a first registration is told from a
    // replacement.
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

// Destroys the prefabs, so pointers and references obtained earlier from Register, Find or Get
// must not be used afterwards.
void PrefabRegistry::Clear() {
    auto& t = PrefabTable();
    std::lock_guard lock(t.mutex);
    t.byName.clear();
}

// Looks the name up at each call, so it follows a replaced prefab and throws std::out_of_range if
// the name is no longer registered.
const Prefab& PrefabRef::get() const { return PrefabRegistry::Get(name_); }

// ---- reader ----

AssetReader::AssetReader(AssetStore& store, std::string file, const nlohmann::json& object, std::string path,
                         const NumberTexts* numberTexts)
    : store_(store), file_(std::move(file)), object_(object), path_(std::move(path)), numberTexts_(numberTexts) {}

// The field must have the same form as StrictDocument's paths, or the lookup misses. Whole
// numbers, and readers without recorded texts, use the JSON writer's form.
std::string AssetReader::Written(const std::string& field, const nlohmann::json& j) const {
    if (numberTexts_ && j.is_number_float())
        if (auto it = numberTexts_->find(field); it != numberTexts_->end()) return it->second;
    return j.dump();
}

// Has to run after the factory has read its fields, since a key not in seen_ by then counts as
// unknown. The "type" key is excused only at the top level, where LoadAny itself reads it.
void AssetReader::Finish() const {
    for (auto it = object_.begin(); it != object_.end(); ++it) {
        if (path_.empty() && it.key() == "type") continue;
        if (!seen_.count(it.key())) Fail(Join(it.key()), "is not a field of this record");
    }
}

// The conditions are written as negated "in range" tests so that NaN, which fails every
// comparison, is rejected too. An infinite maximum means no upper limit and is left out of the
// message.
void AssetReader::CheckNumber(const std::string& field, double v, const std::string& written, FieldRule rule) const {
    const bool capped = std::isfinite(rule.max);
    switch (rule.kind) {
        case FieldRule::Kind::Positive:
            if (!(v > 0 && v <= rule.max))
                Fail(field, "must be greater than 0" + (capped ? " and at most " + Bound(rule.max) : std::string()) +
                                ", not " + written);
            break;
        case FieldRule::Kind::NonNegative:
            if (!(v >= 0 && v <= rule.max))
                Fail(field, (capped ? "must lie within 0 to " + Bound(rule.max) : std::string("must be 0 or more")) +
                                ", not " + written);
            break;
        case FieldRule::Kind::Between:
            if (!(v >= rule.min && v <= rule.max))
                Fail(field, "must lie within " + Bound(rule.min) + " to " + Bound(rule.max) + ", not " + written);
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
    if (!j.is_number()) Fail(field, std::string("must be a whole number, not ") + JsonKind(j));
    const std::string written = Written(field, j);
    constexpr const char* outside = ", outside the range of a 32-bit whole number";
    if (j.is_number_float()) {
        // Digits alone beyond 64 bits read as a double, but they are still a whole number.
        if (written.find_first_of(".eE") == std::string::npos) {
            // The field's own rule is checked first because its limit tells more than the 32-bit
            // range. For 99999999999999999999 with a maximum of 600, the message names 600.
            CheckNumber(field, j.get<double>(), written, rule);
            Fail(field, "is " + written + outside);
        }
        Fail(field, "must be a whole number, not " + written);
    }
    // Compared in their own width: a value past the signed range must not wrap around.
    if (j.is_number_unsigned()) {
        // The parser stores non-negative whole numbers as unsigned. 3000000000 is compared as 64
        // bits here; cast to int first, it would become -1294967296 and slip past the range test.
        const auto u = j.get<std::uint64_t>();
        CheckNumber(field, static_cast<double>(u), written, rule);
        if (u > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) Fail(field, "is " + written + outside);
        v = static_cast<int>(u);
        return;
    }
    const auto wide = j.get<std::int64_t>();
    CheckNumber(field, static_cast<double>(wide), written, rule);
    if (wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max())
        Fail(field, "is " + written + outside);
    v = static_cast<int>(wide);
}

void AssetReader::Read(const nlohmann::json& j, const std::string& field, float& v, FieldRule rule) {
    if (!j.is_number()) Fail(field, std::string("must be a number, not ") + JsonKind(j));
    const std::string written = Written(field, j);
    const double d = j.get<double>();
    // A finite double can still be too large for a float: 1e39 turns into infinity. The rule below
    // is applied to the double, before rounding.
    if (!std::isfinite(static_cast<float>(d))) Fail(field, "is " + written + ", outside the range of a float");
    CheckNumber(field, d, written, rule);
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
    // Checked while loading so that a misspelt name is reported with its field rather than at the
    // first use. The reference itself keeps just the name.
    if (!PrefabRegistry::Find(j.get<std::string>()))
        Fail(field, "names the prefab \"" + j.get<std::string>() + "\", which is not registered");
    v = PrefabRef(j.get<std::string>());
}

// ---- store ----

AssetStore::AssetStore(std::filesystem::path folder) : folder_(std::move(folder)) {}

AssetStore& AssetStore::Main() {
    // The data path is read once, on the first call; a later change of it does not move this
    // store.
    static AssetStore store(std::filesystem::path(Application::dataPath()) / "assets" / "settings");
    return store;
}

void AssetStore::RegisterFactory(const std::string& typeName, std::type_index type, Factory factory) {
    auto& r = Types();
    std::lock_guard lock(r.mutex);
    // Registering a name again replaces its factory. A type registered under two names can be
    // loaded by either, and its label is the latest.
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
    // __cxa_demangle returns a buffer from malloc, hence std::free as the deleter. If it fails,
    // the raw type name is returned.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

std::string AssetStore::FileOf(const std::string& name) const { return (folder_ / (name + ".json")).string(); }

std::shared_ptr<Asset> AssetStore::LoadAny(const std::string& name) {
    std::lock_guard lock(mutex_);
    // Repeated requests share one object, and the file is not read again.
    if (auto it = loaded_.find(name); it != loaded_.end()) return it->second;
    const std::string file = FileOf(name);
    // Names come from our own data, but a name must never leave the folder.
    if (name.empty() || name.find_first_of(std::string("/\\\0", 3)) != std::string::npos || name == "." ||
        name == "..")
        throw AssetError(file, "", "has no valid asset name");
    // A name stays in loading_ only while its factory runs, so finding it here means that the load
    // has come round to itself, as when A refers to B and B to A.
    if (loading_.count(name)) throw AssetError(file, "", "refers back to itself through its references");

    StrictDocument document(file);
    try {
        nlohmann::json::sax_parse(ReadCapped(file), &document);
    } catch (const nlohmann::json::exception& e) {
        throw AssetError(file, "", "cannot be read: " + Untagged(e.what()));
    }
    const nlohmann::json& object = document.root;
    if (!object.is_object()) throw AssetError(file, "", "must hold one JSON object");
    auto typeIt = object.find("type");
    if (typeIt == object.end()) throw AssetError(file, "type", "is missing");
    if (!typeIt->is_string()) throw AssetError(file, "type", "must name an asset type");
    // std::type_index has no default constructor, so a placeholder is needed. The entry is copied
    // out so that the registry's mutex, which is not recursive, is free again when a factory loads
    // another asset.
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
        AssetReader reader(*this, file, object, "", &document.numberTexts);
        made = entry.factory(reader);
        reader.Finish();
    } catch (const nlohmann::json::exception& e) {
        // Without this, the next attempt to load the name would be reported as a circular
        // reference instead of reading the file again.
        loading_.erase(name);
        throw AssetError(file, "", "cannot be read: " + Untagged(e.what()));
    } catch (...) {
        loading_.erase(name);
        throw;
    }
    loading_.erase(name);
    made->assetName_ = name;
    // Cached only after Finish has accepted the fields, so a failed load leaves nothing behind in
    // loaded_.
    loaded_.emplace(name, made);
    return made;
}

void AssetStore::LoadAll() {
    std::error_code ec;
    if (!std::filesystem::is_directory(folder_, ec)) throw AssetError(folder_.string(), "", "is not a folder of assets");
    // Names are sorted, so with several broken files the same one is reported each time; the first
    // exception ends the loop.
    for (const auto& name : Names()) LoadAny(name);
}

std::vector<std::string> AssetStore::Names() const {
    std::vector<std::string> out;
    std::error_code ec;
    // The error_code overloads end the loop instead of throwing, so a missing folder yields an
    // empty list. Subfolders are not searched, and the directory order is unspecified, hence the
    // sort.
    for (std::filesystem::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (it->is_regular_file(typeError) && it->path().extension() == ".json")
            out.push_back(it->path().stem().string());
    }
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace engine
