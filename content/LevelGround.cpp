#include <cmath>

#include "Kit.h"
#include "Layers.h"
#include "LevelLayout.h"
#include "LevelScene.h"
#include "YSort.h"

namespace content {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using layout::Box;

// Covers `region` with square tiles of about `tile` units, stretched a little so whole tiles fit.
void Tiles(Transform& parent, const std::string& name, const Box& region, const std::string& sprite, int order,
           float tile = 1, Color tint = Color::white()) {
    GameObject& group = kit::Node(name, &parent);
    const Vector2 size = region.size();
    const int nx = std::max(1, static_cast<int>(std::ceil(size.x / tile - 1e-3f)));
    const int ny = std::max(1, static_cast<int>(std::ceil(size.y / tile - 1e-3f)));
    const float sx = size.x / static_cast<float>(nx), sy = size.y / static_cast<float>(ny);
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) {
            GameObject& t = kit::Node("Tile", &group.transform(),
                                      {region.min.x + (static_cast<float>(i) + 0.5f) * sx,
                                       region.min.y + (static_cast<float>(j) + 0.5f) * sy});
            t.transform().SetLocalScale({sx * 1.01f, sy * 1.01f, 1});  // a hair of overlap hides seams
            engine::SpriteRenderer& tileSprite = kit::Flat(t, sprite, order);
            tileSprite.SetColor(tint);
            tileSprite.SetStatic(true);  // never moves: the backend composes the ground once
        }
}

void Decor(Transform& parent, const std::string& sprite, Vector2 at, float scale = 1, bool flip = false) {
    GameObject& obj = kit::StandingNode(sprite, &parent, at, sprite, scale);
    if (flip) obj.GetComponent<engine::SpriteRenderer>()->SetFlipX(true);
}

// Furniture that stands in the buyers' way: solid for the player and carved out of the mesh.
void SolidDecor(LevelBuild& b, Transform& parent, const std::string& sprite, Vector2 at, Vector2 footprint,
                float scale = 1) {
    GameObject& obj = kit::StandingNode(sprite, &parent, at, sprite, scale);
    kit::Box(obj, footprint, false, Layer::Default, {0, footprint.y / 2 - 0.1f});
    b.navigation.AddObstacleRectangle({at.x, at.y + footprint.y / 2 - 0.1f}, footprint);
}

void GroundTiles(LevelBuild& b) {
    Transform& ground = kit::Node("Ground", b.world.get()).transform();
    // A darker apron around the map, so the view never shows the void past a wall, also on a landscape
    // screen, whose view reaches some 12.5 units to each side of the player.
    Tiles(ground, "Apron", {{-30, -17}, {26, 33}}, "grass_tile", DrawLayer::Ground - 10, 2.5f, {0.45f, 0.55f, 0.45f, 1});
    Tiles(ground, "Street", layout::STREET, "street_tile", DrawLayer::Ground);
    Tiles(ground, "Embers", layout::EMBERS, "ember_tile", DrawLayer::Ground);
    Tiles(ground, "Meadow", layout::MEADOW, "meadow_tile", DrawLayer::Ground);
    Tiles(ground, "DeepMeadow", layout::DEEP_MEADOW, "meadow_tile", DrawLayer::Ground, 1, {0.72f, 0.8f, 0.9f, 1});
    Tiles(ground, "ShopFloor", layout::SHOP, "shop_floor_tile", DrawLayer::Ground + 1);
    // The paths: from the front door to the counter, and from the top opening into the meadow.
    Tiles(ground, "FrontPath", {{-1.5f, -5.5f}, {1.5f, -3.3f}}, "path_tile", DrawLayer::Ground + 2);
    Tiles(ground, "MeadowPath", {{-1.5f, 6.25f}, {1.5f, 8.5f}}, "path_tile", DrawLayer::Ground + 2);
    Tiles(ground, "EmberPath", {{-8.5f, 0}, {-6.5f, 3}}, "path_tile", DrawLayer::Ground + 2);
    Tiles(ground, "NorthPath", {{-1.5f, 15.5f}, {1.5f, 17.5f}}, "path_tile", DrawLayer::Ground + 2);
}

