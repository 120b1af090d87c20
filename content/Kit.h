#pragma once
#include <string>

#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

// Small builders shared by the scenes and prefabs: they keep the layout code about where things are,
// not about how an object is put together.
namespace content::kit {

// An empty object under `parent` (a root when null) at a local position.
engine::GameObject& Node(const std::string& name, engine::Transform* parent, engine::Vector2 localPosition = {});

const engine::Sprite* SpriteNamed(const std::string& name);

// A sprite that stands on the ground, sorted by the y of its own transform (its feet).
engine::SpriteRenderer& Standing(engine::GameObject& obj, const std::string& sprite, int offset = 0,
                                 bool moves = false);
engine::GameObject& StandingNode(const std::string& name, engine::Transform* parent, engine::Vector2 localPosition,
                                 const std::string& sprite, float scale = 1, int offset = 0, bool moves = false);
// A sprite at a fixed draw order (ground, decals, overhead marks).
engine::SpriteRenderer& Flat(engine::GameObject& obj, const std::string& sprite, int order);
engine::GameObject& FlatNode(const std::string& name, engine::Transform* parent, engine::Vector2 localPosition,
                             const std::string& sprite, int order, float scale = 1);

engine::BoxCollider2D& Box(engine::GameObject& obj, engine::Vector2 size, bool trigger, int layer,
                           engine::Vector2 offset = {});
engine::CircleCollider2D& Circle(engine::GameObject& obj, float radius, bool trigger, int layer,
                                 engine::Vector2 offset = {});

// ---- UI ----

// A UI element under `parent`, anchored at `anchor` of the parent's rect with its pivot there too.
engine::RectTransform& UiNode(const std::string& name, engine::Transform& parent, engine::Vector2 anchor,
                              engine::Vector2 position, engine::Vector2 size);
engine::RectTransform& UiNode(const std::string& name, engine::Transform& parent, engine::Vector2 anchor,
                              engine::Vector2 pivot, engine::Vector2 position, engine::Vector2 size);
// A UI element filling its parent, less `inset` canvas units on every side.
engine::RectTransform& UiFill(const std::string& name, engine::Transform& parent, float inset = 0);
engine::Image& AddImage(engine::GameObject& obj, const std::string& sprite,
                        engine::Color color = engine::Color::white(), bool raycastTarget = false);
engine::Text& AddText(engine::GameObject& obj, const std::string& text, float fontSize,
                      engine::Color color = engine::Color::white(),
                      engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter, bool bold = true);

// Canvas units per world unit in the world-space canvases.
inline constexpr float WORLD_CANVAS_UNITS = 100;
// A world-space canvas of `sizeInUnits` centred on its object, one world unit per 100 canvas units.
engine::Canvas& WorldCanvas(engine::GameObject& obj, engine::Vector2 sizeInUnits, int sortingOrder = 0);

// Colours of the interface, shared so that every screen reads as one game.
namespace palette {
inline constexpr engine::Color Ink{0.16f, 0.11f, 0.18f, 1};
inline constexpr engine::Color Cream{1.0f, 0.97f, 0.9f, 1};
inline constexpr engine::Color Gold{1.0f, 0.84f, 0.3f, 1};
inline constexpr engine::Color Purple{0.66f, 0.42f, 0.95f, 1};
inline constexpr engine::Color Orange{1.0f, 0.62f, 0.22f, 1};
inline constexpr engine::Color Affordable{0.36f, 0.78f, 0.36f, 1};
inline constexpr engine::Color Unaffordable{0.55f, 0.55f, 0.58f, 1};
inline constexpr engine::Color Shade{0.05f, 0.03f, 0.08f, 0.55f};
}  // namespace palette

}  // namespace content::kit
