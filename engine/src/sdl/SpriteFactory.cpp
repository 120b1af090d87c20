/*
 * Paints the game's sprites from geometric shapes on in-memory canvases and returns them as named
 * images. Each drawing function creates its own Canvas, lays shapes on it from back to front, and
 * passes it to Make, which takes the pixels and adds the name, scale and pivot; stretchable UI
 * pieces also go through Sliced. BuildGameArt calls these functions, some of them several times
 * with other colours or poses, and collects the results in one vector. The functions share only
 * constant colours and small shape helpers, so they may run in any order, while the order of fills
 * inside one function decides what covers what. Drawing coordinates are pixels with y growing
 * downwards, but pivots are fractions measured from the bottom edge.
 */
#include "engine/sdl/SpriteFactory.h"

#include <cmath>
#include <string>

#include "Painter.h"

namespace engine::sdl {
namespace {
using namespace paint;

// Also used as a plain fill for pupils, brows, mouths and clock marks, so a change here alters
// more than outlines.
const Color kInk{0.16f, 0.11f, 0.18f, 1};  // outline colour shared by the world art
// This purple and the orange below colour the tents, brews, potions, essences, slimes, arch
// banners, rug and logo, which keeps art of one kind matched. The brute's hide is a darker shade
// of the purple.
const Color kPurple{0.58f, 0.32f, 0.86f, 1};
const Color kOrange{0.98f, 0.58f, 0.18f, 1};
const Color kWood{0.62f, 0.40f, 0.22f, 1};
const Color kSkin{0.98f, 0.80f, 0.64f, 1};

// Reads the size and pixels at the moment of the call, so all painting must be finished before it.
// The defaults give a centred pivot and 100 pixels per unit: a 100x100 tile is one unit wide, the
// 240x220 tent 2.4 by 2.2 units.
SpriteImage Make(const std::string& name, const Canvas& c, Vector2 pivot = {0.5f, 0.5f}, float ppu = 100) {
    SpriteImage img;
    img.name = name;
    img.width = c.width();
    img.height = c.height();
    img.pixelsPerUnit = ppu;
    // Fractions of width and height, with y counted from the bottom. The tent's 0.1 on a 220-pixel
    // canvas is 22 pixels up, or y = 198 in drawing coordinates, right at its feet at y = 196.
    img.pivot = pivot;
    img.rgba = c.Pixels();
    return img;
}

// Works on its own copy of the image and sets the same border, in pixels, on all four sides. The
// border must be less than half of each side so that a middle remains to stretch: 32 on a 96-pixel
// panel leaves 32, and 15 on the 64x32 bar leaves 34 by 2. It should also contain the rounded
// corners, or they would be stretched too.
SpriteImage Sliced(SpriteImage img, float border) {
    img.borderLeft = img.borderRight = img.borderTop = img.borderBottom = border;
    return img;
}

// Call this before the object is painted, so that the object hides most of the ellipse. Under the
// tent it spans y 184 to 216 while the body ends at 196, so mainly the lower part stays visible.
// The last argument widens the soft edge.
void SoftShadow(Canvas& c, float cx, float cy, float rx, float ry) {
    c.Fill(Ellipse(cx, cy, rx, ry), Solid({0, 0, 0, 0.28f}), 6.0f);
}

// ---- ground ----

SpriteImage FloorTile(const std::string& name, Color base, int seed) {
    Canvas c(100, 100);
    // The dark square fills the tile and the lighter box above it covers only 3 to 97, so each
    // tile keeps a 3-pixel rim and two neighbours form a 6-pixel joint.
    c.Fill(RoundBox(50, 50, 50, 50, 0), Solid(Shade(base, 0.82f)));
    c.Fill(RoundBox(50, 50, 47, 47, 8), VGradient(Shade(base, 1.06f), Shade(base, 0.94f), 3, 97));
    for (int i = 0; i < 7; ++i) {  // worn speckles
        // With Hash between 0 and 1 the centre lies within 12 to 88 and the radius is at most 4,
        // so a speckle stays within 8 to 92 and clear of the joint. No wrapping is needed for that
        // reason. `seed` gives the two floor tiles different patterns.
        const float x = 12 + Hash(i, 1, seed) * 76, y = 12 + Hash(i, 2, seed) * 76;
        c.Fill(Circle(x, y, 1.5f + Hash(i, 3, seed) * 2.5f), Solid(Shade(base, 0.88f)));
    }
    // A faint light line near the top edge, which suggests light from above.
    c.Fill(Capsule(12, 10, 88, 10, 1.2f), Solid({1, 1, 1, 0.18f}));
    return Make(name, c);
}

SpriteImage GrassTile() {
    Canvas c(100, 100);
    const Color g{0.42f, 0.70f, 0.34f, 1};
    c.Fill(RoundBox(50, 50, 50, 50, 0), Solid(g));
    // The loop index, a channel number and a fixed seed are the only inputs to Hash here; no clock
    // or random generator takes part. Separate channels (5, 6, 7) keep the position and tone of a
    // blade from varying together.
    for (int i = 0; i < 26; ++i) {
        const float x = Hash(i, 5, 9) * 100, y = Hash(i, 6, 9) * 100;
        const Color blade = Hash(i, 7, 9) > 0.5f ? Shade(g, 0.82f) : Shade(g, 1.12f);
        // A stroke from the root that rises 6 pixels, since y grows downwards, and leans 2 to the
        // right.
        c.Fill(Capsule(x, y, x + 2, y - 6, 1.2f), Solid(blade));
    }
    return Make("grass_tile", c);
}

// Calls draw(dx, dy) at the nine offsets of a `period`-pixel tile, so that whatever crosses one edge
// comes back on the opposite one and the tile repeats without seams.
template <class F>
void Wrapped(float period, F&& draw) {
    // The nine offsets include (0, 0), so the caller must not draw the original as well. With a
    // period of 100, a circle at x = 95 with radius 10 spills 5 pixels over the right edge, and
    // its copy at x = -5 fills the first 5 columns on the left. Whatever `draw` uses besides the
    // offset must be the same in all nine calls, or the two halves would not match.
    for (int j = -1; j <= 1; ++j)
        for (int i = -1; i <= 1; ++i) draw(static_cast<float>(i) * period, static_cast<float>(j) * period);
}

// The box reaches 2 pixels past the canvas on each side, for example from -2 to 102, so that its
// own edge, where coverage falls off, lies outside and the border pixels are fully covered.
Sdf Full(const Canvas& c) {
    const float hw = static_cast<float>(c.width()) / 2, hh = static_cast<float>(c.height()) / 2;
    return RoundBox(hw, hh, hw + 2, hh + 2, 0);
}

// Four rows of four stones, with odd rows moved by half a stone. The number of rows has to stay
// even: row 3 is shifted and row 0 is not, so the pattern also alternates across the border
// between two tiles.
SpriteImage PathTile() {  // cobblestones in a running bond
    Canvas c(100, 100);
    const Color mortar{0.44f, 0.4f, 0.38f, 1}, stone{0.76f, 0.71f, 0.64f, 1};
    c.Fill(Full(c), Solid(mortar));
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) {
            // For column 3 in row 1 this gives 12.5 + 75 + 12.5 = 100 before the jitter of up to
            // 1.5 either way. That stone is centred on the right edge, and Wrapped supplies its
            // other half at x = 0.
            const float cx = 12.5f + 25.0f * static_cast<float>(col) + (row % 2 == 1 ? 12.5f : 0.0f) + (Hash(col, row, 31) - 0.5f) * 3;
            const float cy = 12.5f + 25.0f * static_cast<float>(row) + (Hash(col, row, 32) - 0.5f) * 3;
            // Half sizes of 10 to 11.5 across and 9.5 to 11 down in a 25-pixel pitch leave roughly
            // 2 to 6 pixels of mortar before the jitter.
            const float hw = 10 + Hash(col, row, 33) * 1.5f, hh = 9.5f + Hash(col, row, 34) * 1.5f;
            const Color tone = Shade(stone, 0.88f + Hash(col, row, 35) * 0.2f);
            // Position, size and tone are settled before the copies are made, so the two parts of
            // a stone cut by the tile edge fit together.
            Wrapped(100, [&](float dx, float dy) {
                const float x = cx + dx, y = cy + dy;
                c.Fill(RoundBox(x, y + 1, hw, hh, 6), Solid(Shade(tone, 0.7f)));  // lower edge in shade
                // The lit face ends at y + hh - 2 and the dark shape below it at y + hh + 1, so a
                // 3-pixel strip of shade shows at the bottom and almost none at the top.
                c.Fill(RoundBox(x, y - 0.6f, hw - 1, hh - 1.4f, 5.5f), VGradient(Shade(tone, 1.1f), tone, y - hh, y + hh));
                c.Fill(Capsule(x - hw + 5, y - hh + 3, x + hw - 6, y - hh + 3, 1.1f), Solid({1, 1, 1, 0.2f}));
            });
        }
    return Make("path_tile", c);
}

// Layers go from large and faint to small and bright: blotches, cracks, pebbles, then embers. Each
// layer is wrapped, so the tile repeats in both directions.
SpriteImage EmberTile() {  // scorched soil with glowing specks
    Canvas c(100, 100);
    const Color soil{0.3f, 0.15f, 0.11f, 1};
    c.Fill(Full(c), Solid(soil));
    for (int i = 0; i < 10; ++i) {
        const float x = Hash(i, 1, 61) * 100, y = Hash(i, 2, 61) * 100, r = 8 + Hash(i, 3, 61) * 10;
        // Even blotches darken and odd ones lighten the soil, at half opacity and with a wide soft
        // edge, so they tint the ground rather than cover it.
        const Color tone = Shade(soil, i % 2 == 0 ? 0.78f : 1.16f).WithAlpha(0.5f);
        Wrapped(100, [&](float dx, float dy) { c.Fill(Circle(x + dx, y + dy, r), Solid(tone), 12.0f); });
    }
    for (int i = 0; i < 5; ++i) {  // cracks
        const float x = Hash(i, 4, 61) * 100, y = Hash(i, 5, 61) * 100;
        // The crack's far end lies up to 12 pixels sideways and 8 up or down from its start. The
        // second, thinner stroke continues from there by a fixed (5, 4), which puts a bend in the
        // crack.
        const float ex = x + (Hash(i, 6, 61) - 0.5f) * 24, ey = y + (Hash(i, 7, 61) - 0.5f) * 16;
        Wrapped(100, [&](float dx, float dy) {
            c.Fill(Capsule(x + dx, y + dy, ex + dx, ey + dy, 0.8f), Solid(Shade(soil, 0.62f)));
            c.Fill(Capsule(ex + dx, ey + dy, ex + dx + 5, ey + dy + 4, 0.6f), Solid(Shade(soil, 0.62f)));
        });
    }
    for (int i = 0; i < 9; ++i) {  // pebbles
        const float x = Hash(i, 8, 61) * 100, y = Hash(i, 9, 61) * 100, r = 1.4f + Hash(i, 10, 61) * 1.4f;
        Wrapped(100, [&](float dx, float dy) { c.Fill(Circle(x + dx, y + dy, r), Solid(Shade(soil, 1.35f))); });
    }
    for (int j = 0; j < 3; ++j)  // one ember per cell of a 3x3 grid keeps them spread out
        for (int i = 0; i < 3; ++i) {
            // Cells with a low value get no ember, so the glow does not look like a regular grid.
            // Its own seed keeps this choice apart from position and size.
            if (Hash(i, j, 62) < 0.4f) continue;
            // The centre stays within 15 to 85 percent of its 33.3-pixel cell; for i = 2 that is
            // about 71.6 to 94.9. The halo has a radius of up to 6.2 and can still cross the
            // tile's edge, hence the wrapping.
            const float x = (static_cast<float>(i) + 0.15f + Hash(i, j, 63) * 0.7f) * 33.3f;
            const float y = (static_cast<float>(j) + 0.15f + Hash(i, j, 64) * 0.7f) * 33.3f;
            const float r = 1.2f + Hash(i, j, 65) * 1.0f;
            Wrapped(100, [&](float dx, float dy) {
                // Halo, body and core are painted in that order, since each smaller circle covers
                // the middle of the one before.
                c.Fill(Circle(x + dx, y + dy, r + 4), Solid({1.0f, 0.42f, 0.1f, 0.3f}), 8.0f);
                c.Fill(Circle(x + dx, y + dy, r), Solid({1.0f, 0.72f, 0.3f, 1}));
                c.Fill(Circle(x + dx, y + dy, r * 0.5f), Solid({1.0f, 0.95f, 0.7f, 1}));
            });
        }
    return Make("ember_tile", c);
}

// Soft blotches, then 75 grass blades on a 5x5 grid, then three flowers on top so that no blade
// crosses a petal.
SpriteImage MeadowTile() {  // lush grass, a few flowers
    Canvas c(100, 100);
    const Color g{0.38f, 0.68f, 0.3f, 1};
    c.Fill(Full(c), Solid(g));
    for (int i = 0; i < 8; ++i) {
        const float x = Hash(i, 1, 71) * 100, y = Hash(i, 2, 71) * 100, r = 10 + Hash(i, 3, 71) * 10;
        const Color tone = Shade(g, i % 2 == 0 ? 0.86f : 1.1f).WithAlpha(0.5f);
        Wrapped(100, [&](float dx, float dy) { c.Fill(Circle(x + dx, y + dy, r), Solid(tone), 14.0f); });
    }
    for (int j = 0; j < 5; ++j)
        for (int i = 0; i < 5; ++i)
            for (int k = 0; k < 3; ++k) {
                // Gives each blade its own number from 0 to 74, so no two share their Hash values:
                // j = 1, i = 2, k = 1 yields (5 + 2) * 3 + 1 = 22.
                const int n = (j * 5 + i) * 3 + k;
                // Three blades fall at random places inside each 20-pixel cell. This spreads them
                // more evenly than 75 free positions would, without visible rows.
                const float x = (static_cast<float>(i) + Hash(n, 4, 71)) * 20, y = (static_cast<float>(j) + Hash(n, 5, 71)) * 20;
                // The tip leans up to 2.5 pixels to either side and stands 5 to 9 pixels above the
                // root.
                const float lean = (Hash(n, 6, 71) - 0.5f) * 5, h = 5 + Hash(n, 7, 71) * 4;
                const Color blade = Hash(n, 8, 71) > 0.45f ? Shade(g, 0.76f) : Shade(g, 1.18f);
                Wrapped(100, [&](float dx, float dy) { c.Fill(Capsule(x + dx, y + dy, x + dx + lean, y + dy - h, 1.1f), Solid(blade)); });
            }
    const Color petals[3] = {{1, 1, 1, 1}, {1.0f, 0.86f, 0.3f, 1}, {1.0f, 0.6f, 0.75f, 1}};
    const Vector2 spots[3] = {{22, 30}, {68, 16}, {54, 74}};
    // The index picks both a spot and a petal colour, so the two tables must keep the same length
    // as the loop count.
    for (int f = 0; f < 3; ++f) {
        const float x = spots[f].x + (Hash(f, 9, 71) - 0.5f) * 8, y = spots[f].y + (Hash(f, 10, 71) - 0.5f) * 8;
        Wrapped(100, [&](float dx, float dy) {
            const float fx = x + dx, fy = y + dy;
            // The dark copy of all five petals, 0.8 pixels lower, needs its own loop. In a shared
            // loop the shade of a later petal would be painted over a petal that is already
            // coloured.
            for (int p = 0; p < 5; ++p) {
                const float a = static_cast<float>(p) * Mathf::PI * 0.4f;
                c.Fill(Circle(fx + 3.2f * std::cos(a), fy + 3.2f * std::sin(a) + 0.8f, 2.6f), Solid(Shade(g, 0.6f)));
            }
            for (int p = 0; p < 5; ++p) {
                // Steps of 0.4 pi are 72 degrees, so five petals close the circle.
                const float a = static_cast<float>(p) * Mathf::PI * 0.4f;
                c.Fill(Circle(fx + 3.2f * std::cos(a), fy + 3.2f * std::sin(a), 2.6f), Solid(petals[f]));
            }
            c.Fill(Circle(fx, fy, 1.7f), Solid({0.98f, 0.62f, 0.2f, 1}));
        });
    }
    return Make("meadow_tile", c);
}

SpriteImage ShopFloorTile() {  // warm wooden planks, joints staggered from row to row
    Canvas c(100, 100);
    const Color wood{0.8f, 0.56f, 0.34f, 1}, seam{0.5f, 0.3f, 0.18f, 1};
    // One joint per row, so each board is 100 pixels long and runs on into the next tile. Rows 3
    // and 0 also meet where tiles stack, so their joints, 38 and 20, are kept apart as well.
    const float joints[4] = {20, 62, 94, 38};
    for (int row = 0; row < 4; ++row) {
        const float y0 = 25.0f * static_cast<float>(row);
        const Color tone = Shade(wood, 0.93f + Hash(row, 0, 41) * 0.1f);
        // The row spans x -2 to 102, which keeps its side edges off the canvas. Four rows of
        // exactly 25 pixels fill the height.
        c.Fill(RoundBox(50, y0 + 12.5f, 52, 12.5f, 0), VGradient(Shade(tone, 1.04f), Shade(tone, 0.95f), y0, y0 + 25));
        for (int k = 0; k < 4; ++k) {  // grain
            const float gy = y0 + 5 + Hash(row, k, 42) * 16, gx = Hash(row, k, 43) * 100, len = 22 + Hash(row, k, 44) * 30;
            // Only the sideways offset is used: the grain stays inside its own row and needs to
            // continue only across the left and right edges.
            Wrapped(100, [&](float dx, float) {
                c.Fill(Capsule(gx + dx, gy, gx + dx + len, gy + (Hash(row, k, 45) - 0.5f) * 2, 0.7f), Solid(Shade(tone, 0.84f).WithAlpha(0.6f)));
            });
        }
        c.Fill(RoundBox(50, y0 + 1, 52, 1.1f, 0), Solid(seam));
        c.Fill(RoundBox(50, y0 + 3, 52, 0.6f, 0), Solid({1, 1, 1, 0.16f}));
        const float xj = joints[row];
        Wrapped(100, [&](float dx, float) {
            c.Fill(RoundBox(xj + dx, y0 + 12.5f, 0.9f, 12.5f, 0), Solid(seam));
            // Two nails on each side of the joint, 4.5 pixels away, hold the ends of the two
            // boards that meet there. They are drawn inside the wrapped call so that they follow
            // their joint.
            for (float side : {-4.5f, 4.5f})
                for (float ny : {7.0f, 18.0f}) c.Fill(Circle(xj + dx + side, y0 + ny, 1.2f), Solid(Shade(seam, 1.2f)));
        });
    }
    return Make("shop_floor_tile", c);
}

SpriteImage StreetTile() {  // grey flagstones, rows offset
    Canvas c(100, 100);
    const Color gap{0.3f, 0.3f, 0.33f, 1}, flag{0.64f, 0.64f, 0.67f, 1};
    c.Fill(Full(c), Solid(gap));
    // Each slab is left, right, top, bottom. The last one runs from 80 to 130, past the tile's
    // edge; its wrapped copy covers -20 to 30 and meets the slab that starts at 30.
    const float slabs[4][4] = {{0, 60, 0, 50}, {60, 100, 0, 50}, {30, 80, 50, 100}, {80, 130, 50, 100}};
    for (int i = 0; i < 4; ++i) {
        const float* b = slabs[i];
        // Taking 1.5 pixels off each side leaves 3-pixel gaps: the first slab covers 1.5 to 58.5
        // and its neighbour starts at 61.5. The half height 23.5 is 25 less the same 1.5.
        const float cx = (b[0] + b[1]) / 2, cy = (b[2] + b[3]) / 2, hw = (b[1] - b[0]) / 2 - 1.5f, hh = 23.5f;
        const Color tone = Shade(flag, 0.9f + Hash(i, 0, 51) * 0.18f);
        Wrapped(100, [&](float dx, float dy) {
            const float x = cx + dx, y = cy + dy;
            c.Fill(RoundBox(x, y + 0.8f, hw, hh, 3), Solid(Shade(tone, 0.74f)));
            c.Fill(RoundBox(x, y - 0.4f, hw - 0.6f, hh - 1, 3), VGradient(Shade(tone, 1.08f), Shade(tone, 0.96f), y - hh, y + hh));
            // Specks are placed relative to the slab with a margin of 4 pixels, so they move along
            // with each wrapped copy and stay off the gaps.
            for (int k = 0; k < 5; ++k)
                c.Fill(Circle(x - hw + 4 + Hash(i, k, 52) * (2 * hw - 8), y - hh + 4 + Hash(i, k, 53) * (2 * hh - 8),
                              0.8f + Hash(i, k, 54) * 0.9f),
                       Solid(Shade(tone, 0.84f)));
            if (i == 0) {  // one cracked slab
                c.Fill(Capsule(x - 14, y - 10, x - 6, y - 2, 0.7f), Solid(Shade(tone, 0.6f)));
                c.Fill(Capsule(x - 6, y - 2, x - 8, y + 9, 0.7f), Solid(Shade(tone, 0.6f)));
            }
        });
    }
    return Make("street_tile", c);
}

// ---- buildings ----

SpriteImage Tent(const std::string& name, Color kind) {
    Canvas c(240, 220);
    // The ellipse is wider than the canvas body by 10 pixels on each side, so the shadow shows at
    // both ends as well as below.
    SoftShadow(c, 120, 200, 110, 16);
    // Canvas body with stripes in the kind's colour.
    auto body = Polygon({{20, 196}, {120, 28}, {220, 196}});
    // The same polygon, grown by 5 pixels and painted first, leaves an ink outline of that width
    // once the body covers its middle.
    c.Fill(Grow(body, 5), Solid(kInk));
    c.Fill(body, [kind](float x, float y) {
        // Stripes are 26 pixels wide and counted from the centre line. x = 120 gives 100, an even
        // number, so the kind's colour; x = 146 gives 101 and x = 119 gives 99, both cream.
        const bool stripe = static_cast<int>(std::floor((x - 120) / 26.0f + 100)) % 2 == 0;
        const Color base = stripe ? kind : Color{0.97f, 0.94f, 0.88f, 1};
        // Darkens the cloth towards the ground: the factor is 1.04 at y = 30 and about 0.86 at the
        // foot, y = 196.
        return Shade(base, 1.04f - (y - 30) / 170.0f * 0.18f);
    });
    // Dark entrance and its flaps.
    auto door = Polygon({{92, 196}, {120, 112}, {148, 196}});
    // The entrance shares the body's base line at y = 196 and is painted over the stripes, with a
    // thinner outline of 3 pixels.
    c.Fill(Grow(door, 3), Solid(kInk));
    c.Fill(door, VGradient({0.18f, 0.12f, 0.2f, 1}, {0.08f, 0.05f, 0.1f, 1}, 112, 196));
    // Pole tip and pennant.
    c.FillOutlined(Capsule(120, 30, 120, 8, 3), Solid(kWood), kInk, 2);
    c.FillOutlined(Polygon({{122, 8}, {146, 14}, {122, 21}}), Solid(Shade(kind, 1.1f)), kInk, 2);
    c.Fill(Capsule(40, 186, 200, 186, 2.5f), Solid({0, 0, 0, 0.18f}));
    return Make(name, c, {0.5f, 0.1f});
}

// The pot `top` pixels below the canvas' top edge, so taller frames keep the pot where it was.
void DrawCauldron(Canvas& c, float top, Color liquid, bool filled) {
    // Each y below must include this offset. A part without it would stay behind when
    // BrewingCauldron moves the pot 56 pixels down.
    const float o = top;
    SoftShadow(c, 70, 118 + o, 56, 10);
    c.FillOutlined(Capsule(34, 106 + o, 28, 120 + o, 5), Solid({0.2f, 0.2f, 0.24f, 1}), kInk, 2);  // legs
    c.FillOutlined(Capsule(106, 106 + o, 112, 120 + o, 5), Solid({0.2f, 0.2f, 0.24f, 1}), kInk, 2);
    // The box trims the ellipse above y = 30, where it is about 34 pixels wide; the rim, painted
    // later over y 24 to 52, hides the cut.
    auto pot = Intersect(Ellipse(70, 74 + o, 58, 46), RoundBox(70, 80 + o, 70, 50, 0));
    c.FillOutlined(pot, Radial({0.38f, 0.38f, 0.44f, 1}, {0.1f, 0.1f, 0.13f, 1}, 50, 62 + o, 70), kInk, 4);
    c.Fill(Capsule(38, 78 + o, 46, 98 + o, 4), Solid({1, 1, 1, 0.16f}));  // sheen
    c.FillOutlined(Ellipse(70, 38 + o, 60, 14), Solid({0.3f, 0.3f, 0.36f, 1}), kInk, 4);  // rim
    if (filled) {
        // The liquid's ellipse is 10 pixels narrower and 5 flatter than the rim on each side, so a
        // ring of rim stays visible around it. The empty pot uses the same ellipse in near black,
        // and `liquid` has no effect there.
        c.Fill(Ellipse(70, 39 + o, 50, 9), Radial(Shade(liquid, 1.35f), Shade(liquid, 0.85f), 62, 36 + o, 50));
        c.Fill(Circle(56, 34 + o, 5), Solid(Shade(liquid, 1.5f)));
        c.Fill(Circle(84, 38 + o, 3.5f), Solid(Shade(liquid, 1.5f)));
        c.Fill(Circle(72, 24 + o, 4), Solid(Shade(liquid, 1.3f).WithAlpha(0.8f)));
    } else {
        c.Fill(Ellipse(70, 39 + o, 50, 9), Solid({0.06f, 0.06f, 0.08f, 1}));
    }
}

SpriteImage Cauldron(const std::string& name, Color liquid, bool filled) {
    Canvas c(140, 130);
    DrawCauldron(c, 0, liquid, filled);
    // 0.12 of 130 is 15.6 pixels above the bottom edge. BrewingCauldron repeats this distance, so
    // change the two together.
    return Make(name, c, {0.5f, 0.12f});
}

// One of three looping frames: bubbles climb out of the brew and fade, steam drifts above them.
SpriteImage BrewingCauldron(const std::string& name, Color liquid, int frame) {
    // Headroom for bubbles and steam above the pot, which makes the canvas 186 pixels tall.
    constexpr float kExtra = 56;
    Canvas c(140, static_cast<int>(130 + kExtra));
    // Frames 0, 1 and 2 give phases 0, 1/3 and 2/3. The fmod calls below wrap each particle's life
    // t, so a fourth frame would equal the first and the loop closes.
    const float phase = static_cast<float>(frame) / 3.0f;
    for (int i = 0; i < 3; ++i) {  // steam, behind the rim
        const float t = std::fmod(phase + static_cast<float>(i) / 3.0f, 1.0f);
        const float x = 50 + 20 * static_cast<float>(i) + 6 * std::sin((t + static_cast<float>(i)) * 6.28f);
        // A puff climbs from y = 80 to y = 10 during its life while its radius doubles from 9 to
        // 18.
        const float y = kExtra + 24 - t * 70;
        // The opacity is zero at both ends of the life and highest in the middle, so the jump from
        // the top back to the pot is not seen.
        const float fade = std::sin(t * Mathf::PI);
        c.Fill(Circle(x, y, 9 + t * 9), Solid({1, 1, 1, 0.32f * fade}), 10.0f);
    }
    DrawCauldron(c, kExtra, liquid, true);
    // 38 is the height of the rim's centre in DrawCauldron; the bubbles and pops float at the
    // wrong height if only one of the two changes.
    const float surface = kExtra + 38;
    for (int i = 0; i < 4; ++i) {  // rising bubbles
        // The odd bubbles start a sixth of a cycle later, so that the four do not rise in step.
        // Bubble 1 goes through t = 0.417, 0.75 and 0.083 over the three frames.
        const float t = std::fmod(phase + static_cast<float>(i) * 0.25f + (i % 2 == 0 ? 0.0f : 1.0f / 6.0f), 1.0f);
        const float x = 44 + 18 * static_cast<float>(i) + 4 * std::sin(t * 9 + static_cast<float>(i));
        // From y = 90, just above the surface, up to y = 44, while the radius on the next line
        // shrinks from 5.5 to 3.
        const float y = surface - 4 - t * 46;
        const float r = 5.5f - t * 2.5f;
        // Opaque until t = 0.8, then a straight fade to nothing: t = 0.9 gives 0.5. Ink, body and
        // glint all use this value, so the bubble vanishes as a whole.
        const float a = t < 0.8f ? 1.0f : (1 - t) / 0.2f;
        c.Fill(Circle(x, y, r + 2), Solid(kInk.WithAlpha(a)));
        c.Fill(Circle(x, y, r), Radial(Shade(liquid, 1.6f).WithAlpha(a), Shade(liquid, 1.1f).WithAlpha(a), x - 2, y - 2, r * 1.6f));
        c.Fill(Circle(x - r * 0.35f, y - r * 0.35f, r * 0.3f), Solid({1, 1, 1, 0.8f * a}));
    }
    for (int i = 0; i < 3; ++i) {  // bubbles popping on the surface
        const float t = std::fmod(phase + static_cast<float>(i) / 3.0f, 1.0f);
        const float x = 46 + 24 * static_cast<float>(i), y = surface - 1 + static_cast<float>(i % 2) * 3;
        // A ring 1.5 pixels thick that grows from radius 3 to 7 as it fades. At t = 0.5 it lies
        // between 3.5 and 5, at half opacity.
        c.Fill(Subtract(Circle(x, y, 3 + t * 4), Circle(x, y, 1.5f + t * 4)), Solid(Shade(liquid, 1.6f).WithAlpha(1 - t)));
    }
    // Rescales the pot's pivot to the taller canvas: 15.6 of 186 pixels is about 0.084, the same
    // distance from the bottom as in Cauldron. Switching between still and brewing sprites
    // therefore does not move the pot.
    return Make(name, c, {0.5f, 0.12f * 130 / (130 + kExtra)});
}

// Built from the back forwards: frame, dark recess, then two boards that run across the recess and
// onto the frame's sides, which makes them appear to stand in front.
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
    // The board is 2 pixels wider than the counter on each side. It comes before the register and
    // coins, which overlap it and so seem to stand on it.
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
    // Belly and neck are joined into one shape first, so the outline runs round both and no ink
    // line crosses where they meet.
    auto flask = Union(Circle(32, 54, 24), RoundBox(32, 22, 9, 14, 3));
    c.FillOutlined(flask, Solid({0.86f, 0.94f, 1.0f, 0.95f}), kInk, 3);
    // The box starts at y = 46 and cuts the top off the circle, giving a level surface. The radius
    // of 20 inside a belly of 24 leaves 4 pixels of glass around the liquid.
    auto fill = Intersect(Circle(32, 54, 20), RoundBox(32, 62, 24, 16, 0));
    c.Fill(fill, Radial(Shade(liquid, 1.3f), Shade(liquid, 0.75f), 26, 52, 26));
    // The surface ellipse has to fit the liquid's width at its height. At y = 47 the circle is
    // sqrt(20 * 20 - 7 * 7), about 18.7, wide on each side, and the ellipse uses 19.
    c.Fill(Ellipse(32, 47, 19, 3.5f), Solid(Shade(liquid, 1.45f)));
    c.FillOutlined(RoundBox(32, 9, 11, 6, 2), Solid({0.72f, 0.5f, 0.3f, 1}), kInk, 2.5f);  // cork
    c.Fill(Capsule(20, 46, 18, 58, 3), Solid({1, 1, 1, 0.55f}));
    return Make(name, c);
}

