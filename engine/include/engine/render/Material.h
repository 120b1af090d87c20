#pragma once
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/math/Color.h"

namespace engine {

// How the backend draws a sprite.
enum class MaterialMode {
    Normal,      // the sprite's pixels times the renderer's colour
    FlashWhite,  // the sprite's shape filled white, alpha from sprite and colour (hit flashes)
    Tinted,      // the sprite's pixels times the renderer's colour times the material's tint
};

struct Material {
    std::string name;
    MaterialMode mode = MaterialMode::Normal;
    Color tint = Color::white();
};

// Process-wide named materials; addresses stay valid for the run. "Default" (normal) and
// "FlashWhite" always exist.
class Materials {
public:
    static const Material* Default();
    static const Material* FlashWhite();
    static const Material* Find(const std::string& name);
    static const Material* Register(const std::string& name, MaterialMode mode, Color tint = Color::white());

private:
    static std::unordered_map<std::string, std::unique_ptr<Material>>& table();
};

}  // namespace engine
