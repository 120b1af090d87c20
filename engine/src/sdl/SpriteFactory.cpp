#include "engine/sdl/SpriteFactory.h"

#include <cmath>
#include <string>

#include "Painter.h"

namespace engine::sdl {
namespace {
using namespace paint;

const Color kInk{0.16f, 0.11f, 0.18f, 1};  // outline colour shared by the world art
const Color kPurple{0.58f, 0.32f, 0.86f, 1};
const Color kOrange{0.98f, 0.58f, 0.18f, 1};
const Color kWood{0.62f, 0.40f, 0.22f, 1};
const Color kSkin{0.98f, 0.80f, 0.64f, 1};

SpriteImage Make(const std::string& name, const Canvas& c, Vector2 pivot = {0.5f, 0.5f}, float ppu = 100) {
    SpriteImage img;
    img.name = name;
    img.width = c.width();
    img.height = c.height();
    img.pixelsPerUnit = ppu;
    img.pivot = pivot;
    img.rgba = c.Pixels();
    return img;
}

SpriteImage Sliced(SpriteImage img, float border) {
    img.borderLeft = img.borderRight = img.borderTop = img.borderBottom = border;
    return img;
}

void SoftShadow(Canvas& c, float cx, float cy, float rx, float ry) {
    c.Fill(Ellipse(cx, cy, rx, ry), Solid({0, 0, 0, 0.28f}), 6.0f);
}

// ---- ground ----

SpriteImage FloorTile(const std::string& name, Color base, int seed) {
    Canvas c(100, 100);
    c.Fill(RoundBox(50, 50, 50, 50, 0), Solid(Shade(base, 0.82f)));
    c.Fill(RoundBox(50, 50, 47, 47, 8), VGradient(Shade(base, 1.06f), Shade(base, 0.94f), 3, 97));
    for (int i = 0; i < 7; ++i) {  // worn speckles
        const float x = 12 + Hash(i, 1, seed) * 76, y = 12 + Hash(i, 2, seed) * 76;
        c.Fill(Circle(x, y, 1.5f + Hash(i, 3, seed) * 2.5f), Solid(Shade(base, 0.88f)));
    }
    c.Fill(Capsule(12, 10, 88, 10, 1.2f), Solid({1, 1, 1, 0.18f}));
    return Make(name, c);
}

SpriteImage GrassTile() {
    Canvas c(100, 100);
    const Color g{0.42f, 0.70f, 0.34f, 1};
    c.Fill(RoundBox(50, 50, 50, 50, 0), Solid(g));
    for (int i = 0; i < 26; ++i) {
        const float x = Hash(i, 5, 9) * 100, y = Hash(i, 6, 9) * 100;
        const Color blade = Hash(i, 7, 9) > 0.5f ? Shade(g, 0.82f) : Shade(g, 1.12f);
        c.Fill(Capsule(x, y, x + 2, y - 6, 1.2f), Solid(blade));
    }
    return Make("grass_tile", c);
}

// ---- buildings ----

SpriteImage Tent(const std::string& name, Color kind) {
    Canvas c(240, 220);
    SoftShadow(c, 120, 200, 110, 16);
    // Canvas body with stripes in the kind's colour.
    auto body = Polygon({{20, 196}, {120, 28}, {220, 196}});
    c.Fill(Grow(body, 5), Solid(kInk));
    c.Fill(body, [kind](float x, float y) {
        const bool stripe = static_cast<int>(std::floor((x - 120) / 26.0f + 100)) % 2 == 0;
        const Color base = stripe ? kind : Color{0.97f, 0.94f, 0.88f, 1};
        return Shade(base, 1.04f - (y - 30) / 170.0f * 0.18f);
    });
    // Dark entrance and its flaps.
    auto door = Polygon({{92, 196}, {120, 112}, {148, 196}});
    c.Fill(Grow(door, 3), Solid(kInk));
    c.Fill(door, VGradient({0.18f, 0.12f, 0.2f, 1}, {0.08f, 0.05f, 0.1f, 1}, 112, 196));
    // Pole tip and pennant.
    c.FillOutlined(Capsule(120, 30, 120, 8, 3), Solid(kWood), kInk, 2);
    c.FillOutlined(Polygon({{122, 8}, {146, 14}, {122, 21}}), Solid(Shade(kind, 1.1f)), kInk, 2);
    c.Fill(Capsule(40, 186, 200, 186, 2.5f), Solid({0, 0, 0, 0.18f}));
    return Make(name, c, {0.5f, 0.1f});
}

SpriteImage Cauldron(const std::string& name, Color liquid, bool filled) {
    Canvas c(140, 130);
    SoftShadow(c, 70, 118, 56, 10);
    c.FillOutlined(Capsule(34, 106, 28, 120, 5), Solid({0.2f, 0.2f, 0.24f, 1}), kInk, 2);  // legs
    c.FillOutlined(Capsule(106, 106, 112, 120, 5), Solid({0.2f, 0.2f, 0.24f, 1}), kInk, 2);
    auto pot = Intersect(Ellipse(70, 74, 58, 46), RoundBox(70, 80, 70, 50, 0));
    c.FillOutlined(pot, Radial({0.38f, 0.38f, 0.44f, 1}, {0.1f, 0.1f, 0.13f, 1}, 50, 62, 70), kInk, 4);
    c.Fill(Capsule(38, 78, 46, 98, 4), Solid({1, 1, 1, 0.16f}));  // sheen
    c.FillOutlined(Ellipse(70, 38, 60, 14), Solid({0.3f, 0.3f, 0.36f, 1}), kInk, 4);  // rim
    if (filled) {
        c.Fill(Ellipse(70, 39, 50, 9), Radial(Shade(liquid, 1.35f), Shade(liquid, 0.85f), 62, 36, 50));
        c.Fill(Circle(56, 34, 5), Solid(Shade(liquid, 1.5f)));
        c.Fill(Circle(84, 38, 3.5f), Solid(Shade(liquid, 1.5f)));
        c.Fill(Circle(72, 24, 4), Solid(Shade(liquid, 1.3f).WithAlpha(0.8f)));
    } else {
        c.Fill(Ellipse(70, 39, 50, 9), Solid({0.06f, 0.06f, 0.08f, 1}));
    }
    return Make(name, c, {0.5f, 0.12f});
}

SpriteImage Shelf() {
    Canvas c(200, 150);
    SoftShadow(c, 100, 140, 92, 9);
    c.FillOutlined(RoundBox(100, 76, 94, 66, 8), VGradient(Shade(kWood, 1.05f), Shade(kWood, 0.8f), 10, 142), kInk, 4);
    c.Fill(RoundBox(100, 76, 80, 54, 4), Solid(Shade(kWood, 0.55f)));  // back board
    for (float y : {62.0f, 126.0f})
        c.FillOutlined(RoundBox(100, y, 92, 7, 3), Solid(Shade(kWood, 1.15f)), kInk, 2.5f);
    for (float x : {40.0f, 100.0f, 160.0f}) c.Fill(Circle(x, 20, 2.5f), Solid(Shade(kWood, 0.6f)));
    return Make("shelf", c, {0.5f, 0.08f});
}

SpriteImage Cashier() {
    Canvas c(220, 140);
    SoftShadow(c, 110, 130, 104, 9);
    c.FillOutlined(RoundBox(110, 86, 104, 44, 8), VGradient(Shade(kWood, 1.1f), Shade(kWood, 0.78f), 44, 130), kInk, 4);
    c.FillOutlined(RoundBox(110, 48, 106, 9, 4), Solid(Shade(kWood, 1.3f)), kInk, 3);  // top board
    c.FillOutlined(RoundBox(150, 28, 26, 18, 4), Solid({0.36f, 0.4f, 0.5f, 1}), kInk, 3);  // register
    c.Fill(RoundBox(150, 24, 18, 7, 2), Solid({0.62f, 0.9f, 0.7f, 1}));
    c.FillOutlined(Circle(70, 36, 11), Solid({1.0f, 0.83f, 0.2f, 1}), kInk, 2.5f);  // coins
    c.FillOutlined(Circle(86, 40, 9), Solid({1.0f, 0.83f, 0.2f, 1}), kInk, 2.5f);
    c.Fill(RoundBox(110, 96, 60, 14, 5), Solid(Shade(kWood, 0.65f)));
    return Make("cashier", c, {0.5f, 0.08f});
}

// ---- items ----

SpriteImage Potion(const std::string& name, Color liquid) {
    Canvas c(64, 84);
    auto flask = Union(Circle(32, 54, 24), RoundBox(32, 22, 9, 14, 3));
    c.FillOutlined(flask, Solid({0.86f, 0.94f, 1.0f, 0.95f}), kInk, 3);
    auto fill = Intersect(Circle(32, 54, 20), RoundBox(32, 62, 24, 16, 0));
    c.Fill(fill, Radial(Shade(liquid, 1.3f), Shade(liquid, 0.75f), 26, 52, 26));
    c.Fill(Ellipse(32, 47, 19, 3.5f), Solid(Shade(liquid, 1.45f)));
    c.FillOutlined(RoundBox(32, 9, 11, 6, 2), Solid({0.72f, 0.5f, 0.3f, 1}), kInk, 2.5f);  // cork
    c.Fill(Capsule(20, 46, 18, 58, 3), Solid({1, 1, 1, 0.55f}));
    return Make(name, c);
}

SpriteImage Essence(const std::string& name, Color kind) {
    Canvas c(56, 56);
    c.Fill(Circle(28, 28, 26), Radial(kind.WithAlpha(0.55f), kind.WithAlpha(0), 28, 28, 26), 8.0f);
    auto gem = Polygon({{28, 6}, {44, 24}, {28, 50}, {12, 24}});
    c.FillOutlined(gem, Radial(Shade(kind, 1.5f), Shade(kind, 0.8f), 24, 18, 34), kInk, 2.5f);
    c.Fill(Polygon({{28, 10}, {38, 23}, {28, 23}}), Solid({1, 1, 1, 0.45f}));
    c.Fill(Circle(20, 20, 2.5f), Solid({1, 1, 1, 0.9f}));
    return Make(name, c);
}

SpriteImage Wand(const std::string& name, Color gem, bool ranged) {
    Canvas c(40, 124);
    c.FillOutlined(Capsule(20, 34, 20, 116, 5), VGradient(Shade(kWood, 1.15f), Shade(kWood, 0.7f), 30, 118), kInk, 2.5f);
    c.Fill(Capsule(18, 40, 18, 110, 1.3f), Solid({1, 1, 1, 0.22f}));
    c.Fill(Circle(20, 20, 19), Radial(gem.WithAlpha(0.6f), gem.WithAlpha(0), 20, 20, 19), 6.0f);
    if (ranged)
        c.FillOutlined(Circle(20, 20, 11), Radial(Shade(gem, 1.6f), Shade(gem, 0.8f), 16, 16, 14), kInk, 2.5f);
    else
        c.FillOutlined(Polygon({{20, 4}, {31, 20}, {20, 36}, {9, 20}}), Radial(Shade(gem, 1.6f), Shade(gem, 0.8f), 16, 14, 20), kInk, 2.5f);
    c.Fill(Circle(16, 15, 2.5f), Solid({1, 1, 1, 0.9f}));
    return Make(name, c, {0.5f, 0.1f});
}

SpriteImage Projectile() {
    Canvas c(40, 40);
    const Color g{0.7f, 0.95f, 1.0f, 1};
    c.Fill(Circle(20, 20, 19), Radial(g.WithAlpha(0.7f), g.WithAlpha(0), 20, 20, 19), 8.0f);
    c.Fill(Circle(20, 20, 8), Radial({1, 1, 1, 1}, g, 18, 18, 10));
    return Make("projectile", c);
}

// ---- characters ----

SpriteImage Buyer(const std::string& name, Color shirt, Color hair) {
    Canvas c(84, 116);
    SoftShadow(c, 42, 108, 26, 6);
    c.FillOutlined(Capsule(32, 92, 32, 104, 6), Solid({0.25f, 0.25f, 0.35f, 1}), kInk, 2.5f);  // legs
    c.FillOutlined(Capsule(52, 92, 52, 104, 6), Solid({0.25f, 0.25f, 0.35f, 1}), kInk, 2.5f);
    c.FillOutlined(RoundBox(42, 76, 22, 22, 10), VGradient(Shade(shirt, 1.1f), Shade(shirt, 0.8f), 54, 98), kInk, 3);
    c.FillOutlined(Circle(42, 36, 22), Radial(Shade(kSkin, 1.05f), Shade(kSkin, 0.88f), 36, 30, 26), kInk, 3);
    c.Fill(Intersect(Circle(42, 33, 21), RoundBox(42, 18, 24, 12, 0)), Solid(hair));
    c.Fill(Circle(35, 39, 2.6f), Solid(kInk));
    c.Fill(Circle(50, 39, 2.6f), Solid(kInk));
    c.Fill(Circle(30, 46, 3.5f), Solid({1, 0.5f, 0.5f, 0.35f}));
    c.Fill(Circle(55, 46, 3.5f), Solid({1, 0.5f, 0.5f, 0.35f}));
    return Make(name, c, {0.5f, 0.08f});
}

// The wizard: `bob` lifts the body, `step` swings the feet (-1..1).
SpriteImage Player(const std::string& name, float bob, float step) {
    Canvas c(100, 136);
    const Color robe{0.28f, 0.42f, 0.86f, 1};
    SoftShadow(c, 50, 128, 28, 6);
    c.FillOutlined(Ellipse(38 + step * 6, 122, 9, 6), Solid({0.3f, 0.2f, 0.15f, 1}), kInk, 2.5f);
    c.FillOutlined(Ellipse(62 - step * 6, 122, 9, 6), Solid({0.3f, 0.2f, 0.15f, 1}), kInk, 2.5f);
    const float y = -bob;
    c.FillOutlined(Polygon({{24, 120 + y}, {36, 68 + y}, {64, 68 + y}, {76, 120 + y}}),
                   VGradient(Shade(robe, 1.1f), Shade(robe, 0.75f), 68 + y, 120 + y), kInk, 3);
    c.Fill(Capsule(50, 74 + y, 50, 116 + y, 2), Solid({1, 0.85f, 0.3f, 0.8f}));  // robe trim
    c.FillOutlined(Circle(50, 58 + y, 19), Radial(Shade(kSkin, 1.05f), Shade(kSkin, 0.88f), 44, 52, 24), kInk, 3);
    c.Fill(Circle(43, 60 + y, 2.6f), Solid(kInk));
    c.Fill(Circle(57, 60 + y, 2.6f), Solid(kInk));
    c.FillOutlined(Polygon({{22, 46 + y}, {56, 4 + y}, {78, 46 + y}}), VGradient(Shade(robe, 1.2f), Shade(robe, 0.8f), 4 + y, 46 + y), kInk, 3);
    c.FillOutlined(RoundBox(50, 46 + y, 32, 5, 3), Solid(Shade(robe, 0.7f)), kInk, 2.5f);  // hat brim
    c.Fill(Circle(52, 24 + y, 3), Solid({1, 0.9f, 0.4f, 1}));
    return Make(name, c, {0.5f, 0.06f});
}

SpriteImage Enemy(const std::string& name, Color kind, float squash) {
    Canvas c(104, 92);
    SoftShadow(c, 52, 84, 40, 7);
    const float rx = 40 * (1 + squash * 0.12f), ry = 32 * (1 - squash * 0.14f);
    const float cy = 50 + squash * 4;
    auto body = Union(Ellipse(52, cy, rx, ry), RoundBox(52, cy + ry * 0.45f, rx, ry * 0.5f, ry * 0.45f));
    c.FillOutlined(body, Radial(Shade(kind, 1.35f), Shade(kind, 0.7f), 40, cy - 14, rx * 1.6f), kInk, 3.5f);
    c.Fill(Ellipse(36, cy - 14, 9, 5), Solid({1, 1, 1, 0.5f}));
    for (float ex : {40.0f, 64.0f}) {
        c.Fill(Circle(ex, cy - 2, 7.5f), Solid({1, 1, 1, 1}));
        c.Fill(Circle(ex + 1.5f, cy, 4), Solid(kInk));
    }
    c.Fill(Polygon({{30, cy - 14}, {46, cy - 8}, {44, cy - 5}}), Solid(kInk));  // angry brows
    c.Fill(Polygon({{74, cy - 14}, {58, cy - 8}, {60, cy - 5}}), Solid(kInk));
    return Make(name, c, {0.5f, 0.1f});
}

// ---- scenery ----

SpriteImage Fence() {
    Canvas c(200, 70);
    for (float x : {16.0f, 70.0f, 130.0f, 184.0f})
        c.FillOutlined(Polygon({{x - 9, 66}, {x - 9, 14}, {x, 4}, {x + 9, 14}, {x + 9, 66}}), VGradient(Shade(kWood, 1.15f), Shade(kWood, 0.8f), 4, 66), kInk, 2.5f);
    for (float y : {26.0f, 50.0f}) c.FillOutlined(RoundBox(100, y, 98, 6, 2), Solid(Shade(kWood, 1.05f)), kInk, 2.5f);
    return Make("fence", c, {0.5f, 0.05f});
}

SpriteImage Tree() {
    Canvas c(150, 190);
    SoftShadow(c, 75, 180, 50, 9);
    c.FillOutlined(RoundBox(75, 150, 13, 32, 5), VGradient(Shade(kWood, 0.9f), Shade(kWood, 0.6f), 118, 182), kInk, 3);
    const Color leaf{0.3f, 0.62f, 0.3f, 1};
    auto crown = Union(Union(Circle(75, 62, 50), Circle(40, 100, 36)), Union(Circle(110, 100, 36), Circle(75, 112, 34)));
    c.FillOutlined(crown, Radial(Shade(leaf, 1.3f), Shade(leaf, 0.72f), 60, 48, 110), kInk, 3.5f);
    c.Fill(Circle(56, 44, 10), Solid({1, 1, 1, 0.16f}));
    return Make("tree", c, {0.5f, 0.05f});
}

SpriteImage Bush() {
    Canvas c(110, 80);
    SoftShadow(c, 55, 72, 46, 6);
    const Color leaf{0.34f, 0.68f, 0.34f, 1};
    auto b = Union(Union(Circle(32, 48, 24), Circle(78, 48, 24)), Circle(55, 36, 28));
    c.FillOutlined(Intersect(b, RoundBox(55, 40, 55, 30, 0)), Radial(Shade(leaf, 1.3f), Shade(leaf, 0.75f), 46, 24, 70), kInk, 3);
    c.Fill(Circle(44, 26, 6), Solid({1, 1, 1, 0.18f}));
    return Make("bush", c, {0.5f, 0.08f});
}

SpriteImage AreaSquare() {
    Canvas c(100, 100);
    auto ring = Subtract(RoundBox(50, 50, 48, 48, 14), RoundBox(50, 50, 40, 40, 8));
    c.Fill(RoundBox(50, 50, 44, 44, 10), Solid({1, 1, 1, 0.18f}));
    c.Fill(ring, Solid({1, 1, 1, 0.95f}));
    return Make("area_square", c);
}

SpriteImage ShadowBlob() {
    Canvas c(100, 40);
    c.Fill(Ellipse(50, 20, 44, 14), Solid({0, 0, 0, 0.45f}), 10.0f);
    return Make("shadow", c);
}

// ---- UI ----

SpriteImage Panel(const std::string& name, Color top, Color bottom, Color edge) {
    Canvas c(96, 96);
    c.Fill(RoundBox(48, 51, 45, 44, 22), Solid({0, 0, 0, 0.25f}), 3.0f);
    c.Fill(RoundBox(48, 47, 45, 44, 22), Solid(edge));
    c.Fill(RoundBox(48, 46, 40, 39, 18), VGradient(top, bottom, 8, 86));
    c.Fill(Capsule(26, 14, 70, 14, 2), Solid({1, 1, 1, 0.3f}));
    return Sliced(Make(name, c), 32);
}

SpriteImage Button() {
    Canvas c(96, 96);
    c.Fill(RoundBox(48, 50, 46, 44, 22), Solid({0.55f, 0.55f, 0.58f, 1}));  // bevel below
    c.Fill(RoundBox(48, 44, 46, 42, 22), VGradient({1, 1, 1, 1}, {0.88f, 0.88f, 0.9f, 1}, 2, 86));
    c.Fill(Capsule(24, 16, 72, 16, 3), Solid({1, 1, 1, 0.6f}));
    return Sliced(Make("ui_button", c), 34);
}

SpriteImage Bar(const std::string& name, Color fill, bool frame) {
    Canvas c(64, 32);
    if (frame) {
        c.Fill(RoundBox(32, 16, 32, 16, 16), Solid({0.1f, 0.08f, 0.12f, 0.85f}));
        c.Fill(RoundBox(32, 16, 28, 12, 12), Solid({0.22f, 0.2f, 0.26f, 0.9f}));
    } else {
        c.Fill(RoundBox(32, 16, 32, 16, 16), VGradient(fill, Shade(fill, 0.86f), 0, 32));
        c.Fill(Capsule(12, 8, 52, 8, 2.5f), Solid({1, 1, 1, 0.45f}));
    }
    return Sliced(Make(name, c), 15);
}

SpriteImage Disc(const std::string& name, bool ring) {
    Canvas c(128, 128);
    if (ring) {
        c.Fill(Subtract(Circle(64, 64, 62), Circle(64, 64, 52)), Solid({1, 1, 1, 0.9f}));
        c.Fill(Circle(64, 64, 52), Solid({1, 1, 1, 0.22f}));
    } else {
        c.Fill(Circle(64, 64, 62), Solid({1, 1, 1, 1}));
    }
    return Make(name, c);
}

SpriteImage Knob() {
    Canvas c(96, 96);
    c.Fill(Circle(48, 52, 44), Solid({0, 0, 0, 0.3f}), 4.0f);
    c.Fill(Circle(48, 48, 44), Solid({0.85f, 0.85f, 0.9f, 1}));
    c.Fill(Circle(48, 48, 38), Radial({1, 1, 1, 1}, {0.82f, 0.84f, 0.9f, 1}, 38, 34, 50));
    return Make("ui_knob", c);
}

SpriteImage Coin() {
    Canvas c(96, 96);
    const Color gold{1.0f, 0.8f, 0.18f, 1};
    c.Fill(Circle(48, 52, 42), Solid(Shade(gold, 0.62f)));
    c.FillOutlined(Circle(48, 46, 42), Radial(Shade(gold, 1.3f), Shade(gold, 0.85f), 36, 32, 60), {0.45f, 0.3f, 0.05f, 1}, 4);
    c.Fill(Subtract(Circle(48, 46, 31), Circle(48, 46, 27)), Solid(Shade(gold, 0.7f)));
    // A star stamped in the middle.
    std::vector<Vector2> star;
    for (int i = 0; i < 10; ++i) {
        const float a = -Mathf::PI / 2 + static_cast<float>(i) * Mathf::PI / 5;
        const float r = i % 2 == 0 ? 19.0f : 8.5f;
        star.push_back({48 + r * std::cos(a), 47 + r * std::sin(a)});
    }
    c.Fill(Polygon(star), Solid(Shade(gold, 0.72f)));
    c.Fill(Capsule(30, 26, 40, 20, 3), Solid({1, 1, 1, 0.55f}));
    return Make("icon_coin", c);
}

SpriteImage Lock() {
    Canvas c(96, 96);
    const Color metal{0.98f, 0.78f, 0.25f, 1};
    c.Fill(Subtract(RoundBox(48, 34, 24, 26, 22), RoundBox(48, 38, 14, 18, 12)), Solid(kInk));
    c.Fill(Subtract(RoundBox(48, 34, 20, 22, 18), RoundBox(48, 38, 16, 20, 14)), Solid({0.7f, 0.72f, 0.78f, 1}));
    c.FillOutlined(RoundBox(48, 62, 32, 26, 8), VGradient(Shade(metal, 1.15f), Shade(metal, 0.8f), 36, 88), kInk, 4);
    c.FillOutlined(Union(Circle(48, 58, 7), Capsule(48, 60, 48, 72, 3.5f)), Solid({0.35f, 0.22f, 0.08f, 1}), kInk, 1);
    return Make("icon_lock", c);
}

SpriteImage Clock() {
    Canvas c(96, 96);
    c.FillOutlined(Circle(48, 48, 42), Radial({1, 1, 1, 1}, {0.86f, 0.9f, 0.96f, 1}, 40, 38, 50), kInk, 5);
    for (int i = 0; i < 12; ++i) {
        const float a = static_cast<float>(i) * Mathf::PI / 6;
        c.Fill(Circle(48 + 30 * std::cos(a), 48 + 30 * std::sin(a), i % 3 == 0 ? 3.2f : 1.8f), Solid(kInk));
    }
    c.Fill(Capsule(48, 48, 48, 24, 3.5f), Solid(kInk));
    c.Fill(Capsule(48, 48, 64, 56, 3.5f), Solid({0.85f, 0.25f, 0.25f, 1}));
    c.Fill(Circle(48, 48, 5), Solid(kInk));
    return Make("icon_clock", c);
}

SpriteImage ArrowUp() {
    Canvas c(96, 96);
    auto arrow = Polygon({{48, 6}, {88, 48}, {64, 48}, {64, 90}, {32, 90}, {32, 48}, {8, 48}});
    c.FillOutlined(arrow, VGradient({0.55f, 0.95f, 0.45f, 1}, {0.2f, 0.65f, 0.25f, 1}, 6, 90), {0.08f, 0.3f, 0.1f, 1}, 5);
    c.Fill(Polygon({{48, 18}, {70, 42}, {48, 42}}), Solid({1, 1, 1, 0.35f}));
    return Make("icon_arrow_up", c);
}

SpriteImage Close() {
    Canvas c(96, 96);
    c.FillOutlined(Circle(48, 48, 44), VGradient({0.98f, 0.42f, 0.38f, 1}, {0.78f, 0.18f, 0.18f, 1}, 4, 92), {0.35f, 0.05f, 0.05f, 1}, 4);
    auto x = Union(Capsule(32, 32, 64, 64, 6.5f), Capsule(64, 32, 32, 64, 6.5f));
    c.Fill(x, Solid({1, 1, 1, 1}));
    return Make("icon_close", c);
}

SpriteImage Pointer() {
    Canvas c(96, 96);
    auto hand = Union(Capsule(40, 16, 40, 56, 9), RoundBox(52, 68, 24, 22, 10));
    c.FillOutlined(hand, Radial(Shade(kSkin, 1.08f), Shade(kSkin, 0.85f), 40, 30, 70), kInk, 4);
    c.Fill(Capsule(56, 52, 56, 62, 2), Solid({0, 0, 0, 0.25f}));
    c.Fill(Capsule(68, 52, 68, 62, 2), Solid({0, 0, 0, 0.25f}));
    return Make("icon_pointer", c, {0.42f, 0.85f});
}

SpriteImage SoftParticle() {
    Canvas c(32, 32);
    c.Fill(Circle(16, 16, 15), Radial({1, 1, 1, 1}, {1, 1, 1, 0}, 16, 16, 15), 6.0f);
    return Make("particle_soft", c);
}

SpriteImage Spark() {
    Canvas c(32, 32);
    std::vector<Vector2> star;
    for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) * Mathf::PI / 4;
        const float r = i % 2 == 0 ? 15.0f : 4.0f;
        star.push_back({16 + r * std::cos(a), 16 + r * std::sin(a)});
    }
    c.Fill(Polygon(star), Solid({1, 1, 1, 1}));
    return Make("particle_spark", c);
}