SpriteImage Essence(const std::string& name, Color kind) {
    Canvas c(56, 56);
    // The gradient reaches zero opacity at radius 26, the same as the circle's radius, so the glow
    // ends without a visible rim.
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
    // A round orb for ranged wands and a diamond for the others: the two differ in outline and not
    // only in colour.
    if (ranged)
        c.FillOutlined(Circle(20, 20, 11), Radial(Shade(gem, 1.6f), Shade(gem, 0.8f), 16, 16, 14), kInk, 2.5f);
    else
        c.FillOutlined(Polygon({{20, 4}, {31, 20}, {20, 36}, {9, 20}}), Radial(Shade(gem, 1.6f), Shade(gem, 0.8f), 16, 14, 20), kInk, 2.5f);
    c.Fill(Circle(16, 15, 2.5f), Solid({1, 1, 1, 0.9f}));
    // The pivot is 12.4 pixels above the bottom, inside the lower end of the handle, so a rotation
    // about it swings the wand from the grip.
    return Make(name, c, {0.5f, 0.1f});
}

SpriteImage Projectile() {
    Canvas c(40, 40);
    const Color g{0.7f, 0.95f, 1.0f, 1};
    // Like the essence glow, this fades to nothing exactly at the circle's edge; the bright core
    // then covers its middle.
    c.Fill(Circle(20, 20, 19), Radial(g.WithAlpha(0.7f), g.WithAlpha(0), 20, 20, 19), 8.0f);
    c.Fill(Circle(20, 20, 8), Radial({1, 1, 1, 1}, g, 18, 18, 10));
    return Make("projectile", c);
}

