#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math/Vector.h"

namespace engine {

// A named picture: a region of a texture with its size in pixels and how many pixels make one
// world unit. The engine only knows its shape; the backend's sprite factory supplies the pixels
// and sets `textureId`.
struct Sprite {
    std::string name;
    int width = 0, height = 0;   // pixels
    float pixelsPerUnit = 100;
    Vector2 pivot{0.5f, 0.5f};   // 0..1 across the picture, from the bottom-left
    // Nine-slice borders in pixels (left, bottom, right, top): the part that does not stretch
    // when a UI image draws the sprite sliced.
    float borderLeft = 0, borderBottom = 0, borderRight = 0, borderTop = 0;
    int textureId = -1;          // backend texture; -1 while no pixels exist

    Vector2 sizeInUnits() const {
        const float ppu = pixelsPerUnit > 0 ? pixelsPerUnit : 1;
        return {static_cast<float>(width) / ppu, static_cast<float>(height) / ppu};
    }
    bool hasBorder() const { return borderLeft > 0 || borderBottom > 0 || borderRight > 0 || borderTop > 0; }
};

// Process-wide table of sprites by name. Addresses stay valid for the whole run, so components
// hold plain `const Sprite*`. Main thread only.
class SpriteRegistry {
public:
    // The sprite of that name, made empty (no pixels, zero size) if nobody registered it yet, so
    // scene code can refer to art that only the backend draws.
    static Sprite* Get(const std::string& name);
    static Sprite* Find(const std::string& name);  // null when unknown
    // Adds or updates the shape of a named sprite and returns it.
    static Sprite* Register(const std::string& name, int width, int height, float pixelsPerUnit,
                            Vector2 pivot = {0.5f, 0.5f});
    static std::vector<std::string> Names();  // sorted
    static void Clear();                      // tests

private:
    static std::unordered_map<std::string, std::unique_ptr<Sprite>>& table();
};

}  // namespace engine
