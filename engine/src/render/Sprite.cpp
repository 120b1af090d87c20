/*
 * Holds every sprite by name in one table built on first use. Get creates a blank entry for an
 * unknown name, while Find returns null, so a sprite can be referenced before Register fills in
 * its size, scale and pivot.
 */
#include "engine/render/Sprite.h"

#include <algorithm>

namespace engine {

std::unordered_map<std::string, std::unique_ptr<Sprite>>& SpriteRegistry::table() {
    static std::unordered_map<std::string, std::unique_ptr<Sprite>> sprites;
    return sprites;
}

Sprite* SpriteRegistry::Get(const std::string& name) {
    auto& t = table();
    auto it = t.find(name);
    if (it != t.end()) return it->second.get();
    auto s = std::make_unique<Sprite>();
    s->name = name;
    Sprite* raw = s.get();
    t.emplace(name, std::move(s));
    return raw;
}

Sprite* SpriteRegistry::Find(const std::string& name) {
    auto& t = table();
    auto it = t.find(name);
    return it == t.end() ? nullptr : it->second.get();
}

Sprite* SpriteRegistry::Register(const std::string& name, int width, int height, float pixelsPerUnit, Vector2 pivot) {
    // Registering again updates the same object, so pointers taken earlier see the new values. The
    // texture id is left as it was.
    Sprite* s = Get(name);
    s->width = std::max(0, width);
    s->height = std::max(0, height);
    s->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f;
    s->pivot = pivot;
    return s;
}

std::vector<std::string> SpriteRegistry::Names() {
    std::vector<std::string> out;
    for (const auto& [name, s] : table()) out.push_back(name);
    // Hash table order is unspecified, so sorting makes the result repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

// Entries stay allocated: components may still point at them. Only their pixels are forgotten.
void SpriteRegistry::Clear() {
    for (auto& [name, s] : table()) s->textureId = -1;
}

}  // namespace engine