// ---- characters ----

// `step` -1 or 1 lifts one foot and spreads the legs for the walk frames; 0 stands.
SpriteImage Buyer(const std::string& name, Color shirt, Color hair, float step = 0) {
    // The canvas size and pivot are the same for each pose, so changing frames does not shift the
    // figure on the ground.
    Canvas c(84, 116);
    SoftShadow(c, 42, 108, 26, 6);
    // A step of 1 or -1 gives a lift of 3 and moves the body up by 2; at 0 both are zero and the
    // figure stands.
    const float lift = 3 * std::fabs(step), y = -std::fabs(step) * 2;  // body rises mid-stride
    // The lifted foot swings out by 7 pixels and the other by 3. With step = 1 the left foot lands
    // at (25, 101) and the right at (55, 104); step = -1 is the mirror image.
    const float leftOut = step > 0 ? 7.0f : 3 * std::fabs(step), rightOut = step < 0 ? 7.0f : 3 * std::fabs(step);
    const Color trousers{0.25f, 0.25f, 0.35f, 1};
    // The hip end of each leg moves with the body while the foot follows its own lift. The torso,
    // painted next, hides the joint.
    c.FillOutlined(Capsule(32, 92 + y, 32 - leftOut, 104 - (step > 0 ? lift : 0), 6), Solid(trousers), kInk, 2.5f);  // legs
    c.FillOutlined(Capsule(52, 92 + y, 52 + rightOut, 104 - (step < 0 ? lift : 0), 6), Solid(trousers), kInk, 2.5f);
    c.FillOutlined(RoundBox(42, 76 + y, 22, 22, 10), VGradient(Shade(shirt, 1.1f), Shade(shirt, 0.8f), 54 + y, 98 + y), kInk, 3);
    c.FillOutlined(Circle(42, 36 + y, 22), Radial(Shade(kSkin, 1.05f), Shade(kSkin, 0.88f), 36, 30 + y, 26), kInk, 3);
    // The hair is a circle cut off at y = 30, so it covers the crown of the head and ends above
    // the eyes at y = 39.
    c.Fill(Intersect(Circle(42, 33 + y, 21), RoundBox(42, 18 + y, 24, 12, 0)), Solid(hair));
    c.Fill(Circle(35, 39 + y, 2.6f), Solid(kInk));
    c.Fill(Circle(50, 39 + y, 2.6f), Solid(kInk));
    c.Fill(Circle(30, 46 + y, 3.5f), Solid({1, 0.5f, 0.5f, 0.35f}));
    c.Fill(Circle(55, 46 + y, 3.5f), Solid({1, 0.5f, 0.5f, 0.35f}));
    return Make(name, c, {0.5f, 0.08f});
}

// The wizard: `bob` lifts the body, `step` swings the feet (-1..1).
SpriteImage Player(const std::string& name, float bob, float step) {
    Canvas c(100, 136);
    const Color robe{0.28f, 0.42f, 0.86f, 1};
    SoftShadow(c, 50, 128, 28, 6);
    // The shoes cross over as `step` changes: 1 puts them at x 44 and 56, -1 at 32 and 68. They
    // and the shadow do not use the body's offset, so a bob lifts the robe while the feet stay on
    // the ground.
    c.FillOutlined(Ellipse(38 + step * 6, 122, 9, 6), Solid({0.3f, 0.2f, 0.15f, 1}), kInk, 2.5f);
    c.FillOutlined(Ellipse(62 - step * 6, 122, 9, 6), Solid({0.3f, 0.2f, 0.15f, 1}), kInk, 2.5f);
    const float y = -bob;
    c.FillOutlined(Polygon({{24, 120 + y}, {36, 68 + y}, {64, 68 + y}, {76, 120 + y}}),
                   VGradient(Shade(robe, 1.1f), Shade(robe, 0.75f), 68 + y, 120 + y), kInk, 3);
    c.Fill(Capsule(50, 74 + y, 50, 116 + y, 2), Solid({1, 0.85f, 0.3f, 0.8f}));  // robe trim
    c.FillOutlined(Circle(50, 58 + y, 19), Radial(Shade(kSkin, 1.05f), Shade(kSkin, 0.88f), 44, 52, 24), kInk, 3);
    c.Fill(Circle(43, 60 + y, 2.6f), Solid(kInk));
    c.Fill(Circle(57, 60 + y, 2.6f), Solid(kInk));
    // The hat is painted after the head and covers it above y = 46; the brim then hides the hat's
    // lower edge.
    c.FillOutlined(Polygon({{22, 46 + y}, {56, 4 + y}, {78, 46 + y}}), VGradient(Shade(robe, 1.2f), Shade(robe, 0.8f), 4 + y, 46 + y), kInk, 3);
    c.FillOutlined(RoundBox(50, 46 + y, 32, 5, 3), Solid(Shade(robe, 0.7f)), kInk, 2.5f);  // hat brim
    c.Fill(Circle(52, 24 + y, 3), Solid({1, 0.9f, 0.4f, 1}));
    return Make(name, c, {0.5f, 0.06f});
}

SpriteImage Enemy(const std::string& name, Color kind, float squash) {
    Canvas c(104, 92);
    SoftShadow(c, 52, 84, 40, 7);
    // Squash widens the body as it flattens it: 0 gives 40 by 32, and 1 gives 44.8 by about 27.5.
    const float rx = 40 * (1 + squash * 0.12f), ry = 32 * (1 - squash * 0.14f);
    // Lowers the centre by nearly the height that is lost. The underside is at 50 + 32 = 82 at
    // rest and 54 + 27.5 = 81.5 when squashed, so the slime stays on the ground.
    const float cy = 50 + squash * 4;
    // The box widens the lower half, which turns the plain ellipse into a drop that sits flat.
    auto body = Union(Ellipse(52, cy, rx, ry), RoundBox(52, cy + ry * 0.45f, rx, ry * 0.5f, ry * 0.45f));
    c.FillOutlined(body, Radial(Shade(kind, 1.35f), Shade(kind, 0.7f), 40, cy - 14, rx * 1.6f), kInk, 3.5f);
    c.Fill(Ellipse(36, cy - 14, 9, 5), Solid({1, 1, 1, 0.5f}));
    // Eyes and brows are placed relative to `cy`, so they sink with the body when it is squashed.
    for (float ex : {40.0f, 64.0f}) {
        c.Fill(Circle(ex, cy - 2, 7.5f), Solid({1, 1, 1, 1}));
        c.Fill(Circle(ex + 1.5f, cy, 4), Solid(kInk));
    }
    c.Fill(Polygon({{30, cy - 14}, {46, cy - 8}, {44, cy - 5}}), Solid(kInk));  // angry brows
    c.Fill(Polygon({{74, cy - 14}, {58, cy - 8}, {60, cy - 5}}), Solid(kInk));
    return Make(name, c, {0.5f, 0.1f});
}

