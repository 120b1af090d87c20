// The static ground: composed once into pieces and drawn 1:1, it must show the picture the tiles make when
// drawn one by one, leave no seam between tiles at any zoom or camera offset, and a steady frame must not
// allocate in the renderer.
#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/sdl/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITree.h"

// Counts allocations while `g_counting` is on (this test executable only).
namespace {
std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};
}  // namespace

// Out of line, so that an optimiser does not pair the inlined malloc and free across the two.
[[gnu::noinline]] void* operator new(std::size_t n) {
    if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new[](std::size_t n) { return operator new(n); }
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
[[gnu::noinline]] void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    try {
        return operator new(n);
    } catch (...) {
        return nullptr;
    }
}
[[gnu::noinline]] void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept { return operator new(n, t); }
[[gnu::noinline]] void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

using namespace engine;

namespace {

constexpr int kWidth = 360, kHeight = 640;

std::string FontPath() {
    const std::string built = std::string(POTION_BUILD_DIR) + "/assets/fonts/DejaVuSans.ttf";
    if (std::filesystem::exists(built)) return built;
    return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

struct Surface {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* sw = SDL_CreateSoftwareRenderer(target);
    ~Surface() {
        SDL_DestroyRenderer(sw);
        SDL_FreeSurface(target);
    }
    std::vector<Uint32> Read() const {
        std::vector<Uint32> px(static_cast<std::size_t>(kWidth * kHeight));
        if (SDL_RenderReadPixels(sw, nullptr, SDL_PIXELFORMAT_RGBA32, px.data(), kWidth * 4) != 0) px.clear();
        return px;
    }
};

Camera& MakeCamera(float size, Vector2 at, Color background = {0.2f, 0.18f, 0.22f, 1}) {
    GameObject& camObj = GameObject::Create("Main Camera");
    camObj.SetTag("MainCamera");
    auto& cam = camObj.AddComponent<Camera>();
    cam.orthographicSize = size;
    cam.backgroundColor = background;
    camObj.transform().SetPosition({at.x, at.y, -10});
    return cam;
}

// A tile of exactly `units` world units at `at`.
SpriteRenderer& Tile(const char* sprite, Vector2 at, int order, float units = 1) {
    GameObject& go = GameObject::Create("Tile");
    go.transform().SetPosition({at.x, at.y, 0});
    auto& sr = go.AddComponent<SpriteRenderer>();
    sr.SetSprite(SpriteRegistry::Find(sprite));
    const Vector2 size = sr.size();
    go.transform().SetLocalScale({units / size.x, units / size.y, 1});
    sr.SetSortingOrder(order);
    return sr;
}

// Stacked ground as the level lays it: a tinted apron of big tiles, floors over part of it, a path over
// those, flipped and see-through tiles among them; a sprite on top.
std::vector<SpriteRenderer*> BuildGround() {
    std::vector<SpriteRenderer*> tiles;
    for (int y = -3; y <= 3; ++y)
        for (int x = -2; x <= 2; ++x) {
            SpriteRenderer& t = Tile("grass_tile", {2.0f * static_cast<float>(x), 2.0f * static_cast<float>(y)}, -110, 2);
            t.SetColor({0.45f, 0.55f, 0.45f, 1});
            tiles.push_back(&t);
        }
    for (int y = -2; y <= 1; ++y)
        for (int x = -1; x <= 1; ++x) {
            SpriteRenderer& t =
                Tile((x + y) % 2 == 0 ? "floor_tile" : "floor_tile_dark", {static_cast<float>(x), static_cast<float>(y)}, -100);
            if (x == 1) t.SetFlipX(true);
            if (x == 0 && y == 0) t.SetColor({1, 1, 1, 0.5f});
            tiles.push_back(&t);
        }
    for (int y = -3; y <= -2; ++y) tiles.push_back(&Tile("path_tile", {0, static_cast<float>(y)}, -90));
    GameObject& player = GameObject::Create("player");
    player.transform().SetPosition({0.2f, -0.4f, 0});
    player.AddComponent<SpriteRenderer>().SetSprite(SpriteRegistry::Find("player_idle_0"));
    return tiles;
}

int Channel(Uint32 px, int c) { return static_cast<int>((px >> (8 * c)) & 0xFFu); }

// Pixels that differ, with the first of them, for a readable failure.
::testing::AssertionResult SamePixels(const std::vector<Uint32>& shot, const std::vector<Uint32>& ref) {
    if (shot.size() != ref.size()) return ::testing::AssertionFailure() << "sizes differ";
    int differing = 0, first = -1, worst = 0;
    for (std::size_t i = 0; i < shot.size(); ++i)
        if (shot[i] != ref[i]) {
            if (first < 0) first = static_cast<int>(i);
            ++differing;
            for (int c = 0; c < 4; ++c) worst = std::max(worst, std::abs(Channel(shot[i], c) - Channel(ref[i], c)));
        }
    if (differing == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << differing << " pixels differ (by up to " << worst << "), the first at x "
                                         << first % kWidth << ", y " << first / kWidth;
}

// At whole-pixel placement the tiles' edges are where they always were, so the composed ground must give
// the very pixels of the tiles drawn one by one, on the first frame (drawn directly) and on later ones
// (from the pieces).
TEST(StaticGround, ComposedGroundShowsThePictureOfItsTiles) {
    Surface s;
    ASSERT_NE(s.sw, nullptr) << SDL_GetError();
    sdl::Renderer renderer(s.sw, FontPath());
    renderer.CreateArt();
    Engine eng;
    MakeCamera(3.2f, {0, -1});  // 100 pixels per unit
    std::vector<SpriteRenderer*> tiles = BuildGround();
    eng.Step(0.02f);

    renderer.DrawFrame();
    renderer.DrawFrame();  // prepared copies in place, as on any later frame
    const std::vector<Uint32> reference = s.Read();
    EXPECT_EQ(renderer.lastFrame().groundChunks, 0);

    for (SpriteRenderer* t : tiles) t->SetStatic(true);
    // Under a drawer that draws before the world, the tiles are drawn one by one.
    const DrawerToken first = RegisterDrawer(DrawOrder::World - 1, [](DrawContext&) {});
    renderer.DrawFrame();
    UnregisterDrawer(first);
    EXPECT_EQ(renderer.lastFrame().groundChunks, 0);
    EXPECT_GT(renderer.lastFrame().sprites, 1);
    EXPECT_TRUE(SamePixels(s.Read(), reference)) << "drawn directly";
    for (int frame = 0; frame < 3; ++frame) {
        renderer.DrawFrame();
        ASSERT_GT(renderer.lastFrame().groundChunks, 0);
        EXPECT_EQ(renderer.lastFrame().sprites, 1);
        EXPECT_TRUE(SamePixels(s.Read(), reference)) << "from the pieces, frame " << frame;
    }
    EXPECT_GT(renderer.groundPixels(), 0u);

    // A tile changed through its renderer is composed again (the apron's below the path, in view).
    SpriteRenderer& apron = *tiles[7];
    apron.SetColor({1, 0, 0, 1});
    renderer.DrawFrame();
    renderer.DrawFrame();
    EXPECT_FALSE(SamePixels(s.Read(), reference));
    apron.SetColor({0.45f, 0.55f, 0.45f, 1});
    renderer.DrawFrame();
    renderer.DrawFrame();
    EXPECT_TRUE(SamePixels(s.Read(), reference));

    // A zoom that then holds: the pieces at the old scale are drawn scaled while pieces at the new one come
    // in a few a frame, and the frame ends as the tiles' picture at the new scale.
    for (SpriteRenderer* t : tiles) t->SetStatic(false);
    Camera::main()->orthographicSize = 4.0f;  // 80 pixels per unit
    renderer.DrawFrame();
    renderer.DrawFrame();
    const std::vector<Uint32> zoomed = s.Read();
    for (SpriteRenderer* t : tiles) t->SetStatic(true);
    Camera::main()->orthographicSize = 3.2f;
    renderer.DrawFrame();
    renderer.DrawFrame();
    EXPECT_TRUE(SamePixels(s.Read(), reference));
    Camera::main()->orthographicSize = 4.0f;
    renderer.DrawFrame();
    EXPECT_GT(renderer.lastFrame().groundChunks, 0);
    int frames = 1;
    for (; frames < 10 && !SamePixels(s.Read(), zoomed); ++frames) renderer.DrawFrame();
    EXPECT_TRUE(SamePixels(s.Read(), zoomed));
    EXPECT_GT(frames, 2) << "the new pieces come in over several frames";
}

// A sprite sorted below a static one keeps it out of the composed ground, which then keeps draw order.
TEST(StaticGround, StaticSpritesAboveOtherDrawablesKeepTheirPlace) {
    Surface s;
    sdl::Renderer renderer(s.sw, FontPath());
    renderer.CreateArt();
    Engine eng;
    MakeCamera(3.2f, {0, 0});
    SpriteRenderer& below = Tile("floor_tile", {0, 0}, -200, 3);
    SpriteRenderer& ground = Tile("floor_tile_dark", {0, 0}, -100, 2);
    eng.Step(0.02f);
    renderer.DrawFrame();
    renderer.DrawFrame();
    const std::vector<Uint32> reference = s.Read();
    ground.SetStatic(true);
    for (int frame = 0; frame < 3; ++frame) {
        renderer.DrawFrame();
        EXPECT_EQ(renderer.lastFrame().groundChunks, 0);
        EXPECT_TRUE(SamePixels(s.Read(), reference));
    }
    below.SetStatic(true);  // now both lead the draw list
    renderer.DrawFrame();
    renderer.DrawFrame();
    EXPECT_GT(renderer.lastFrame().groundChunks, 0);
    EXPECT_TRUE(SamePixels(s.Read(), reference));
}

// Sprites and effects come and go all the time in play; the pieces stay until a static sprite changes.
TEST(StaticGround, DrawablesComingAndGoingKeepThePieces) {
    Surface s;
    sdl::Renderer renderer(s.sw, FontPath());
    renderer.CreateArt();
    Engine eng;
    MakeCamera(3.2f, {0.25f, -0.5f});
    std::vector<SpriteRenderer*> tiles = BuildGround();
    for (SpriteRenderer* t : tiles) t->SetStatic(true);
    eng.Step(0.02f);
    int made = 0;
    for (int frame = 0; frame < 40; ++frame) {
        renderer.DrawFrame();
        made += renderer.lastFrame().groundPiecesMade;
    }
    ASSERT_GT(made, 0);
    renderer.DrawFrame();
    ASSERT_EQ(renderer.lastFrame().groundPiecesMade, 0) << "the view and the ring around it are made";

    GameObject& buyer = GameObject::Create("buyer");
    buyer.AddComponent<SpriteRenderer>().SetSprite(SpriteRegistry::Find("buyer_0"));
    eng.Step(0.02f);
    renderer.DrawFrame();
    EXPECT_EQ(renderer.lastFrame().groundPiecesMade, 0);
    EXPECT_EQ(renderer.lastFrame().sprites, 2);
    Destroy(&buyer);
    eng.Step(0.02f);
    renderer.DrawFrame();
    EXPECT_EQ(renderer.lastFrame().groundPiecesMade, 0);
    EXPECT_EQ(renderer.lastFrame().sprites, 1);

    tiles.back()->SetFlipX(true);
    renderer.DrawFrame();
    EXPECT_GT(renderer.lastFrame().groundPiecesMade, 0);
}

// Tiles of one flat colour meeting edge to edge over the whole view: at fractional scales and camera
// positions every pixel must still be the tiles' colour, never the background between two of them.
TEST(StaticGround, NoSeamBetweenTilesAtAnyZoomOrOffset) {
    Surface s;
    sdl::Renderer renderer(s.sw, FontPath());
    sdl::SpriteImage flat;
    flat.name = "test_flat_tile";
    flat.width = flat.height = 16;
    flat.pixelsPerUnit = 16;
    flat.rgba.assign(16 * 16, 0xFF3C78B4u);  // r 180, g 120, b 60
    renderer.AddSprites({flat});
    Engine eng;
    Camera& cam = MakeCamera(3.2f, {0, 0}, {0, 0, 0, 1});
    for (int y = -12; y <= 12; ++y)
        for (int x = -8; x <= 8; ++x)
            Tile("test_flat_tile", {static_cast<float>(x), static_cast<float>(y)}, -100).SetStatic(true);
    eng.Step(0.02f);

    const float zooms[] = {2.3f, 3.2f, 3.77f, 4.1f, 5.55f, 7.0f};
    const Vector2 offsets[] = {{0, 0}, {0.013f, 0.37f}, {0.5f, 0.5f}, {-1.234f, 2.718f}, {0.3331f, -0.0049f}};
    for (float zoom : zooms)
        for (Vector2 at : offsets) {
            cam.orthographicSize = zoom;
            cam.transform().SetPosition({at.x, at.y, -10});
            for (int frame = 0; frame < 2; ++frame) {  // while zooming (the last pieces scaled), then composed again
                renderer.DrawFrame();
                EXPECT_GT(renderer.lastFrame().groundChunks, 0);
                const std::vector<Uint32> px = s.Read();
                ASSERT_FALSE(px.empty());
                int seams = 0;
                for (Uint32 p : px)
                    if (std::abs(Channel(p, 0) - 180) > 4 || std::abs(Channel(p, 1) - 120) > 4 ||
                        std::abs(Channel(p, 2) - 60) > 4)
                        ++seams;
                EXPECT_EQ(seams, 0) << "zoom " << zoom << " at " << at.x << ", " << at.y << " frame " << frame;
            }
        }
}

// Once every picture of a frame has its prepared copy, a frame allocates nothing in the renderer: world
// sprites, the composed ground, particles, a drawer, sliced, filled and radial images (a ring filling up
// changes each frame) and outlined text. The UI tree's own walk is counted apart: what the renderer adds
// to it must be nothing.
TEST(StaticGround, SteadyFramesAllocateNothingInTheRenderer) {
    Surface s;
    sdl::Renderer renderer(s.sw, FontPath());
    renderer.CreateArt();
    Engine eng;
    MakeCamera(3.2f, {0.37f, -0.21f});
    for (SpriteRenderer* t : BuildGround()) t->SetStatic(true);
    for (int i = 0; i < 30; ++i) {
        GameObject& go = GameObject::Create("walker");
        go.transform().SetPosition({-1.5f + 0.1f * static_cast<float>(i), -1.0f + 0.05f * static_cast<float>(i), 0});
        go.transform().SetLocalScale({0.8f, 0.8f, 1});
        auto& sr = go.AddComponent<SpriteRenderer>();
        sr.SetSprite(SpriteRegistry::Find(i % 2 ? "buyer_0" : "enemy_orange_0"));
        sr.SetSortingOrder(i % 5);
        sr.SetColor({1, 1, 1, i % 3 == 0 ? 0.6f : 1.0f});
    }
    GameObject& fx = GameObject::Create("Burst");
    auto& ps = fx.AddComponent<ParticleSystem>();
    ps.Seed(3);
    ps.main.startLifetimeMin = ps.main.startLifetimeMax = 100;
    ps.emission.bursts = {{0, 12}};
    const DrawerToken drawer = RegisterDrawer(DrawOrder::WorldUI + 1, [](DrawContext& ctx) {
        ctx.FillRect({10, 10}, {40, 20}, {0, 0, 0, 0.5f});
    });

    GameObject& canvasObj = GameObject::Create("Canvas");
    canvasObj.AddComponent<RectTransform>();
    canvasObj.AddComponent<Canvas>();
    auto ui = [&](Vector2 anchor, Vector2 pos, Vector2 size) -> GameObject& {
        GameObject& go = GameObject::Create("ui", &canvasObj.transform());
        auto& rt = go.AddComponent<RectTransform>();
        rt.SetAnchors(anchor, anchor);
        rt.SetSizeDelta(size);
        rt.SetAnchoredPosition(pos);
        return go;
    };
    auto& panel = ui({0.5f, 1}, {0, -130}, {900, 200}).AddComponent<Image>();
    panel.SetSprite(SpriteRegistry::Find("ui_panel"));
    panel.type = ImageType::Sliced;
    auto& bar = ui({0.5f, 0}, {0, 290}, {780, 56}).AddComponent<Image>();
    bar.SetSprite(SpriteRegistry::Find("ui_bar_fill"));
    bar.type = ImageType::Filled;
    bar.fillMethod = FillMethod::Horizontal;
    bar.SetFillAmount(0.6f);
    auto& ring = ui({1, 0}, {-150, 130}, {180, 180}).AddComponent<Image>();
    ring.SetSprite(SpriteRegistry::Find("ui_circle"));
    ring.type = ImageType::Filled;
    ring.fillMethod = FillMethod::Radial360;
    auto& label = ui({0.5f, 0.5f}, {0, 0}, {600, 140}).AddComponent<Text>();
    label.SetText("Upgrade");
    label.fontSize = 64;
    label.outlineColor = {0.1f, 0.25f, 0.1f, 1};
    eng.Step(0.02f);

    // The ring goes once round before counting: buffers grow to the largest shape once.
    for (int frame = 0; frame <= 50; ++frame) {
        ring.SetFillAmount(static_cast<float>(frame) / 50.0f);
        renderer.DrawFrame();
    }
    std::vector<Graphic*> graphics;
    graphics.reserve(64);
    auto walk = [&graphics] {
        for (int pass = 0; pass < 3; ++pass)
            for (Canvas* c : SortedRootCanvases())
                if (pass == 1) {
                    graphics.clear();
                    CollectGraphics(*c, graphics);
                }
    };
    long walkAllocations = 0, frameAllocations = 0;
    for (int frame = 0; frame < 40; ++frame) {
        ring.SetFillAmount(0.013f + 0.024f * static_cast<float>(frame));  // fills not drawn before
        g_allocations = 0;
        g_counting = true;
        walk();
        g_counting = false;
        walkAllocations += g_allocations;
        g_allocations = 0;
        g_counting = true;
        renderer.DrawFrame();
        g_counting = false;
        frameAllocations += g_allocations;
    }
    UnregisterDrawer(drawer);
    EXPECT_GT(renderer.lastFrame().groundChunks, 0);
    EXPECT_GT(renderer.lastFrame().particles, 0);
    EXPECT_EQ(renderer.lastFrame().texts, 1);
    EXPECT_EQ(frameAllocations - walkAllocations, 0) << "the UI tree walk alone makes " << walkAllocations;
}

}  // namespace