SpriteImage White() {
    Canvas c(4, 4);
    c.Fill([](float, float) { return -10.0f; }, Solid({1, 1, 1, 1}));
    return Make("white", c);
}

}  // namespace

std::vector<SpriteImage> BuildGameArt() {
    std::vector<SpriteImage> art;
    art.push_back(FloorTile("floor_tile", {0.86f, 0.78f, 0.64f, 1}, 1));
    art.push_back(FloorTile("floor_tile_dark", {0.66f, 0.6f, 0.52f, 1}, 2));
    art.push_back(GrassTile());
    art.push_back(Tent("tent_purple", kPurple));
    art.push_back(Tent("tent_orange", kOrange));
    art.push_back(Cauldron("cauldron", {0.3f, 0.3f, 0.3f, 1}, false));
    art.push_back(Cauldron("cauldron_purple", kPurple, true));
    art.push_back(Cauldron("cauldron_orange", kOrange, true));
    art.push_back(Shelf());
    art.push_back(Cashier());
    art.push_back(Potion("potion_purple", kPurple));
    art.push_back(Potion("potion_orange", kOrange));
    art.push_back(Buyer("buyer_0", {0.3f, 0.7f, 0.55f, 1}, {0.35f, 0.22f, 0.12f, 1}));
    art.push_back(Buyer("buyer_1", {0.9f, 0.38f, 0.42f, 1}, {0.95f, 0.8f, 0.35f, 1}));
    art.push_back(Buyer("buyer_2", {0.36f, 0.52f, 0.9f, 1}, {0.15f, 0.12f, 0.12f, 1}));
    art.push_back(Player("player_idle_0", 0, 0));
    art.push_back(Player("player_idle_1", 2, 0));
    art.push_back(Player("player_run_0", 3, -1));
    art.push_back(Player("player_run_1", 0, 0));
    art.push_back(Player("player_run_2", 3, 1));
    art.push_back(Player("player_run_3", 0, 0));
    art.push_back(Enemy("enemy_purple_0", kPurple, 0));
    art.push_back(Enemy("enemy_purple_1", kPurple, 1));
    art.push_back(Enemy("enemy_orange_0", kOrange, 0));
    art.push_back(Enemy("enemy_orange_1", kOrange, 1));
    art.push_back(Wand("wand", {0.95f, 0.35f, 0.6f, 1}, false));
    art.push_back(Wand("wand_ranged", {0.4f, 0.85f, 1.0f, 1}, true));
    art.push_back(Projectile());
    art.push_back(Essence("essence_purple", kPurple));
    art.push_back(Essence("essence_orange", kOrange));
    art.push_back(ShadowBlob());
    art.push_back(AreaSquare());
    art.push_back(Fence());
    art.push_back(Tree());
    art.push_back(Bush());
    art.push_back(Panel("ui_panel", {1.0f, 0.97f, 0.9f, 1}, {0.93f, 0.87f, 0.76f, 1}, {0.36f, 0.25f, 0.2f, 1}));
    art.push_back(Panel("ui_panel_dark", {0.3f, 0.26f, 0.36f, 1}, {0.2f, 0.17f, 0.25f, 1}, {0.08f, 0.06f, 0.1f, 1}));
    art.push_back(Button());
    art.push_back(Bar("ui_bar_bg", {}, true));
    art.push_back(Bar("ui_bar_fill", {1, 1, 1, 1}, false));
    art.push_back(Disc("ui_circle", false));
    art.push_back(Disc("ui_ring", true));
    art.push_back(Knob());
    art.push_back(Coin());
    art.push_back(Lock());
    art.push_back(Clock());
    art.push_back(ArrowUp());
    art.push_back(Close());
    art.push_back(Pointer());
    art.push_back(SoftParticle());
    art.push_back(Spark());
    art.push_back(White());
    return art;
}

}  // namespace engine::sdl