void Walls(LevelBuild& b) {
    using layout::DEEP_MEADOW;
    using layout::EMBERS;
    using layout::MEADOW;
    using layout::SHOP;
    using layout::STREET;
    const float gateLow = layout::EMBER_GATE.y - layout::EMBER_GATE_HALF_WIDTH;
    const float gateHigh = layout::EMBER_GATE.y + layout::EMBER_GATE_HALF_WIDTH;
    const float opening = layout::MEADOW_OPENING_HALF_WIDTH, north = layout::NORTH_GATE_HALF_WIDTH;
    const float door = layout::SHOP_ENTRANCE_HALF_WIDTH;

    // The shop: stone on three sides, open at the top into the meadow and at the front onto the street.
    Wall(b, {EMBERS.min.x, SHOP.max.y}, {-opening, SHOP.max.y}, "wall_stone");
    Wall(b, {opening, SHOP.max.y}, {MEADOW.max.x, SHOP.max.y}, "wall_stone");
    Wall(b, {SHOP.min.x, SHOP.min.y}, {SHOP.min.x, gateLow}, "wall_stone");
    Wall(b, {SHOP.min.x, gateHigh}, {SHOP.min.x, SHOP.max.y}, "wall_stone");
    Wall(b, {SHOP.max.x, SHOP.min.y}, {SHOP.max.x, SHOP.max.y}, "wall_stone");
    Wall(b, {STREET.min.x, SHOP.min.y}, {-door, SHOP.min.y}, "wall_stone");
    Wall(b, {door, SHOP.min.y}, {STREET.max.x, SHOP.min.y}, "wall_stone");
    // The street.
    Wall(b, {STREET.min.x, STREET.min.y}, {STREET.max.x, STREET.min.y}, "wall_stone");
    Wall(b, {STREET.min.x, STREET.min.y}, {STREET.min.x, STREET.max.y}, "wall_stone");
    Wall(b, {STREET.max.x, STREET.min.y}, {STREET.max.x, STREET.max.y}, "wall_stone");
    // The embers behind the shop's left wall.
    Wall(b, {EMBERS.min.x, EMBERS.min.y}, {EMBERS.max.x, EMBERS.min.y}, "wall_stone");
    Wall(b, {EMBERS.min.x, EMBERS.min.y}, {EMBERS.min.x, EMBERS.max.y}, "wall_stone");
    // The meadows, hedged.
    Wall(b, {MEADOW.min.x, MEADOW.min.y}, {MEADOW.min.x, DEEP_MEADOW.max.y}, "hedge");
    Wall(b, {MEADOW.max.x, MEADOW.min.y}, {MEADOW.max.x, DEEP_MEADOW.max.y}, "hedge");
    Wall(b, {MEADOW.min.x, MEADOW.max.y}, {-north, MEADOW.max.y}, "hedge");
    Wall(b, {north, MEADOW.max.y}, {MEADOW.max.x, MEADOW.max.y}, "hedge");
    Wall(b, {DEEP_MEADOW.min.x, DEEP_MEADOW.max.y}, {DEEP_MEADOW.max.x, DEEP_MEADOW.max.y}, "hedge");
}