// A small fire imp: horns, a flame tuft and legs, so it never reads as a slime.
SpriteImage Imp(const std::string& name, float step) {
    Canvas c(80, 100);
    const Color skin{0.96f, 0.44f, 0.16f, 1}, dark{0.7f, 0.22f, 0.1f, 1}, bone{0.98f, 0.92f, 0.78f, 1};
    SoftShadow(c, 40, 94, 22, 5);
    // The body rises 2 pixels in both walk poses. The feet do not use this value, or the whole imp
    // would hop.
    const float y = -std::fabs(step) * 2;
    // Both feet shift 4 pixels to the same side and one of them lifts by 3. With step = 1 they are
    // at (27, 87) and (45, 90), with -1 at (35, 90) and (53, 87).
    c.FillOutlined(Capsule(33, 76 + y, 31 - step * 4, 90 - (step > 0 ? 3.0f : 0.0f), 4.5f), Solid(dark), kInk, 2.5f);  // legs
    c.FillOutlined(Capsule(47, 76 + y, 49 - step * 4, 90 - (step < 0 ? 3.0f : 0.0f), 4.5f), Solid(dark), kInk, 2.5f);
    // Tail with an arrow tip, behind the body.
    c.FillOutlined(Union(Capsule(52, 74 + y, 66, 70 + y, 2.5f), Capsule(66, 70 + y, 70, 58 + y, 2.5f)), Solid(dark), kInk, 1.5f);
    c.FillOutlined(Polygon({{70, 50 + y}, {76, 62 + y}, {64, 60 + y}}), Solid(dark), kInk, 2);
    c.FillOutlined(Ellipse(40, 70 + y, 15, 14), Radial(Shade(skin, 1.2f), Shade(skin, 0.75f), 36, 64 + y, 22), kInk, 3);
    c.Fill(Ellipse(40, 73 + y, 8, 7), Solid({1.0f, 0.78f, 0.4f, 0.8f}));  // belly
    // As side * side is 1, each hand ends at 40 + 20 * side - 2 * step: for step = 1 at x 18 and
    // 58. Both arms thus sway the same way, as the feet do.
    for (float side : {-1.0f, 1.0f})  // arms
        c.FillOutlined(Capsule(40 + side * 13, 64 + y, 40 + side * (20 - step * side * 2), 74 + y, 3.5f), Solid(skin), kInk, 2);
    // Flame tuft and horns behind the head, which covers their roots.
    auto flame = Union(Circle(40, 30 + y, 10), Polygon({{30, 30 + y}, {30, 16 + y}, {35, 21 + y}, {40, 0 + y}, {45, 19 + y},
                                                         {51, 12 + y}, {50, 30 + y}}));
    // The wide glow goes under the flame, so it brightens only the area around it.
    c.Fill(Circle(40, 20 + y, 16), Solid({1.0f, 0.7f, 0.2f, 0.35f}), 10.0f);  // glow
    c.FillOutlined(flame, VGradient({1.0f, 0.96f, 0.5f, 1}, {1.0f, 0.42f, 0.1f, 1}, 4 + y, 38 + y), kInk, 2.5f);
    c.Fill(Union(Circle(40, 30 + y, 5), Polygon({{36, 30 + y}, {40, 14 + y}, {44, 30 + y}})), Solid({1, 1, 0.85f, 0.95f}));
    // The horns are one outline mirrored about x = 40 through the sign of `side`.
    for (float side : {-1.0f, 1.0f}) {
        auto horn = Polygon({{40 + side * 16, 42 + y}, {40 + side * 23, 34 + y}, {40 + side * 26, 20 + y},
                             {40 + side * 19, 27 + y}, {40 + side * 8, 33 + y}});
        c.FillOutlined(horn, VGradient(bone, Shade(bone, 0.72f), 20 + y, 42 + y), kInk, 2.5f);
    }
    c.FillOutlined(Circle(40, 46 + y, 17), Radial(Shade(skin, 1.25f), Shade(skin, 0.8f), 34, 40 + y, 24), kInk, 3);
    for (float ex : {33.0f, 47.0f}) {
        c.Fill(Ellipse(ex, 46 + y, 4.5f, 5.5f), Solid({1.0f, 0.96f, 0.6f, 1}));
        c.Fill(Ellipse(ex + 0.5f, 47 + y, 1.6f, 3.5f), Solid(kInk));
    }
    c.Fill(Polygon({{27, 39 + y}, {38, 42 + y}, {37, 44.5f + y}}), Solid(kInk));  // brows
    c.Fill(Polygon({{53, 39 + y}, {42, 42 + y}, {43, 44.5f + y}}), Solid(kInk));
    // The band from y = 54.5 to 59.5 keeps only the bottom of the circle, which leaves a flat
    // upper lip and a curved lower one. The tooth then hangs from that upper edge.
    c.Fill(Intersect(Circle(40, 50 + y, 8), RoundBox(40, 57 + y, 9, 2.5f, 0)), Solid(kInk));  // grin
    c.Fill(Polygon({{36, 55 + y}, {38.5f, 55 + y}, {37.2f, 58 + y}}), Solid({1, 1, 1, 1}));
    return Make(name, c, {0.5f, 0.08f});
}

// A hulking crystal beast about half again the slime's size, shards along its back.
SpriteImage Brute(const std::string& name, float step) {
    Canvas c(156, 140);
    // Taken from the shared purple, so it follows any change there.
    const Color hide = Shade(kPurple, 0.78f), crystal{0.8f, 0.66f, 1.0f, 1};
    SoftShadow(c, 78, 130, 62, 10);
    const float y = -std::fabs(step) * 3;
    for (float side : {-1.0f, 1.0f}) {  // stubby legs
        // Only the foot on the side that matches the sign of `step` lifts: the right one for 1,
        // the left one for -1. The legs stand 36 pixels from the centre in the first pose and 28
        // in the second.
        const float lift = step * side > 0 ? 4.0f : 0.0f;
        c.FillOutlined(RoundBox(78 + side * 32 + step * side * 4, 118 - lift, 15, 12, 7), Solid(Shade(hide, 0.7f)), kInk, 3);
    }
    // Shards along the back: drawn first so the body's outline covers their roots.
    const float shards[5][3] = {{28, 68, 22}, {50, 46, 32}, {78, 36, 40}, {106, 46, 32}, {128, 68, 22}};
    // Each row is the shard's x, its base and its height. The height also sets the width, so
    // taller shards are thicker.
    for (const auto& sh : shards) {
        const float x = sh[0], base = sh[1] + y, h = sh[2];
        // The shards fan out from the centre: the one at x = 28 leans 12.5 pixels to the left and
        // is 12.4 wide on each side, while the middle one at x = 78 stands upright at 16.
        const float lean = (x - 78) * 0.25f, w = 8 + h * 0.2f;
        const Vector2 tip{x + lean, base - h};
        auto shard = Polygon({{x - w, base + 18}, {x - w + lean * 0.5f, base - h * 0.5f}, tip,
                              {x + w + lean * 0.5f, base - h * 0.5f}, {x + w, base + 18}});
        c.FillOutlined(shard, Solid(Shade(crystal, 0.85f)), kInk, 3);
        // Lit left facet and a glint.
        c.Fill(Polygon({{x - w + 3, base + 18}, {x - w + 3 + lean * 0.5f, base - h * 0.5f}, {tip.x, tip.y + 5},
                        {x + lean * 0.3f, base + 18}}),
               VGradient(Shade(crystal, 1.35f), crystal, base - h, base + 18));
        c.Fill(Capsule(x - w * 0.4f + lean * 0.5f, base - h * 0.35f, x - w * 0.3f + lean * 0.3f, base, 1.5f), Solid({1, 1, 1, 0.7f}));
    }
    // A wide belly and a narrower, higher shoulder ellipse are merged, so one outline surrounds
    // both.
    auto body = Union(Ellipse(78, 84 + y, 62, 38), Ellipse(78, 70 + y, 48, 34));
    c.FillOutlined(body, Radial(Shade(hide, 1.35f), Shade(hide, 0.72f), 64, 58 + y, 90), kInk, 4);
    c.Fill(Ellipse(56, 60 + y, 14, 6), Solid({1, 1, 1, 0.25f}));
    // Fists, glowing eyes and a jagged mouth.
    for (float side : {-1.0f, 1.0f}) {
        c.FillOutlined(Circle(78 + side * 54, 102 + y, 14), Radial(Shade(hide, 1.1f), Shade(hide, 0.7f), 74 + side * 52, 96 + y, 20), kInk, 3);
        c.FillOutlined(Polygon({{78 + side * 50, 92 + y}, {78 + side * 56, 80 + y}, {78 + side * 62, 92 + y}}), Solid(crystal), kInk, 2);
    }
    for (float ex : {62.0f, 94.0f}) {
        c.Fill(Circle(ex, 76 + y, 11), Solid({1.0f, 0.9f, 1.0f, 0.35f}), 6.0f);
        c.Fill(Ellipse(ex, 76 + y, 7, 5), Solid({1.0f, 0.95f, 0.55f, 1}));
        c.Fill(Circle(ex, 76 + y, 2.5f), Solid(kInk));
    }
    c.Fill(Polygon({{50, 64 + y}, {70, 71 + y}, {68, 74 + y}}), Solid(kInk));  // brow ridge
    c.Fill(Polygon({{106, 64 + y}, {86, 71 + y}, {88, 74 + y}}), Solid(kInk));
    c.Fill(RoundBox(78, 96 + y, 20, 6, 4), Solid(kInk));
    // Three teeth, 8 pixels wide with gaps of 2, hang just inside the top of the mouth. They run
    // from 64 to 92 and so are centred on x = 78 like the body.
    for (float tx : {64.0f, 74.0f, 84.0f})
        c.Fill(Polygon({{tx, 90.5f + y}, {tx + 8, 90.5f + y}, {tx + 4, 97 + y}}), Solid({1, 1, 1, 1}));
    return Make(name, c, {0.5f, 0.08f});
}

// ---- scenery ----

SpriteImage Fence() {
    Canvas c(200, 70);
    for (float x : {16.0f, 70.0f, 130.0f, 184.0f})
        c.FillOutlined(Polygon({{x - 9, 66}, {x - 9, 14}, {x, 4}, {x + 9, 14}, {x + 9, 66}}), VGradient(Shade(kWood, 1.15f), Shade(kWood, 0.8f), 4, 66), kInk, 2.5f);
    // The rails come after the pickets and run from x = 2 to 198, almost the full canvas, so that
    // fence pieces placed side by side look continuous.
    for (float y : {26.0f, 50.0f}) c.FillOutlined(RoundBox(100, y, 98, 6, 2), Solid(Shade(kWood, 1.05f)), kInk, 2.5f);
    return Make("fence", c, {0.5f, 0.05f});
}

SpriteImage Tree() {
    Canvas c(150, 190);
    SoftShadow(c, 75, 180, 50, 9);
    // The trunk starts at y = 118, but the crown painted over it reaches down to about y = 146,
    // which hides the trunk's upper end.
    c.FillOutlined(RoundBox(75, 150, 13, 32, 5), VGradient(Shade(kWood, 0.9f), Shade(kWood, 0.6f), 118, 182), kInk, 3);
    const Color leaf{0.3f, 0.62f, 0.3f, 1};
    // Merging the four circles before filling gives one outline and one gradient; separate fills
    // would show ink lines between the leaf masses.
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
    // The box ends at y = 70 and cuts off the bottom of the two outer circles, which reach 72, so
    // the bush has a flat foot.
    c.FillOutlined(Intersect(b, RoundBox(55, 40, 55, 30, 0)), Radial(Shade(leaf, 1.3f), Shade(leaf, 0.75f), 46, 24, 70), kInk, 3);
    c.Fill(Circle(44, 26, 6), Solid({1, 1, 1, 0.18f}));
    return Make("bush", c, {0.5f, 0.08f});
}

// These three materials are shared by the walls, gate, arch and decor below, which use shades of
// them, so one edit recolours them together. The tree and the bush above have leaf greens of their
// own.
const Color kStone{0.66f, 0.64f, 0.68f, 1};
const Color kLeaf{0.32f, 0.64f, 0.3f, 1};
const Color kIron{0.26f, 0.26f, 0.31f, 1};

// A rectangle turned by `angle` radians about its centre.
Sdf TurnedBox(float cx, float cy, float hw, float hh, float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    std::vector<Vector2> v;
    // The corners go round the rectangle in order; in another order the polygon's sides would
    // cross. With y pointing down, a positive angle turns clockwise on screen: half a length of 32
    // at 0.12 radians lowers the right end by about 3.8 pixels.
    for (const Vector2 k : {Vector2{-1, -1}, Vector2{1, -1}, Vector2{1, 1}, Vector2{-1, 1}})
        v.push_back({cx + k.x * hw * c - k.y * hh * s, cy + k.x * hw * s + k.y * hh * c});
    return Polygon(v);
}

// A pointed leaf from `base`, `length` long in direction `angle` (radians, y down), `width` at its widest.
Sdf Leaf(Vector2 base, float angle, float length, float halfWidth) {
    // (nx, ny) is perpendicular to the leaf's direction; the two circle centres are moved along
    // it, one to each side of the middle.
    const float dx = std::cos(angle), dy = std::sin(angle), nx = -dy, ny = dx;
    const float mx = base.x + dx * length / 2, my = base.y + dy * length / 2;
    // Chooses the radius so that both circles pass through the two tips. For length 26 and
    // halfWidth 6, r = (169 + 36) / 12, about 17.08, and off is 11.08; sqrt(13 * 13 + 11.08 *
    // 11.08) gives 17.08 again. halfWidth is a divisor and must be above zero.
    const float r = (length * length / 4 + halfWidth * halfWidth) / (2 * halfWidth), off = r - halfWidth;
    // Only the lens where the circles overlap remains. It is 2 * halfWidth across at the middle
    // and pointed at both ends.
    return Intersect(Circle(mx + nx * off, my + ny * off, r), Circle(mx - nx * off, my - ny * off, r));
}

// A horizontal band across the whole width (and past it), so that segments join edge to edge.
Sdf Band(const Canvas& c, float y0, float y1) {
    // The 8 pixels beyond each side also keep an outline from being drawn down the left and right
    // ends, where neighbouring pieces have to join.
    return RoundBox(static_cast<float>(c.width()) / 2, (y0 + y1) / 2, static_cast<float>(c.width()) / 2 + 8, (y1 - y0) / 2, 0);
}

SpriteImage WallStone() {  // a cap of slabs over two courses of blocks; repeats sideways
    Canvas c(200, 100);
    c.Fill(Band(c, 84, 96), Solid({0, 0, 0, 0.3f}), 8.0f);
    // This ink layer is never covered completely: what shows between the blocks and slabs painted
    // over it forms the joints.
    c.Fill(Band(c, 4, 88), Solid(kInk));
    const Color face = Shade(kStone, 0.86f);
    for (int row = 0; row < 2; ++row)
        for (int i = 0; i < 5; ++i) {
            // The second course is moved by half a block. Its last block is centred at 20 + 160 +
            // 20 = 200, right on the edge, and the wrapped copy at x = 0 completes it.
            const float cx = 20 + 40.0f * static_cast<float>(i) + (row == 1 ? 20.0f : 0.0f), cy = 46 + 26.0f * static_cast<float>(row);
            const Color tone = Shade(face, 0.88f + Hash(i, row, 81) * 0.2f);
            Wrapped(200, [&](float dx, float) {
                // A half width of 18.5 in a 40-pixel pitch leaves 3-pixel joints, and the two
                // courses are 3 pixels apart as well.
                c.Fill(RoundBox(cx + dx, cy, 18.5f, 11.5f, 3), VGradient(Shade(tone, 1.08f), Shade(tone, 0.86f), cy - 12, cy + 12));
                c.Fill(Capsule(cx + dx - 13, cy - 9, cx + dx + 12, cy - 9, 1), Solid({1, 1, 1, 0.2f}));
            });
        }
    c.Fill(Band(c, 34, 40), Solid({0, 0, 0, 0.25f}), 4.0f);  // the cap's shadow on the face
    for (int i = 0; i < 4; ++i) {
        const float cx = 25 + 50.0f * static_cast<float>(i);
        const Color tone = Shade(kStone, 1.02f + Hash(i, 3, 81) * 0.12f);
        Wrapped(200, [&](float dx, float) {
            // The four cap slabs have a pitch of 50 against 40 for the blocks, so most of their
            // joints do not line up with those below.
            c.Fill(RoundBox(cx + dx, 19, 23.5f, 12, 3), VGradient(Shade(tone, 1.12f), Shade(tone, 0.9f), 7, 31));
            c.Fill(Capsule(cx + dx - 18, 11, cx + dx + 16, 11, 1.2f), Solid({1, 1, 1, 0.3f}));
        });
    }
    return Make("wall_stone", c);
}

