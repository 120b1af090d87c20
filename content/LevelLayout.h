#pragma once
#include "engine/math/Math.h"

// Where everything of the level stands, in world units (y up). The builders and the tests read the
// same numbers, so a moved shelf moves its route point and its navigation check together.
namespace content::layout {

using engine::Vector2;

struct Box {
    Vector2 min, max;
    constexpr Vector2 center() const { return {(min.x + max.x) / 2, (min.y + max.y) / 2}; }
    constexpr Vector2 size() const { return {max.x - min.x, max.y - min.y}; }
    constexpr bool Contains(Vector2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

// ---- regions ----
inline constexpr Box SHOP{{-6.5f, -5.5f}, {6.5f, 6.5f}};
inline constexpr Box STREET{{-11, -9}, {11, -5.5f}};
inline constexpr Box MEADOW{{-8, 6.5f}, {8, 16.5f}};
inline constexpr Box DEEP_MEADOW{{-8, 16.5f}, {8, 25}};
inline constexpr Box EMBERS{{-17, -4}, {-6.5f, 6.5f}};

inline constexpr float WALL_THICKNESS = 0.5f;

// ---- the shop ----
inline constexpr Vector2 PLAYER_SPAWN{0, 0.8f};
inline constexpr Vector2 PURPLE_TENT{-3.5f, 4.2f};
inline constexpr Vector2 ORANGE_TENT{3.5f, 4.2f};
inline constexpr Vector2 RIGHT_SHELF{3.2f, 0.5f};  // purple
inline constexpr Vector2 LEFT_SHELF{-3.2f, 0.5f};  // orange
inline constexpr Vector2 COUNTER{0, -2.5f};
inline constexpr Vector2 COUNTER_SIZE{2.2f, 0.8f};
inline constexpr Vector2 CASHIER_TRIGGER{0, -1.4f};
inline constexpr Vector2 CASHIER_UPGRADE_PAD{1.65f, -1.6f};  // beside the cashier's spot, by the counter
inline constexpr Vector2 SHELF_SIZE{2.0f, 0.9f};
// A tent's solid body and the spot before its door where the player delivers and gathers, from its centre.
inline constexpr Vector2 TENT_BODY_OFFSET{0, -0.45f};
inline constexpr Vector2 TENT_BODY_SIZE{2.2f, 1.9f};
inline constexpr Vector2 TENT_DOOR_OFFSET{0, -1.8f};

// ---- the buyers' road ----
inline constexpr Vector2 BUYER_SPAWN{-10, -7.5f};
inline constexpr Vector2 RIGHT_SHELF_POINT{3.2f, -0.6f};
inline constexpr Vector2 LEFT_SHELF_POINT{-3.2f, -0.6f};
inline constexpr Vector2 CASHIER_POINT{0, -3.6f};
inline constexpr Vector2 EXIT_POINT{10, -7.5f};
inline constexpr float BUYER_RADIUS = 0.3f;
inline constexpr float SHOP_ENTRANCE_HALF_WIDTH = 4;  // the front wall is open within |x| < this

// ---- gates ----
inline constexpr Vector2 EMBER_GATE{-6.5f, 1.5f};  // in the shop's left wall, open y in [0, 3]
inline constexpr float EMBER_GATE_HALF_WIDTH = 1.5f;
inline constexpr Vector2 NORTH_GATE{0, 16.5f};  // between the meadow and the deep meadow
inline constexpr float NORTH_GATE_HALF_WIDTH = 1.5f;
inline constexpr float MEADOW_OPENING_HALF_WIDTH = 1.5f;  // the shop's top wall is open here

// ---- the unlock areas' pads ----
// Each pad's name and price stand at the pad plus its *_INFO offset: below the pad, where they are whole
// on the screen while the player stands on it, and clear of where he stands to use the things nearby.
inline constexpr Vector2 ORANGE_TENT_PAD{3.5f, 4.6f};  // on the tent's plot, above the wizard's head at the shelf
inline constexpr Vector2 ORANGE_TENT_PAD_INFO{-0.8f, -0.95f};
inline constexpr Vector2 EMBER_GATE_PAD{-5.3f, 1.5f};
inline constexpr Vector2 EMBER_GATE_PAD_INFO{0.25f, -0.95f};
inline constexpr Vector2 ORANGE_SHELF_PAD{-3.2f, 0.45f};
inline constexpr Vector2 ORANGE_SHELF_PAD_INFO{0.6f, -0.95f};
inline constexpr Vector2 NORTH_GATE_PAD{0, 15.2f};
inline constexpr Vector2 NORTH_GATE_PAD_INFO{0, -0.95f};
inline constexpr Vector2 GARDEN_PAD{5.0f, -2.6f};  // its name and price stay above the front wall and its lamps
inline constexpr Vector2 GARDEN_PAD_INFO{0, -0.95f};
inline constexpr Vector2 PURPLE_UPGRADE_PAD{-5.5f, 4.3f};
inline constexpr Vector2 ORANGE_UPGRADE_PAD{5.5f, 4.3f};

// ---- the tutorial's arrows ----
inline constexpr Vector2 TUTORIAL_MEADOW{0, 6.85f};  // the path into the meadow, in view from the spawn point
inline constexpr Vector2 TUTORIAL_TENT{PURPLE_TENT.x, PURPLE_TENT.y - 1.9f};
inline constexpr Vector2 TUTORIAL_SHELF{RIGHT_SHELF.x, RIGHT_SHELF.y + 0.85f};

}  // namespace content::layout