void Decoration(LevelBuild& b) {
    Transform& decor = kit::Node("Decor", b.world.get()).transform();
    // Outside the hedges: a wood.
    for (int i = 0; i < 9; ++i) {
        const float y = 7.5f + static_cast<float>(i) * 2.1f;
        Decor(decor, "tree", {-9.3f - static_cast<float>(i % 2) * 0.8f, y}, 1, i % 2 == 0);
        Decor(decor, "tree", {9.3f + static_cast<float>((i + 1) % 2) * 0.8f, y + 0.9f}, 1, i % 2 == 1);
    }
    for (float x : {-6.0f, -3.2f, 0.0f, 3.1f, 6.2f}) Decor(decor, "tree", {x, 26.1f}, 1, x > 0);
    for (float x : {-15.5f, -12.5f, -9.5f}) Decor(decor, "tree", {x, 7.4f}, 0.9f);
    // The meadow.
    const Vector2 flowers[] = {{-6.2f, 8.0f}, {5.8f, 9.2f},   {-4.1f, 12.6f}, {3.3f, 14.8f},
                               {6.6f, 15.6f}, {-6.8f, 15.1f}, {-2.4f, 10.1f}, {2.0f, 11.4f}};
    for (Vector2 at : flowers) kit::FlatNode("flowers", &decor, at, "flowers", DrawLayer::GroundDecal);
    for (Vector2 at : {Vector2{-7.0f, 10.8f}, Vector2{6.9f, 12.4f}, Vector2{-3.0f, 15.9f}, Vector2{4.9f, 7.4f}})
        Decor(decor, "bush", at);
    for (Vector2 at : {Vector2{-5.4f, 13.9f}, Vector2{4.6f, 10.9f}, Vector2{-1.2f, 13.1f}})
        Decor(decor, "rock", at, 0.9f);
    for (Vector2 at : {Vector2{-6.9f, 22.9f}, Vector2{6.3f, 19.6f}, Vector2{-3.7f, 18.4f}, Vector2{2.5f, 23.6f},
                       Vector2{5.4f, 24.1f}, Vector2{-1.8f, 21.0f}})
        Decor(decor, "mushroom", at);
    for (Vector2 at : {Vector2{-5.6f, 20.4f}, Vector2{4.4f, 21.9f}, Vector2{0.9f, 19.0f}})
        Decor(decor, "rock", at, 1.2f);
    // The embers.
    for (Vector2 at : {Vector2{-15.8f, 5.3f}, Vector2{-12.2f, -2.8f}, Vector2{-9.1f, 5.6f}, Vector2{-14.3f, 0.9f},
                       Vector2{-8.0f, -3.0f}, Vector2{-11.0f, 3.2f}})
        Decor(decor, "rock", at, 1.1f);
    // The shop's corners and the street.
    SolidDecor(b, decor, "barrel", {-5.8f, -4.8f}, {0.6f, 0.5f});
    SolidDecor(b, decor, "crate", {-5.0f, -4.9f}, {0.8f, 0.5f});
    SolidDecor(b, decor, "barrel", {5.9f, 5.7f}, {0.6f, 0.5f});
    SolidDecor(b, decor, "crate", {-5.9f, 5.7f}, {0.8f, 0.5f});
    SolidDecor(b, decor, "barrel", {5.9f, -1.2f}, {0.6f, 0.5f});
    for (float x : {-8.5f, -4.5f, 4.5f, 8.5f}) Decor(decor, "lamp_post", {x, -5.95f});
    Decor(decor, "sign_board", {-6.5f, -6.05f});  // between two lamps, clear of both
    for (Vector2 at : {layout::BUYER_SPAWN, layout::EXIT_POINT}) Decor(decor, "exit_arch", {at.x, at.y - 0.9f});
}

}  // namespace

void Wall(LevelBuild& b, Vector2 from, Vector2 to, const std::string& sprite) {
    const bool horizontal = std::fabs(from.y - to.y) < 1e-4f;
    const float length = horizontal ? std::fabs(to.x - from.x) : std::fabs(to.y - from.y);
    const Vector2 center{(from.x + to.x) / 2, (from.y + to.y) / 2};
    const float t = layout::WALL_THICKNESS;
    // The collider runs past both ends by half the thickness, so walls meeting at a corner leave no gap.
    const Vector2 size = horizontal ? Vector2{length + t, t} : Vector2{t, length + t};

    GameObject& wall = kit::Node("Wall", b.world.get(), center);
    kit::Box(wall, size, false, Layer::Default);
    b.navigation.AddObstacleRectangle(center, size);

    // Segments of the tile's length (2 units), stretched to fit the wall exactly.
    const int n = std::max(1, static_cast<int>(std::lround(length / 2)));
    const float step = length / static_cast<float>(n);
    for (int i = 0; i < n; ++i) {
        const float along = -length / 2 + (static_cast<float>(i) + 0.5f) * step;
        if (horizontal) {
            GameObject& seg = kit::StandingNode(sprite, &wall.transform(), {along, 0}, sprite);
            seg.transform().SetLocalScale({step / 2, 1, 1});
        } else {
            GameObject& seg = kit::StandingNode(sprite, &wall.transform(), {0, along}, sprite);
            seg.transform().SetLocalEulerAngles({0, 0, 90});
            seg.transform().SetLocalScale({step / 2, 1, 1});
        }
    }
}

void BuildGround(LevelBuild& b) {
    GroundTiles(b);
    Walls(b);
    Decoration(b);
}

}  // namespace content