SpriteImage Hedge() {  // rounded crowns over a clipped front; repeats sideways
    Canvas c(200, 100);
    c.Fill(Band(c, 84, 96), Solid({0, 0, 0, 0.3f}), 8.0f);
    Sdf body = Band(c, 34, 88);
    // Crowns stand 40 pixels apart from x = -20 to 220. As 200 is a multiple of 40, the outline
    // has the same height at both ends, and the two outside crowns fill in the edges.
    for (int k = 0; k < 7; ++k) body = Union(body, Circle(-20 + 40.0f * static_cast<float>(k), 36, 25));
    c.FillOutlined(body, VGradient(Shade(kLeaf, 1.28f), Shade(kLeaf, 0.72f), 10, 88), kInk, 3.5f);
    // Shrinking the body by the outline's 3.5 pixels keeps the shade off the ink.
    c.Fill(Intersect(Grow(body, -3.5f), Band(c, 60, 90)), Solid({0, 0.05f, 0, 0.22f}));  // front in shade
    for (int j = 0; j < 5; ++j)  // leaves
        for (int i = 0; i < 20; ++i) {
            // One leaf in each 10 by 14 pixel cell, so the 100 leaves cover y 16 to 86 evenly.
            const float x = (static_cast<float>(i) + Hash(i, j, 82)) * 10, y = 16 + (static_cast<float>(j) + Hash(i, j, 83)) * 14;
            const Color dab = Hash(i, j, 84) > 0.5f ? Shade(kLeaf, 1.45f).WithAlpha(0.45f) : Shade(kLeaf, 0.6f).WithAlpha(0.4f);
            const float a = (Hash(i, j, 85) - 0.5f) * 2.4f;
            // Clipping each leaf to the shrunken body keeps it from sticking out past the wavy top
            // or over the outline.
            Wrapped(200, [&](float dx, float) { c.Fill(Intersect(Leaf({x + dx, y}, a, 7, 2.2f), Grow(body, -4)), Solid(dab)); });
        }
    // The highlights sit 8 pixels left of the crowns' centres: the crown at x = 60 has its
    // highlight at 52.
    for (int k = 0; k < 6; ++k) c.Fill(Ellipse(-28 + 40.0f * static_cast<float>(k), 22, 7, 4), Solid({1, 1, 1, 0.22f}));
    return Make("hedge", c);
}

SpriteImage GateWood() {  // closed plank gate between two stone posts
    Canvas c(200, 120);
    c.Fill(Band(c, 106, 118), Solid({0, 0, 0, 0.3f}), 8.0f);
    for (int i = 0; i < 7; ++i) {
        // Seven equal planks share the 152 pixels between the posts, from x = 24 to 176, about
        // 21.7 each; `xc` is where each one peaks.
        const float x0 = 24 + 152.0f / 7 * static_cast<float>(i), x1 = x0 + 152.0f / 7, xc = (x0 + x1) / 2;
        const Color tone = Shade(kWood, 0.92f + Hash(i, 0, 91) * 0.16f);
        c.FillOutlined(Polygon({{x0, 110}, {x0, 24}, {xc, 14}, {x1, 24}, {x1, 110}}), VGradient(Shade(tone, 1.15f), Shade(tone, 0.85f), 14, 110), kInk, 2.5f);
        c.Fill(Capsule(x0 + 6, 30, x0 + 6, 100, 0.8f), Solid(Shade(tone, 0.75f)));
    }
    const Color brace = Shade(kWood, 0.78f);
    for (float y : {40.0f, 92.0f}) c.FillOutlined(RoundBox(100, y, 78, 6, 2), Solid(brace), kInk, 2.5f);
    // The diagonal goes over both cross rails; the hinges follow later and so lie on top of the
    // woodwork.
    c.FillOutlined(Capsule(36, 88, 164, 44, 5), Solid(brace), kInk, 2.5f);
    for (float y : {40.0f, 92.0f}) {  // hinges
        c.FillOutlined(RoundBox(36, y, 14, 4.5f, 2), Solid(kIron), kInk, 1.5f);
        c.Fill(Circle(44, y, 1.6f), Solid({0.7f, 0.7f, 0.75f, 1}));
    }
    // An ink ring from radius 4.5 to 8, then a metal ring from 5.5 to 6.5 on top, which leaves ink
    // on both sides of the metal.
    c.Fill(Subtract(Circle(156, 68, 8), Circle(156, 68, 4.5f)), Solid(kInk));  // ring pull
    c.Fill(Subtract(Circle(156, 68, 6.5f), Circle(156, 68, 5.5f)), Solid({0.62f, 0.62f, 0.68f, 1}));
    // The posts come last and cover the outer edges of the first and last plank.
    for (float x : {12.0f, 188.0f}) {
        c.FillOutlined(RoundBox(x, 64, 12, 52, 3), VGradient(Shade(kStone, 1.1f), Shade(kStone, 0.78f), 12, 116), kInk, 3);
        for (float y : {36.0f, 62.0f, 88.0f}) c.Fill(RoundBox(x, y, 9, 1, 0), Solid(Shade(kStone, 0.6f)));
        c.FillOutlined(RoundBox(x, 10, 13, 7, 3), Solid(Shade(kStone, 1.2f)), kInk, 3);
    }
    return Make("gate_wood", c);
}

// Rope sagging between two points, as a chain of short capsules.
void Rope(Canvas& c, Vector2 a, Vector2 b, float sag) {
    const Color rope{0.88f, 0.76f, 0.5f, 1};
    // The whole ink line is painted before the whole rope. With both in one pass, the ink of each
    // segment would cover the end of the rope segment before it. The radii 2.4 and 1.2 leave 1.2
    // pixels of ink on each side.
    for (int pass = 0; pass < 2; ++pass)
        for (int i = 0; i < 12; ++i) {
            auto at = [&](int k) {
                const float t = static_cast<float>(k) / 12;
                // The added term is a parabola that is 0 at both ends and equals `sag` in the
                // middle: with sag = 6, t = 0.25 gives 4.5 and t = 0.5 gives 6.
                return Vector2{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t + sag * 4 * t * (1 - t)};
            };
            // Each segment starts at the point where the last one ended, so the rounded ends
            // overlap and no gap opens.
            const Vector2 p = at(i), q = at(i + 1);
            c.Fill(Capsule(p.x, p.y, q.x, q.y, pass == 0 ? 2.4f : 1.2f), Solid(pass == 0 ? kInk : rope));
        }
}

SpriteImage ConstructionSite() {  // stakes and rope round a dirt plot, planks waiting
    Canvas c(160, 160);
    const Color dirt{0.66f, 0.5f, 0.34f, 1};
    c.Fill(RoundBox(80, 84, 68, 64, 12), Solid(dirt.WithAlpha(0.85f)), 4.0f);
    for (int i = 0; i < 14; ++i)
        c.Fill(Circle(20 + Hash(i, 1, 95) * 120, 30 + Hash(i, 2, 95) * 110, 1.5f + Hash(i, 3, 95) * 2), Solid(Shade(dirt, i % 2 == 0 ? 0.75f : 1.2f)));
    const Vector2 stakes[4] = {{18, 34}, {142, 34}, {142, 146}, {18, 146}};
    // All stake shadows are painted before any rope or stake, so none falls on top of them.
    for (const Vector2& p : stakes) SoftShadow(c, p.x, p.y, 8, 3);
    for (int i = 0; i < 4; ++i) {
        // The remainder joins the last stake to the first and closes the fence.
        const Vector2 a = stakes[i], b = stakes[(i + 1) % 4];
        // Ropes are tied 16 pixels above the stakes' feet. The exact comparison of floats works
        // because both values come from the same literals in the table; it gives the two level
        // ropes the deeper sag.
        Rope(c, {a.x, a.y - 16}, {b.x, b.y - 16}, a.y == b.y ? 6.0f : 3.0f);
    }
    // Stakes follow the ropes in order to cover their ends.
    for (const Vector2& p : stakes) {
        c.FillOutlined(Polygon({{p.x - 4.5f, p.y}, {p.x - 4.5f, p.y - 22}, {p.x, p.y - 28}, {p.x + 4.5f, p.y - 22}, {p.x + 4.5f, p.y}}),
                       VGradient(Shade(kWood, 1.15f), Shade(kWood, 0.8f), p.y - 28, p.y), kInk, 2);
        c.Fill(RoundBox(p.x, p.y - 19, 3, 2, 0), Solid({0.9f, 0.25f, 0.2f, 1}));  // a marked tip
    }
    SoftShadow(c, 80, 114, 44, 9);
    // Each plank is centre x, centre y, half length and angle, from the bottom of the pile to the
    // top, so each one overlaps the plank below. The angle is also used to vary the tone: 1.05,
    // 1.10, 0.97 and 1.17.
    const float planks[4][4] = {{80, 110, 40, 0.0f}, {78, 100, 38, 0.05f}, {84, 90, 36, -0.08f}, {76, 81, 32, 0.12f}};
    for (const auto& pl : planks) {
        const Color tone = Shade(kWood, 1.05f + pl[3]);
        c.FillOutlined(TurnedBox(pl[0], pl[1], pl[2], 5.5f, pl[3]), VGradient(Shade(tone, 1.15f), Shade(tone, 0.85f), pl[1] - 6, pl[1] + 6), kInk, 2);
    }
    // Two stones side by side, and a lighter third one painted over them so that it appears to
    // rest on both.
    for (float x : {112.0f, 124.0f}) c.FillOutlined(RoundBox(x, 60, 6, 5, 1.5f), Solid(Shade(kStone, 1.05f)), kInk, 2);
    c.FillOutlined(RoundBox(118, 51, 6, 5, 1.5f), Solid(Shade(kStone, 1.2f)), kInk, 2);
    return Make("construction_site", c);
}

SpriteImage ExitArch() {  // a stone arch with banners in the two kinds' colours
    Canvas c(240, 180);
    for (float x : {30.0f, 210.0f}) SoftShadow(c, x, 172, 30, 6);
    for (float x : {30.0f, 210.0f}) {
        c.FillOutlined(RoundBox(x, 126, 22, 48, 3), VGradient(Shade(kStone, 1.05f), Shade(kStone, 0.78f), 78, 174), kInk, 3.5f);
        for (float y : {100.0f, 124.0f, 148.0f}) c.Fill(RoundBox(x, y, 18.5f, 1.2f, 0), Solid(Shade(kStone, 0.6f)));
        c.FillOutlined(RoundBox(x, 170, 26, 6, 2), Solid(Shade(kStone, 0.9f)), kInk, 3);
    }
    // The ring between two ellipses, kept only above y = 88 by the box. Its left foot spans x 6 to
    // 50 there and covers the top of the post, which spans 8 to 52.
    auto band = Intersect(Subtract(Ellipse(120, 88, 114, 82), Ellipse(120, 88, 70, 54)), RoundBox(120, 46, 124, 42, 0));
    c.FillOutlined(band, VGradient(Shade(kStone, 1.18f), Shade(kStone, 0.85f), 6, 88), kInk, 4);
    for (int i = 1; i < 8; ++i) {  // joints between the arch stones
        // i = 4 is the joint straight up at the crown, where the keystone goes.
        if (i == 4) continue;
        const float a = Mathf::PI * static_cast<float>(i) / 8;
        const float ca = std::cos(a), sa = std::sin(a);
        // The line runs from the inner ellipse to the outer one at the same parameter: i = 2 goes
        // from about (70.5, 49.8) to (39.4, 30.0). The clip to the shrunken band keeps it off the
        // outline.
        c.Fill(Intersect(Capsule(120 - 70 * ca, 88 - 54 * sa, 120 - 114 * ca, 88 - 82 * sa, 1.3f), Grow(band, -3)), Solid(Shade(kStone, 0.58f)));
    }
    c.FillOutlined(Polygon({{106, 8}, {134, 8}, {130, 36}, {110, 36}}), VGradient({1.0f, 0.86f, 0.4f, 1}, {0.86f, 0.6f, 0.2f, 1}, 8, 36), kInk, 3);
    for (int k = 0; k < 2; ++k) {
        const float x = k == 0 ? 30.0f : 210.0f;
        const Color cloth = k == 0 ? kPurple : kOrange;
        // The lower edge rises from 134 at the sides to 124 in the middle, which cuts a notch into
        // the banner.
        c.FillOutlined(Polygon({{x - 14, 88}, {x + 14, 88}, {x + 14, 134}, {x, 124}, {x - 14, 134}}), VGradient(Shade(cloth, 1.15f), Shade(cloth, 0.8f), 88, 134), kInk, 2.5f);
        c.Fill(RoundBox(x, 96, 10, 1.5f, 0), Solid({1, 0.9f, 0.5f, 0.9f}));
    }
    return Make("exit_arch", c, {0.5f, 0.05f});
}

// ---- decor ----

SpriteImage Rock() {
    Canvas c(80, 64);
    SoftShadow(c, 40, 56, 34, 6);
    auto rock = Polygon({{8, 54}, {11, 32}, {26, 14}, {50, 11}, {68, 24}, {74, 48}, {66, 58}, {16, 59}});
    c.FillOutlined(rock, Radial(Shade(kStone, 1.25f), Shade(kStone, 0.7f), 32, 22, 60), kInk, 3);
    c.Fill(Polygon({{15, 33}, {28, 17}, {48, 15}, {40, 30}, {20, 38}}), Solid({1, 1, 1, 0.22f}));
    c.Fill(Capsule(44, 34, 56, 46, 1.2f), Solid(Shade(kStone, 0.55f)));
    // The moss is the part of the ellipse that lies inside the rock, drawn 3 pixels in, so it
    // follows the rock's top edge and leaves the outline free.
    c.Fill(Intersect(Grow(rock, -3), Ellipse(44, 12, 22, 8)), Solid(Shade(kLeaf, 1.05f)));  // moss
    c.FillOutlined(Ellipse(74, 56, 5, 4), Solid(Shade(kStone, 0.9f)), kInk, 2);
    return Make("rock", c, {0.5f, 0.1f});
}

