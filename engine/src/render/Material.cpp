/*
 * Owns the named materials in one table that is built on first use with the two built-in entries.
 * Lookups hand out raw pointers into heap objects held by the table, so growth of the table does
 * not move them.
 */
#include "engine/render/Material.h"

namespace engine {

std::unordered_map<std::string, std::unique_ptr<Material>>& Materials::table() {
    static std::unordered_map<std::string, std::unique_ptr<Material>> materials = [] {
        std::unordered_map<std::string, std::unique_ptr<Material>> m;
        m.emplace("Default", std::make_unique<Material>(Material{"Default", MaterialMode::Normal, Color::white()}));
        m.emplace("FlashWhite",
                  std::make_unique<Material>(Material{"FlashWhite", MaterialMode::FlashWhite, Color::white()}));
        return m;
    }();
    return materials;
}

const Material* Materials::Default() { return table().at("Default").get(); }
const Material* Materials::FlashWhite() { return table().at("FlashWhite").get(); }

const Material* Materials::Find(const std::string& name) {
    auto it = table().find(name);
    return it == table().end() ? nullptr : it->second.get();
}

const Material* Materials::Register(const std::string& name, MaterialMode mode, Color tint) {
    auto& t = table();
    auto it = t.find(name);
    // An existing entry is overwritten in place rather than replaced, so pointers handed out
    // earlier stay valid and see the new mode and tint.
    if (it == t.end()) it = t.emplace(name, std::make_unique<Material>()).first;
    *it->second = Material{name, mode, tint};
    return it->second.get();
}

}  // namespace engine
