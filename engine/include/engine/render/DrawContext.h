#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/math/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"

namespace engine {

class Camera;
class Canvas;
enum class TextAnchor;

// Drawing surface handed to registered drawers once per frame, in screen pixels with the origin at
// the bottom-left corner and y up (the same space as pointer positions). The SDL backend implements
// it; engine-side modules draw through it without knowing SDL.
class DrawContext {
public:
    virtual ~DrawContext() = default;

    virtual int screenWidth() const = 0;
    virtual int screenHeight() const = 0;
    // The camera the world is drawn through this frame (null if the scene has none).
    virtual const Camera* camera() const = 0;
    // A world point through the camera, in screen pixels.
    virtual Vector2 WorldToScreen(const Vector3& world) const = 0;
    // Screen pixels per world unit through the camera.
    virtual float worldPixelsPerUnit() const = 0;
    // A point in a canvas's world space (for an overlay canvas that is screen pixels already).
    virtual Vector2 CanvasToScreen(const Canvas& canvas, const Vector3& world) const = 0;

    // A sprite centred on `center`, `size` pixels, turned `rotationDeg` counter-clockwise. A null or
    // pixel-less sprite draws a plain rectangle of the colour.
    virtual void DrawSprite(const Sprite* sprite, Vector2 center, Vector2 size, float rotationDeg, Color color,
                            MaterialMode mode = MaterialMode::Normal, bool flipX = false, bool flipY = false) = 0;
    virtual void FillRect(Vector2 min, Vector2 size, Color color) = 0;
    // Text inside the box [min, min + size], aligned by `anchor`; `fontPixels` is the line height.
    virtual void DrawText(const std::string& text, Vector2 min, Vector2 size, float fontPixels, Color color,
                          TextAnchor anchor, bool bold = false) = 0;
};

// Built-in layers, drawn in this order: world sprites and particles, world-space and camera
// canvases, overlay canvases. A drawer runs after the built-in layer of the same order.
namespace DrawOrder {
inline constexpr int World = 0;
inline constexpr int WorldUI = 1000;
inline constexpr int ScreenUI = 2000;
}  // namespace DrawOrder

using DrawerToken = std::uint64_t;
// Adds a drawer called each frame at `order`; equal orders run in the order added.
DrawerToken RegisterDrawer(int order, std::function<void(DrawContext&)> drawer);
void UnregisterDrawer(DrawerToken token);

struct RegisteredDrawer {
    DrawerToken token;
    int order;
    std::function<void(DrawContext&)> draw;
};
// Sorted by order, then by registration.
std::vector<RegisteredDrawer> RegisteredDrawers();
// Changes whenever a drawer is registered or unregistered, so a caller can keep its copy of the list.
std::uint64_t DrawersVersion();

}  // namespace engine