SpriteImage Flowers() {
    Canvas c(72, 60);
    SoftShadow(c, 36, 52, 28, 6);
    Sdf leaves = Ellipse(36, 48, 18, 6);
    // Negative angles point upwards because y grows downwards; -1.6 is almost vertical. All five
    // leaves start from one root and are merged to share an outline.
    for (float a : {-2.7f, -2.2f, -1.6f, -1.0f, -0.45f}) leaves = Union(leaves, Leaf({36, 50}, a, 26, 6));
    c.FillOutlined(leaves, VGradient(Shade(kLeaf, 1.25f), Shade(kLeaf, 0.75f), 26, 56), kInk, 2.5f);
    const Color petals[4] = {{1.0f, 0.56f, 0.72f, 1}, {1.0f, 0.86f, 0.3f, 1}, {1, 1, 1, 1}, {0.7f, 0.5f, 1.0f, 1}};
    const Vector2 at[4] = {{18, 32}, {34, 22}, {52, 30}, {44, 42}};
    for (int f = 0; f < 4; ++f) {
        Sdf head = Circle(at[f].x, at[f].y, 2);
        for (int p = 0; p < 5; ++p) {
            // Starts straight up and goes round in steps of 72 degrees. The petals are merged with
            // the centre, so ink surrounds the flower but does not separate its petals.
            const float a = static_cast<float>(p) * Mathf::PI * 0.4f - Mathf::PI / 2;
            head = Union(head, Circle(at[f].x + 5 * std::cos(a), at[f].y + 5 * std::sin(a), 4));
        }
        c.FillOutlined(head, Solid(petals[f]), kInk, 2);
        c.FillOutlined(Circle(at[f].x, at[f].y, 3), Solid({0.98f, 0.62f, 0.2f, 1}), kInk, 1);
    }
    return Make("flowers", c, {0.5f, 0.12f});
}

SpriteImage LampPost() {
    Canvas c(60, 170);
    // The glow is the first layer, so the lamp and post stay sharp in front of it.
    c.Fill(Circle(30, 40, 28), Solid({1.0f, 0.85f, 0.4f, 0.35f}), 22.0f);  // glow
    SoftShadow(c, 30, 164, 16, 4);
    c.FillOutlined(RoundBox(30, 158, 12, 7, 3), Solid(kIron), kInk, 2.5f);
    c.FillOutlined(Capsule(30, 58, 30, 154, 4), VGradient(Shade(kIron, 1.5f), kIron, 58, 154), kInk, 2.5f);
    c.Fill(Capsule(28.5f, 64, 28.5f, 148, 1), Solid({1, 1, 1, 0.25f}));
    c.FillOutlined(RoundBox(30, 57, 9, 3.5f, 1.5f), Solid(kIron), kInk, 2);
    c.FillOutlined(RoundBox(30, 40, 13, 15, 3), Solid(kIron), kInk, 2.5f);
    // The glass is 4 pixels smaller than the iron case on each side, and what remains of the case
    // forms the lantern's frame.
    c.Fill(RoundBox(30, 40, 9, 11, 2), VGradient({1.0f, 0.98f, 0.75f, 1}, {1.0f, 0.72f, 0.28f, 1}, 29, 51));
    c.Fill(RoundBox(30, 40, 0.8f, 11, 0), Solid(Shade(kIron, 1.3f)));
    c.FillOutlined(Polygon({{12, 27}, {30, 12}, {48, 27}}), Solid(Shade(kIron, 1.2f)), kInk, 2.5f);
    c.FillOutlined(Circle(30, 10, 3.5f), Solid(Shade(kIron, 1.4f)), kInk, 1.5f);
    return Make("lamp_post", c, {0.5f, 0.04f});
}

SpriteImage Barrel() {
    Canvas c(64, 80);
    SoftShadow(c, 32, 74, 26, 5);
    // The ellipse gives the bulging sides, and the box from y = 14 to 74 cuts its ends flat.
    auto body = Intersect(Ellipse(32, 44, 29, 40), RoundBox(32, 44, 30, 30, 0));
    c.FillOutlined(body, Radial(Shade(kWood, 1.3f), Shade(kWood, 0.7f), 24, 36, 40), kInk, 3);
    for (float k : {-2.0f, -1.0f, 0.0f, 1.0f, 2.0f})
        c.Fill(Intersect(Capsule(32 + k * 9.5f, 14, 32 + k * 9.5f, 74, 0.9f), Grow(body, -3)), Solid(Shade(kWood, 0.62f)));
    for (float y : {28.0f, 60.0f}) {
        c.Fill(Intersect(Grow(body, -1), RoundBox(32, y, 40, 4, 0)), Solid(kIron));
        c.Fill(Intersect(Grow(body, -1), RoundBox(32, y - 2, 40, 0.8f, 0)), Solid({1, 1, 1, 0.25f}));
    }
    // At the cut, y = 14, the body is about 19.2 wide on each side; the lid's 20 covers that
    // straight edge.
    c.FillOutlined(Ellipse(32, 15, 20, 6), Solid(Shade(kWood, 1.2f)), kInk, 2.5f);
    c.Fill(Subtract(Ellipse(32, 15, 14, 3.5f), Ellipse(32, 15, 12, 2.5f)), Solid(Shade(kWood, 0.8f)));
    return Make("barrel", c, {0.5f, 0.08f});
}

SpriteImage Crate() {
    Canvas c(72, 76);
    SoftShadow(c, 36, 70, 32, 5);
    const Color light = Shade(kWood, 1.2f);
    c.FillOutlined(RoundBox(36, 14, 31, 8, 2), VGradient(Shade(light, 1.1f), light, 6, 22), kInk, 2.5f);  // top
    c.Fill(RoundBox(36, 14, 27, 0.7f, 0), Solid(Shade(kWood, 0.75f)));
    c.FillOutlined(RoundBox(36, 44, 31, 24, 2), Solid(Shade(kWood, 1.0f)), kInk, 3);
    c.Fill(RoundBox(36, 44, 22, 15, 1), Solid(Shade(kWood, 0.72f)));  // inset panel
    for (float y : {38.0f, 50.0f}) c.Fill(RoundBox(36, y, 22, 0.6f, 0), Solid(Shade(kWood, 0.55f)));
    // The brace joins two corners of the inset panel, and the intersection with the panel squares
    // off its round ends.
    c.FillOutlined(Intersect(Capsule(14, 59, 58, 29, 4), RoundBox(36, 44, 22, 15, 0)), Solid(Shade(kWood, 1.05f)), kInk, 1.5f);
    for (float x : {11.0f, 61.0f})
        for (float y : {25.0f, 63.0f}) c.Fill(Circle(x, y, 1.6f), Solid(Shade(kWood, 0.5f)));
    return Make("crate", c, {0.5f, 0.08f});
}

SpriteImage Bench() {  // a garden bench: two back slats on posts, a seat of planks, four legs
    Canvas c(128, 84);
    SoftShadow(c, 64, 78, 58, 5);
    const Color light = Shade(kWood, 1.2f), dark = Shade(kWood, 0.7f);
    // Legs and posts go first, then the slats and the seat, whose boards hide the upper ends of
    // the legs and the feet of the posts.
    for (float x : {14.0f, 34.0f, 94.0f, 114.0f}) c.FillOutlined(RoundBox(x, 66, 3.5f, 10, 1), Solid(dark), kInk, 2);
    for (float x : {20.0f, 108.0f}) c.FillOutlined(RoundBox(x, 30, 4, 22, 1.5f), Solid(Shade(kWood, 0.8f)), kInk, 2);
    for (float y : {13.0f, 29.0f})
        c.FillOutlined(RoundBox(64, y, 56, 5.5f, 2), VGradient(Shade(light, 1.1f), Shade(kWood, 0.95f), y - 5, y + 5),
                       kInk, 2.5f);
    c.FillOutlined(RoundBox(64, 52, 60, 7, 2), VGradient(Shade(light, 1.15f), light, 45, 59), kInk, 2.5f);  // seat
    c.Fill(RoundBox(64, 52, 56, 0.7f, 0), Solid(Shade(kWood, 0.75f)));  // the gap between the seat's planks
    for (float x : {12.0f, 116.0f})
        for (float y : {13.0f, 29.0f}) c.Fill(Circle(x, y, 1.6f), Solid(Shade(kWood, 0.5f)));  // nails
    return Make("bench", c, {0.5f, 0.08f});
}

SpriteImage SignBoard() {
    Canvas c(88, 100);
    SoftShadow(c, 44, 94, 30, 5);
    for (float x : {22.0f, 66.0f}) c.FillOutlined(Capsule(x, 40, x, 92, 4), VGradient(Shade(kWood, 0.9f), Shade(kWood, 0.6f), 40, 92), kInk, 2.5f);
    c.FillOutlined(RoundBox(44, 38, 40, 25, 5), VGradient(Shade(kWood, 1.25f), Shade(kWood, 0.92f), 13, 63), kInk, 3);
    // Subtracting a box that is 1.5 pixels smaller on each side leaves a thin carved line rather
    // than a filled panel.
    c.Fill(Subtract(RoundBox(44, 38, 34, 19, 3), RoundBox(44, 38, 32.5f, 17.5f, 2)), Solid(Shade(kWood, 0.75f)));
    for (float y : {30.0f, 44.0f}) c.Fill(Capsule(16, y, 70, y + 1, 0.6f), Solid(Shade(kWood, 0.8f).WithAlpha(0.7f)));
    for (float x : {12.0f, 76.0f}) c.Fill(Circle(x, 38, 1.8f), Solid(Shade(kWood, 0.5f)));
    return Make("sign_board", c, {0.5f, 0.06f});
}

SpriteImage Rug() {  // flat on the floor: no shadow
    Canvas c(200, 140);
    const Color border = Shade(kOrange, 0.88f), field = Shade(kPurple, 0.62f), gold{1.0f, 0.84f, 0.4f, 1};
    for (int i = 0; i < 10; ++i) {  // fringe
        // Ten strands from y = 18 to 122.4 on both short sides. The rug begins at x = 12 and is
        // painted afterwards, so it covers their inner ends.
        const float y = 18 + 11.6f * static_cast<float>(i);
        c.Fill(Capsule(4, y, 14, y, 1.6f), Solid({0.96f, 0.9f, 0.76f, 1}));
        c.Fill(Capsule(186, y, 196, y, 1.6f), Solid({0.96f, 0.9f, 0.76f, 1}));
    }
    c.FillOutlined(RoundBox(100, 70, 88, 64, 6), VGradient(Shade(border, 1.08f), Shade(border, 0.9f), 6, 134), kInk, 2.5f);
    for (int i = 0; i < 12; ++i) {  // small diamonds along the border
        const float x = 22 + 14.2f * static_cast<float>(i);
        for (float y : {13.0f, 127.0f}) c.Fill(Polygon({{x, y - 4}, {x + 4, y}, {x, y + 4}, {x - 4, y}}), Solid(Shade(field, 1.2f)));
    }
    // The gold box is 2 pixels larger than the field above it on each side, so only a fine gold
    // line remains.
    c.Fill(RoundBox(100, 70, 76, 52, 4), Solid(gold));
    c.Fill(RoundBox(100, 70, 74, 50, 3), VGradient(Shade(field, 1.1f), Shade(field, 0.9f), 20, 120));
    // Outlined in gold instead of ink, to match that line.
    c.FillOutlined(Polygon({{100, 30}, {142, 70}, {100, 110}, {58, 70}}), Solid(border), gold, 2.5f);
    c.Fill(Polygon({{100, 46}, {124, 70}, {100, 94}, {76, 70}}), Solid(field));
    c.Fill(Circle(100, 70, 6), Solid(gold));
    for (float x : {34.0f, 166.0f})
        for (float y : {28.0f, 112.0f}) c.Fill(Polygon({{x, y - 7}, {x + 7, y}, {x, y + 7}, {x - 7, y}}), Solid(Shade(border, 1.1f)));
    return Make("rug", c);
}

SpriteImage Mushroom() {
    Canvas c(64, 60);
    SoftShadow(c, 32, 54, 26, 5);
    const Color cap{0.9f, 0.22f, 0.2f, 1}, stalk{0.98f, 0.92f, 0.8f, 1};
    const float spots[2][3] = {{24, 36, 1.0f}, {48, 46, 0.6f}};  // x, stalk bottom, size
    for (const auto& m : spots) {
        // The stalk ends 8 pixels below the table's second value, at y = 44 and 54. `k` scales the
        // sizes and the distances from that foot, so a mushroom grows from the ground up. The
        // smaller one stands lower on the canvas and is drawn second, in front.
        const float x = m[0], yb = m[1] + 8, k = m[2];
        c.FillOutlined(RoundBox(x, yb - 10 * k, 7 * k, 10 * k, 4 * k), VGradient(stalk, Shade(stalk, 0.8f), yb - 20 * k, yb), kInk, 2.5f);
        // The box ends at yb - 16k, just below the ellipse's centre, which gives the cap a flat
        // underside.
        auto dome = Intersect(Ellipse(x, yb - 18 * k, 20 * k, 16 * k), RoundBox(x, yb - 26 * k, 22 * k, 10 * k, 0));
        c.FillOutlined(dome, Radial(Shade(cap, 1.3f), Shade(cap, 0.75f), x - 6 * k, yb - 30 * k, 26 * k), kInk, 2.5f);
        c.Fill(Circle(x - 8 * k, yb - 24 * k, 3.5f * k), Solid({1, 1, 1, 0.95f}));
        c.Fill(Circle(x + 5 * k, yb - 29 * k, 2.8f * k), Solid({1, 1, 1, 0.95f}));
        c.Fill(Circle(x + 11 * k, yb - 20 * k, 2.2f * k), Solid({1, 1, 1, 0.95f}));
    }
    return Make("mushroom", c, {0.5f, 0.1f});
}

SpriteImage AreaSquare() {
    Canvas c(100, 100);
    // The faint fill below extends to 44 pixels from the centre, between the ring's edges at 40
    // and 48, so no gap shows between them. Everything is white, so a multiplying tint sets the
    // colour.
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
    // The shadow is 4 pixels lower than the edge plate of the same size, so it shows only
    // underneath.
    c.Fill(RoundBox(48, 51, 45, 44, 22), Solid({0, 0, 0, 0.25f}), 3.0f);
    c.Fill(RoundBox(48, 47, 45, 44, 22), Solid(edge));
    // The face is 5 pixels smaller than the edge plate and 1 higher, which leaves a border of 5
    // pixels at the sides, 4 at the top and 6 at the bottom.
    c.Fill(RoundBox(48, 46, 40, 39, 18), VGradient(top, bottom, 8, 86));
    c.Fill(Capsule(26, 14, 70, 14, 2), Solid({1, 1, 1, 0.3f}));
    return Sliced(Make(name, c), 32);
}

SpriteImage Button() {
    Canvas c(96, 96);
    // This plate ends at y = 94 and the face at 86, so 8 pixels of it stay visible below as the
    // button's thickness. Both are greys or white, which leaves the colour to a tint.
    c.Fill(RoundBox(48, 50, 46, 44, 22), Solid({0.55f, 0.55f, 0.58f, 1}));  // bevel below
    c.Fill(RoundBox(48, 44, 46, 42, 22), VGradient({1, 1, 1, 1}, {0.88f, 0.88f, 0.9f, 1}, 2, 86));
    c.Fill(Capsule(24, 16, 72, 16, 3), Solid({1, 1, 1, 0.6f}));
    return Sliced(Make("ui_button", c), 34);
}

SpriteImage Bar(const std::string& name, Color fill, bool frame) {
    Canvas c(64, 32);
    // Background and fill have the same size and corner radius, so a fill laid over its background
    // matches its outline. `fill` is not used for the background.
    if (frame) {
        // The radius equals half the height, which makes the ends full half circles.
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
    // The ring variant is a 10-pixel band with a faint disc inside it, unlike FillShape's ring,
    // whose middle stays empty.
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
    // The darker disc is 6 pixels lower than the face and shows under it as the coin's edge.
    c.Fill(Circle(48, 52, 42), Solid(Shade(gold, 0.62f)));
    c.FillOutlined(Circle(48, 46, 42), Radial(Shade(gold, 1.3f), Shade(gold, 0.85f), 36, 32, 60), {0.45f, 0.3f, 0.05f, 1}, 4);
    c.Fill(Subtract(Circle(48, 46, 31), Circle(48, 46, 27)), Solid(Shade(gold, 0.7f)));
    // A star stamped in the middle.
    std::vector<Vector2> star;
    // Ten points at 36-degree steps, alternating between radius 19 and 8.5, give five spikes; the
    // first one points straight up.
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
    // The metal loop on the next line is thinner than this ink one on both its inner and outer
    // side, which leaves it outlined. The lock's body is painted later and covers the loop's lower
    // end.
    c.Fill(Subtract(RoundBox(48, 34, 24, 26, 22), RoundBox(48, 38, 14, 18, 12)), Solid(kInk));
    c.Fill(Subtract(RoundBox(48, 34, 20, 22, 18), RoundBox(48, 38, 16, 20, 14)), Solid({0.7f, 0.72f, 0.78f, 1}));
    c.FillOutlined(RoundBox(48, 62, 32, 26, 8), VGradient(Shade(metal, 1.15f), Shade(metal, 0.8f), 36, 88), kInk, 4);
    c.FillOutlined(Union(Circle(48, 58, 7), Capsule(48, 60, 48, 72, 3.5f)), Solid({0.35f, 0.22f, 0.08f, 1}), kInk, 1);
    return Make("icon_lock", c);
}

SpriteImage Clock() {
    Canvas c(96, 96);
    c.FillOutlined(Circle(48, 48, 42), Radial({1, 1, 1, 1}, {0.86f, 0.9f, 0.96f, 1}, 40, 38, 50), kInk, 5);
    // Twelve marks 30 degrees apart, starting at the right, where the angle is 0. Each third mark
    // is larger, which picks out the quarters.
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
    // Finger and palm are joined before they are filled, so no outline cuts across the hand.
    auto hand = Union(Capsule(40, 16, 40, 56, 9), RoundBox(52, 68, 24, 22, 10));
    c.FillOutlined(hand, Radial(Shade(kSkin, 1.08f), Shade(kSkin, 0.85f), 40, 30, 70), kInk, 4);
    c.Fill(Capsule(56, 52, 56, 62, 2), Solid({0, 0, 0, 0.25f}));
    c.Fill(Capsule(68, 52, 68, 62, 2), Solid({0, 0, 0, 0.25f}));
    // The pivot is about (40, 14) in drawing coordinates, just inside the fingertip, so placing
    // the sprite puts the fingertip on the target.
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
        // Eight points alternating between radius 15 and 4 make a four-pointed star.
        const float r = i % 2 == 0 ? 15.0f : 4.0f;
        star.push_back({16 + r * std::cos(a), 16 + r * std::sin(a)});
    }
    c.Fill(Polygon(star), Solid({1, 1, 1, 1}));
    return Make("particle_spark", c);
}

SpriteImage HelperArrow() {  // points down at what the tutorial wants touched; pivot at the tip
    Canvas c(80, 80);
    auto arrow = Polygon({{27, 4}, {53, 4}, {53, 38}, {74, 38}, {40, 76}, {6, 38}, {27, 38}});
    c.FillOutlined(arrow, VGradient({1.0f, 0.96f, 0.45f, 1}, {1.0f, 0.78f, 0.1f, 1}, 4, 76), kInk, 5);
    c.Fill(Polygon({{32, 9}, {40, 9}, {40, 43}, {32, 43}}), Solid({1, 1, 1, 0.45f}));
    c.Fill(Polygon({{17, 43}, {40, 43}, {40, 68}}), Solid({1, 1, 1, 0.3f}));
    return Make("helper_arrow", c, {0.5f, 0.02f});
}

// White shapes for radial fills: the ring is a full-strength band so a partial fill reads as an arc.
SpriteImage FillShape(const std::string& name, bool ring) {
    Canvas c(160, 160);
    // Ring and disc share the outer radius of 78, so one can lie exactly over the other.
    if (ring)
        c.Fill(Subtract(Circle(80, 80, 78), Circle(80, 80, 62)), Solid({1, 1, 1, 1}));
    else
        c.Fill(Circle(80, 80, 78), Solid({1, 1, 1, 1}));
    return Make(name, c);
}

// A coin seen from above and a little in front: its rim below, its face on top.
void StackedCoin(Canvas& c, float x, float y) {
    const Color gold{1.0f, 0.8f, 0.18f, 1};
    // Two ellipses 4 pixels apart, with a box filling the space between them, form the side of the
    // coin. The brighter face goes on the upper one.
    c.FillOutlined(Union(Ellipse(x, y, 13, 5.5f), Union(Ellipse(x, y + 4, 13, 5.5f), RoundBox(x, y + 2, 13, 2, 0))),
                   Solid(Shade(gold, 0.7f)), kInk, 2);
    c.Fill(Ellipse(x, y, 11, 4), Radial(Shade(gold, 1.3f), gold, x - 4, y - 2, 12));
    c.Fill(Subtract(Ellipse(x, y, 7, 2.4f), Ellipse(x, y, 5.5f, 1.6f)), Solid(Shade(gold, 0.78f)));
}

SpriteImage CoinStack() {
    Canvas c(84, 72);
    SoftShadow(c, 42, 64, 36, 6);
    // The count is held as a float beside the position and converted to an int for the loop.
    const float piles[3][2] = {{22, 3}, {46, 5}, {66, 2}};  // x, coins
    // Coins are stacked from the bottom, 6 pixels apart, so each covers the face of the one below.
    // The middle pile starts at y = 56 and the others 2 pixels higher, which places them slightly
    // further back.
    for (const auto& p : piles)
        for (int k = 0; k < static_cast<int>(p[1]); ++k) StackedCoin(c, p[0], 56 - 6.0f * static_cast<float>(k) - (p[0] == 46 ? 0 : 2));
    StackedCoin(c, 34, 60);
    // The glint belongs on the top coin of the middle pile, at y = 56 - 4 * 6 = 32; it has to move
    // if that pile's count changes.
    c.Fill(Capsule(40, 31, 45, 29.5f, 1.3f), Solid({1, 1, 1, 0.8f}));
    return Make("coin_stack", c, {0.5f, 0.1f});
}

SpriteImage DeathPuff() {  // white so it takes the enemy's tint
    Canvas c(64, 64);
    auto cloud = Union(Union(Circle(32, 36, 16), Circle(18, 38, 11)), Union(Union(Circle(46, 38, 11), Circle(26, 24, 12)), Circle(40, 25, 11)));
    c.Fill(cloud, VGradient({1, 1, 1, 0.95f}, {0.82f, 0.82f, 0.86f, 0.9f}, 12, 52), 3.0f);
    c.Fill(Circle(26, 24, 6), Solid({1, 1, 1, 0.6f}), 6.0f);
    return Make("death_puff", c);
}

SpriteImage EssenceSpark() {
    Canvas c(40, 40);
    c.Fill(Circle(20, 20, 14), Radial({1, 1, 1, 0.6f}, {1, 1, 1, 0}, 20, 20, 14), 6.0f);
    // Long points along the axes and shorter ones on the diagonals, merged so that the star is
    // filled once.
    c.Fill(Union(Polygon({{20, 1}, {23, 17}, {39, 20}, {23, 23}, {20, 39}, {17, 23}, {1, 20}, {17, 17}}),
                 Polygon({{10, 10}, {21, 18}, {30, 10}, {22, 21}, {30, 30}, {19, 22}, {10, 30}, {18, 19}})),
           Solid({1, 1, 1, 1}));
    return Make("essence_spark", c);
}

// ---- more UI ----

SpriteImage Tab() {  // rounded on top, square below where it meets its panel
    Canvas c(96, 96);
    // The square box covers y 56 to 96 and with it the lower round corners of the first box, while
    // the upper corners stay round.
    auto shape = Union(RoundBox(48, 50, 46, 44, 22), RoundBox(48, 76, 46, 20, 0));
    c.Fill(shape, VGradient({1, 1, 1, 1}, {0.86f, 0.86f, 0.88f, 1}, 6, 96));
    c.Fill(Capsule(24, 16, 72, 16, 3), Solid({1, 1, 1, 0.6f}));
    return Sliced(Make("ui_tab", c), 32);
}

SpriteImage SlideFrame() {  // a panel whose border is thick enough to frame a picture
    Canvas c(96, 96);
    // Below come four plates, each smaller than the last: half widths of 45, 40, 33 and 30 leave a
    // dark edge of 5 pixels, gold of 7 and a dark line of 3 around the cream middle.
    c.Fill(RoundBox(48, 51, 45, 44, 22), Solid({0, 0, 0, 0.25f}), 3.0f);
    c.Fill(RoundBox(48, 47, 45, 44, 22), Solid({0.36f, 0.25f, 0.2f, 1}));
    c.Fill(RoundBox(48, 47, 40, 39, 18), VGradient({0.98f, 0.78f, 0.36f, 1}, {0.86f, 0.6f, 0.24f, 1}, 8, 86));
    c.Fill(RoundBox(48, 47, 33, 32, 12), Solid({0.36f, 0.25f, 0.2f, 1}));
    c.Fill(RoundBox(48, 47, 30, 29, 10), VGradient({1.0f, 0.97f, 0.9f, 1}, {0.93f, 0.87f, 0.76f, 1}, 18, 76));
    c.Fill(Capsule(26, 11, 70, 11, 1.6f), Solid({1, 1, 1, 0.45f}));
    // The cream plate starts at x = 18 and its corner ends at 28, so a border of 34 holds all the
    // curved parts and they keep their shape when the piece is stretched.
    return Sliced(Make("slide_frame", c), 34);
}

SpriteImage LogoPotion() {  // the splash screen's big bottle
    Canvas c(300, 360);
    const Color glass{0.86f, 0.94f, 1.0f, 0.9f};
    c.Fill(Ellipse(150, 346, 110, 11), Solid({0, 0, 0, 0.3f}), 12.0f);
    auto bottle = Union(Circle(150, 222, 122), RoundBox(150, 84, 36, 50, 8));
    c.FillOutlined(bottle, Solid(glass), kInk, 8);
    // Liquid: a wavy surface cut into the round belly, purple above-left to orange below-right.
    auto surface = [](float x, float y) { return 146 + 5 * std::sin(x / 17.0f) - y; };
    // `surface` is negative below the wave, as y grows downwards, and negative means inside, so
    // the intersection keeps what is under it. The wave swings 5 pixels around y = 146.
    auto liquid = Intersect(Circle(150, 222, 106), Sdf(surface));
    c.Fill(liquid, [](float x, float y) {
        // The blend runs diagonally: (60, 140) gives 0, pure purple, and (240, 292) gives (108 +
        // 152) / 260 = 1, pure orange. The clamp holds the colours beyond those points.
        const float t = std::clamp(((x - 60) * 0.6f + (y - 140)) / 260.0f, 0.0f, 1.0f);
        return Color::Lerp(Shade(kPurple, 1.05f), Shade(kOrange, 1.02f), t);
    });
    // The subtracted circle is smaller and 8 pixels higher, so the dark crescent is 12 pixels
    // thick at the bottom and disappears towards the top.
    c.Fill(Intersect(liquid, Subtract(Circle(150, 222, 106), Circle(150, 214, 102))), Solid({0, 0, 0, 0.18f}));  // depth at the rim
    c.Fill(Intersect(Circle(150, 222, 104), [surface](float x, float y) { return std::fabs(surface(x, y)) - 3; }),
           Solid({1, 1, 1, 0.45f}));  // the surface catches the light
    const float bubbles[7][3] = {{112, 196, 12}, {176, 182, 8}, {198, 240, 14}, {132, 262, 9}, {90, 244, 6}, {160, 300, 7}, {214, 200, 5}};
    for (const auto& b : bubbles) {
        c.Fill(Circle(b[0], b[1], b[2]), Solid({1, 1, 1, 0.28f}));
        c.Fill(Subtract(Circle(b[0], b[1], b[2]), Circle(b[0], b[1], b[2] - 2)), Solid({1, 1, 1, 0.7f}));
        c.Fill(Circle(b[0] - b[2] * 0.35f, b[1] - b[2] * 0.35f, b[2] * 0.25f), Solid({1, 1, 1, 0.9f}));
    }
    // The second circle is moved 12 pixels right and down, which leaves a crescent along the upper
    // left of the belly.
    c.Fill(Subtract(Circle(150, 222, 102), Circle(162, 234, 100)), [](float x, float y) {
        // The cosine of the angle between a point's direction from the centre and the upper-left
        // diagonal, cut off at 0. Directly left it is about 0.71, which gives an opacity of 0.75 *
        // 0.5 = 0.375; on the diagonal it is the full 0.75. The inner max prevents a division by
        // zero at the centre.
        const float toward = std::max(0.0f, -((x - 150) + (y - 222)) / (1.4142f * std::max(Len(x - 150, y - 222), 1.0f)));
        return Color{1, 1, 1, 0.75f * toward * toward};  // strongest toward the upper left, fading round the sides
    }, 2.0f);  // shine along the upper left
    c.Fill(Circle(84, 232, 7), Solid({1, 1, 1, 0.75f}));
    c.Fill(Capsule(130, 48, 130, 118, 5), Solid({1, 1, 1, 0.5f}));
    c.FillOutlined(RoundBox(150, 40, 48, 13, 6), VGradient(Shade(glass, 1.05f), Shade(glass, 0.85f), 27, 53), kInk, 7);  // lip
    c.FillOutlined(RoundBox(150, 18, 30, 16, 6), VGradient({0.82f, 0.6f, 0.38f, 1}, {0.6f, 0.4f, 0.24f, 1}, 2, 34), kInk, 6);  // cork
    c.Fill(Capsule(136, 10, 160, 10, 2), Solid({1, 1, 1, 0.3f}));
    return Make("logo_potion", c);
}

SpriteImage EssenceIcon(const std::string& name, Color kind) {
    Canvas c(96, 96);
    c.Fill(Circle(48, 50, 44), Radial(kind.WithAlpha(0.5f), kind.WithAlpha(0), 48, 50, 44), 10.0f);
    auto gem = Polygon({{48, 8}, {82, 38}, {48, 90}, {14, 38}});
    // The facets below cover only part of this base; the lower right one is left as it is and
    // serves as the shaded side.
    c.FillOutlined(gem, Solid(Shade(kind, 0.85f)), kInk, 5);
    c.Fill(Polygon({{48, 14}, {76, 38}, {20, 38}}), Solid(Shade(kind, 1.45f)));        // crown
    c.Fill(Polygon({{20, 40}, {48, 40}, {48, 83}}), Solid(Shade(kind, 1.15f)));        // lit pavilion
    c.Fill(Polygon({{48, 14}, {60, 38}, {36, 38}}), Solid({1, 1, 1, 0.35f}));
    c.Fill(Capsule(20, 39, 76, 39, 1.2f), Solid(kInk.WithAlpha(0.6f)));
    c.Fill(Circle(33, 30, 4), Solid({1, 1, 1, 0.9f}));
    return Make(name, c);
}

SpriteImage Bag() {  // the inventory: a tied leather sack
    Canvas c(96, 96);
    const Color leather{0.66f, 0.42f, 0.24f, 1};
    auto sack = Union(Ellipse(48, 62, 36, 30), Polygon({{34, 36}, {62, 36}, {72, 50}, {24, 50}}));
    c.FillOutlined(sack, Radial(Shade(leather, 1.3f), Shade(leather, 0.72f), 38, 52, 50), kInk, 4.5f);
    auto ruff = Union(Union(Circle(36, 22, 9), Circle(48, 18, 10)), Circle(60, 22, 9));
    c.FillOutlined(Union(ruff, RoundBox(48, 28, 16, 6, 3)), Solid(Shade(leather, 1.1f)), kInk, 4);
    // The band is painted over the place where the ruff and the sack meet and hides both outlines
    // there.
    c.FillOutlined(RoundBox(48, 34, 18, 4.5f, 3), Solid({0.92f, 0.78f, 0.4f, 1}), kInk, 2.5f);  // drawstring
    c.FillOutlined(Capsule(60, 36, 70, 46, 2.5f), Solid({0.92f, 0.78f, 0.4f, 1}), kInk, 1.5f);
    c.Fill(Subtract(Circle(48, 64, 13), Circle(48, 64, 11)), Solid(Shade(leather, 0.6f)));  // stitched patch
    c.Fill(Capsule(30, 54, 34, 72, 3), Solid({1, 1, 1, 0.2f}));
    return Make("icon_bag", c);
}

SpriteImage Quit() {  // an open door with the way out showing
    Canvas c(96, 96);
    c.FillOutlined(RoundBox(50, 50, 30, 42, 6), Solid({0.55f, 0.52f, 0.56f, 1}), kInk, 4);  // frame
    c.Fill(RoundBox(50, 52, 22, 36, 3), VGradient({0.98f, 0.92f, 0.62f, 1}, {0.98f, 0.8f, 0.4f, 1}, 16, 88));  // light beyond
    // The right edge, from y = 8 to 92, is taller than the left, from 16 to 88, so the door
    // appears to swing towards the viewer. It covers the left of the opening and leaves the light
    // visible on the right.
    auto door = Polygon({{28, 16}, {50, 8}, {50, 92}, {28, 88}});
    c.FillOutlined(door, VGradient(Shade(kWood, 1.2f), Shade(kWood, 0.85f), 8, 92), kInk, 3.5f);
    // These panels slope along the top just as the door does, to keep its perspective.
    for (float y : {34.0f, 66.0f}) c.Fill(Polygon({{32, y - 10}, {46, y - 12}, {46, y + 8}, {32, y + 8}}), Solid(Shade(kWood, 0.75f)));
    c.FillOutlined(Circle(44, 52, 3.5f), Solid({1.0f, 0.82f, 0.3f, 1}), kInk, 1.5f);
    return Make("icon_quit", c);
}

SpriteImage HandDrag() {  // a finger pressed down with the drag's motion behind it
    Canvas c(128, 96);
    for (int i = 0; i < 3; ++i) {
        // Three strokes at y 30, 44 and 58; the middle one starts 4 pixels later and ends 6
        // earlier, and each is fainter than the one above.
        const float y = 30 + 14.0f * static_cast<float>(i), len = 26 - 6.0f * static_cast<float>(i % 2);
        c.Fill(Capsule(8 + 4.0f * static_cast<float>(i % 2), y, 8 + len, y, 3.5f), Solid(kInk.WithAlpha(0.55f - 0.12f * static_cast<float>(i))));
    }
    c.Fill(Subtract(Circle(68, 22, 15), Circle(68, 22, 11)), Solid({1, 1, 1, 0.8f}));  // where it touches
    auto hand = Union(Capsule(68, 22, 68, 58, 9), RoundBox(80, 70, 24, 22, 10));
    c.FillOutlined(hand, Radial(Shade(kSkin, 1.08f), Shade(kSkin, 0.85f), 68, 34, 70), kInk, 4);
    for (float x : {84.0f, 96.0f}) c.Fill(Capsule(x, 54, x, 64, 2), Solid({0, 0, 0, 0.25f}));
    c.Fill(Ellipse(68, 18, 5, 4), Solid({1, 1, 1, 0.45f}));  // fingernail
    // The pivot is the touch point (68, 22), with y turned round because pivots count from the
    // bottom: about (0.53, 0.77). The 128 and 96 must match the canvas size.
    return Make("icon_hand_drag", c, {68.0f / 128, 1 - 22.0f / 96});
}

SpriteImage White() {
    Canvas c(4, 4);
    // A constant negative distance means inside everywhere, so all 16 pixels are covered fully and
    // no edge is softened, as a box that ended at the border might be.
    c.Fill([](float, float) { return -10.0f; }, Solid({1, 1, 1, 1}));
    return Make("white", c);
}

}  // namespace

// Paints everything anew on each call and keeps nothing, so the caller owns the result. The name
// strings are what other code can look the sprites up by; they are distinct here, and numbered
// frames count from 0.
std::vector<SpriteImage> BuildGameArt() {
    std::vector<SpriteImage> art;
    art.push_back(FloorTile("floor_tile", {0.86f, 0.78f, 0.64f, 1}, 1));
    art.push_back(FloorTile("floor_tile_dark", {0.66f, 0.6f, 0.52f, 1}, 2));
    art.push_back(GrassTile());
    art.push_back(PathTile());
    art.push_back(EmberTile());
    art.push_back(MeadowTile());
    art.push_back(ShopFloorTile());
    art.push_back(StreetTile());
    art.push_back(Tent("tent_purple", kPurple));
    art.push_back(Tent("tent_orange", kOrange));
    // The grey has no effect, because the empty pot does not use the liquid colour.
    art.push_back(Cauldron("cauldron", {0.3f, 0.3f, 0.3f, 1}, false));
    art.push_back(Cauldron("cauldron_purple", kPurple, true));
    art.push_back(Cauldron("cauldron_orange", kOrange, true));
    // The three frames match the thirds that BrewingCauldron divides its cycle into; another count
    // needs a change in both places.
    for (int f = 0; f < 3; ++f) {
        art.push_back(BrewingCauldron("cauldron_purple_brew_" + std::to_string(f), kPurple, f));
        art.push_back(BrewingCauldron("cauldron_orange_brew_" + std::to_string(f), kOrange, f));
    }
    art.push_back(Shelf());
    art.push_back(Cashier());
    art.push_back(Potion("potion_purple", kPurple));
    art.push_back(Potion("potion_orange", kOrange));
    art.push_back(Buyer("buyer_0", {0.3f, 0.7f, 0.55f, 1}, {0.35f, 0.22f, 0.12f, 1}));
    art.push_back(Buyer("buyer_1", {0.9f, 0.38f, 0.42f, 1}, {0.95f, 0.8f, 0.35f, 1}));
    art.push_back(Buyer("buyer_2", {0.36f, 0.52f, 0.9f, 1}, {0.15f, 0.12f, 0.12f, 1}));
    // Shirt and hair repeat the colours of the standing buyers above. They must be edited
    // together, or a buyer would change clothes on starting to walk.
    for (int f = 0; f < 2; ++f) {
        const std::string walk = "_walk_" + std::to_string(f);
        const float step = f == 0 ? 1.0f : -1.0f;
        art.push_back(Buyer("buyer_0" + walk, {0.3f, 0.7f, 0.55f, 1}, {0.35f, 0.22f, 0.12f, 1}, step));
        art.push_back(Buyer("buyer_1" + walk, {0.9f, 0.38f, 0.42f, 1}, {0.95f, 0.8f, 0.35f, 1}, step));
        art.push_back(Buyer("buyer_2" + walk, {0.36f, 0.52f, 0.9f, 1}, {0.15f, 0.12f, 0.12f, 1}, step));
    }
    art.push_back(Player("player_idle_0", 0, 0));
    art.push_back(Player("player_idle_1", 2, 0));
    // The stride goes -1, 0, 1, 0, with the body 3 pixels up at each extreme and down in between.
    // Frames 1 and 3 are the same picture as player_idle_0, as they pass the same values.
    art.push_back(Player("player_run_0", 3, -1));
    art.push_back(Player("player_run_1", 0, 0));
    art.push_back(Player("player_run_2", 3, 1));
    art.push_back(Player("player_run_3", 0, 0));
    art.push_back(Enemy("enemy_purple_0", kPurple, 0));
    art.push_back(Enemy("enemy_purple_1", kPurple, 1));
    art.push_back(Enemy("enemy_orange_0", kOrange, 0));
    art.push_back(Enemy("enemy_orange_1", kOrange, 1));
    for (int f = 0; f < 2; ++f) {
        const std::string n = std::to_string(f);
        // Draws the same picture as the enemy_purple frame of that number, under a second name.
        art.push_back(Enemy("enemy_slime_" + n, kPurple, static_cast<float>(f)));
        // The imp and the brute alternate between the two stride poses, while the slime goes from
        // rest to squashed.
        art.push_back(Imp("enemy_imp_" + n, f == 0 ? 1.0f : -1.0f));
        art.push_back(Brute("enemy_brute_" + n, f == 0 ? 1.0f : -1.0f));
    }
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
    art.push_back(WallStone());
    art.push_back(Hedge());
    art.push_back(GateWood());
    art.push_back(ConstructionSite());
    art.push_back(ExitArch());
    art.push_back(Rock());
    art.push_back(Flowers());
    art.push_back(LampPost());
    art.push_back(Barrel());
    art.push_back(Crate());
    art.push_back(Bench());
    art.push_back(SignBoard());
    art.push_back(Rug());
    art.push_back(Mushroom());
    art.push_back(Panel("ui_panel", {1.0f, 0.97f, 0.9f, 1}, {0.93f, 0.87f, 0.76f, 1}, {0.36f, 0.25f, 0.2f, 1}));
    art.push_back(Panel("ui_panel_dark", {0.3f, 0.26f, 0.36f, 1}, {0.2f, 0.17f, 0.25f, 1}, {0.08f, 0.06f, 0.1f, 1}));
    art.push_back(Button());
    // The empty colour is ignored, since the background variant uses its own fixed colours.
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
    art.push_back(HelperArrow());
    art.push_back(FillShape("fill_ring", true));
    art.push_back(FillShape("fill_disc", false));
    art.push_back(CoinStack());
    art.push_back(DeathPuff());
    art.push_back(EssenceSpark());
    art.push_back(Tab());
    art.push_back(SlideFrame());
    art.push_back(LogoPotion());
    art.push_back(EssenceIcon("icon_essence_purple", kPurple));
    art.push_back(EssenceIcon("icon_essence_orange", kOrange));
    art.push_back(Bag());
    art.push_back(Quit());
    art.push_back(HandDrag());
    return art;
}

}  // namespace engine::sdl
