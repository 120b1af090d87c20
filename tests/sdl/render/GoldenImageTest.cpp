/*
 * Builds one fixed scene of sprites, particles and UI, draws it with SDL's software renderer and
 * compares the pixels with a reference PNG. Both tests take the same path: make a surface and its
 * renderer, create the art, construct the Engine, fill the scene, step it three times, draw and
 * read the pixels back. The art has to come before the scene, whose helpers look sprites up by
 * name in a shared registry. The first test can also rewrite the reference; the second draws the
 * scene twice to compare a frame made with prepared copies, then empties it to see the copies
 * dropped.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "RenderTestSupport.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/sdl/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {

using render_test::FontPath;
using render_test::kHeight;
using render_test::kWidth;

// The name is both the object's name and the registry key, so it must be one that CreateArt has
// drawn by then. Callers use the returned reference to set flip, colour, material or rotation.
SpriteRenderer& Sprite(const char* name, Vector3 pos, int order = 0, float scale = 1) {
    GameObject& go = GameObject::Create(name);
    go.transform().SetPosition(pos);
    go.transform().SetLocalScale({scale, scale, 1});
    auto& sr = go.AddComponent<SpriteRenderer>();
    sr.SetSprite(SpriteRegistry::Find(name));
    sr.SetSortingOrder(order);
    return sr;
}

// The RectTransform is added first, then the graphic G that is returned. Both anchors get the same
// point, so size is given outright and pos is an offset from that point.
template <class G>
G& Ui(Transform& parent, Vector2 anchor, Vector2 pos, Vector2 size) {
    GameObject& go = GameObject::Create("ui", &parent);
    auto& rt = go.AddComponent<RectTransform>();
    rt.SetAnchors(anchor, anchor);
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(pos);
    return go.AddComponent<G>();
}

// Sprites (sorting, flip, rotation, scale, alpha, flash), particles, a world-space fill bar, and an
// overlay canvas with a sliced panel, filled bars, an icon and text.
void BuildFixture() {
    GameObject& camObj = GameObject::Create("Main Camera");
    camObj.SetTag("MainCamera");
    auto& cam = camObj.AddComponent<Camera>();
    cam.orthographicSize = 3.2f;  // 100 pixels per unit at 640 pixels high
    cam.backgroundColor = {0.2f, 0.18f, 0.22f, 1};
    camObj.transform().SetPosition({0, 0, -10});

    // Five columns by eight rows make 40 tiles of one unit, more than the 3.6 by 6.4 units in
    // view. Comparing the remainder with 0 also suits negative sums: x = -2, y = -1 gives -3 % 2 =
    // -1, which picks the dark tile.
    for (int y = -4; y <= 3; ++y)
        for (int x = -2; x <= 2; ++x)
            Sprite((x + y) % 2 == 0 ? "floor_tile" : "floor_tile_dark", {static_cast<float>(x), static_cast<float>(y), 0}, -100);
    Sprite("tent_purple", {-0.6f, 1.3f, 0}, 1, 0.9f);
    Sprite("cauldron_orange", {1.05f, 1.0f, 0}, 2);
    Sprite("shelf", {0.9f, -0.3f, 0}, 1);
    Sprite("potion_purple", {0.55f, 0.1f, 0}, 3);
    Sprite("potion_orange", {1.2f, 0.1f, 0}, 3);
    Sprite("player_idle_0", {-0.9f, -1.1f, 0}, 5);
    Sprite("enemy_orange_0", {0.9f, -1.9f, 0}, 5).SetFlipX(true);
    Sprite("enemy_purple_0", {-0.3f, -1.75f, 0}, 6).SetMaterial(Materials::FlashWhite());
    SpriteRenderer& buyer = Sprite("buyer_1", {-1.4f, 0.0f, 0}, 5);
    buyer.SetColor({1, 1, 1, 0.5f});
    SpriteRenderer& wand = Sprite("wand", {-0.35f, -0.9f, 0}, 7);
    wand.transform().SetEulerAngles({0, 0, -40});
    Sprite("essence_purple", {-1.35f, -1.75f, 0}, 7, 1.2f);

    GameObject& fx = GameObject::Create("Burst");
    fx.transform().SetPosition({0.35f, -0.95f, 0});
    auto& ps = fx.AddComponent<ParticleSystem>();
    // A fixed seed repeats the same random burst on every run; without it the particles could not
    // match a stored picture.
    ps.Seed(7);
    ps.main.startSpeedMin = 1;
    ps.main.startSpeedMax = 2;
    ps.main.startLifetimeMin = ps.main.startLifetimeMax = 1;
    ps.main.startColor = {1, 0.85f, 0.3f, 1};
    ps.main.startSizeMin = ps.main.startSizeMax = 0.18f;
    ps.emission.bursts = {{0, 24}};
    ps.sortingOrder = 10;

    // A world-space canvas: a fill bar floating over the cauldron, as unlock areas show theirs.
    GameObject& worldUi = GameObject::Create("WorldCanvas");
    worldUi.transform().SetPosition({0.95f, 2.15f, 0});
    // At this scale the 160 by 36 canvas becomes 1.6 by 0.36 world units, which the camera shows
    // as 160 by 36 pixels.
    worldUi.transform().SetLocalScale({0.01f, 0.01f, 1});
    worldUi.AddComponent<RectTransform>().SetSizeDelta({160, 36});
    worldUi.AddComponent<Canvas>().renderMode = RenderMode::WorldSpace;
    auto& worldBg = Ui<Image>(worldUi.transform(), {0.5f, 0.5f}, {0, 0}, {160, 36});
    worldBg.SetSprite(SpriteRegistry::Find("ui_bar_bg"));
    worldBg.type = ImageType::Sliced;
    // Smaller than its background by 5 units on each side, so a rim stays visible. A fill of 0.3
    // covers 45 of its 150 units.
    auto& worldFill = Ui<Image>(worldUi.transform(), {0.5f, 0.5f}, {0, 0}, {150, 26});
    worldFill.SetSprite(SpriteRegistry::Find("ui_bar_fill"));
    worldFill.SetColor({1.0f, 0.6f, 0.2f, 1});
    worldFill.type = ImageType::Filled;
    worldFill.fillMethod = FillMethod::Horizontal;
    worldFill.SetFillAmount(0.3f);

    GameObject& canvasObj = GameObject::Create("Canvas");
    canvasObj.AddComponent<RectTransform>();
    canvasObj.AddComponent<Canvas>();
    Transform& root = canvasObj.transform();
    auto& panel = Ui<Image>(root, {0.5f, 1}, {0, -130}, {900, 200});
    panel.SetSprite(SpriteRegistry::Find("ui_panel"));
    panel.type = ImageType::Sliced;
    auto& coin = Ui<Image>(panel.transform(), {0, 0.5f}, {100, 0}, {120, 120});
    coin.SetSprite(SpriteRegistry::Find("icon_coin"));
    auto& money = Ui<Text>(panel.transform(), {0.5f, 0.5f}, {60, 0}, {600, 140});
    money.SetText("1250");
    money.fontSize = 96;
    money.bold = true;
    money.SetColor({0.3f, 0.2f, 0.15f, 1});
    money.alignment = TextAnchor::MiddleLeft;

    auto& barBg = Ui<Image>(root, {0.5f, 0}, {0, 290}, {800, 70});
    barBg.SetSprite(SpriteRegistry::Find("ui_bar_bg"));
    barBg.type = ImageType::Sliced;
    // Shares anchor and position with barBg, leaving a rim of 10 at the ends and 7 above and
    // below; move the two together.
    auto& bar = Ui<Image>(root, {0.5f, 0}, {0, 290}, {780, 56});
    bar.SetSprite(SpriteRegistry::Find("ui_bar_fill"));
    bar.SetColor({0.4f, 0.85f, 0.35f, 1});
    bar.type = ImageType::Filled;
    bar.fillMethod = FillMethod::Horizontal;
    bar.fillOrigin = FillOrigin::Left;
    bar.SetFillAmount(0.6f);
    auto& radial = Ui<Image>(root, {1, 0}, {-150, 130}, {180, 180});
    radial.SetSprite(SpriteRegistry::Find("ui_circle"));
    radial.SetColor({0.95f, 0.75f, 0.2f, 0.9f});
    radial.type = ImageType::Filled;
    radial.fillMethod = FillMethod::Radial360;
    radial.SetFillAmount(0.35f);
    auto& button = Ui<Image>(root, {0.5f, 0}, {-120, 130}, {440, 140});
    button.SetSprite(SpriteRegistry::Find("ui_button"));
    button.type = ImageType::Sliced;
    button.SetColor({0.45f, 0.8f, 0.35f, 1});
    auto& label = Ui<Text>(button.transform(), {0.5f, 0.5f}, {0, 6}, {400, 120});
    label.SetText("Upgrade");
    label.fontSize = 64;
    label.bold = true;
    label.outlineColor = {0.1f, 0.25f, 0.1f, 1};
}

// Rows are packed without padding, 4 bytes per pixel in the order red, green, blue, alpha. An
// empty rgba marks a picture that could not be loaded or read.
struct Pixels {
    int w = 0, h = 0;
    std::vector<Uint8> rgba;
};

// A file that cannot be loaded or converted gives an empty picture of size 0 by 0, which callers
// notice when they compare sizes. Converting brings any PNG format to the byte order ReadBack
// uses.
Pixels LoadPng(const std::string& path) {
    Pixels p;
    SDL_Surface* raw = IMG_Load(path.c_str());
    if (!raw) return p;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!s) return p;
    p.w = s->w;
    p.h = s->h;
    p.rgba.resize(static_cast<std::size_t>(p.w * p.h * 4));
    // Copied row by row because SDL may pad a surface's rows, making pitch larger than w * 4.
    for (int y = 0; y < p.h; ++y)
        std::memcpy(&p.rgba[static_cast<std::size_t>(y * p.w * 4)], static_cast<Uint8*>(s->pixels) + y * s->pitch,
                    static_cast<std::size_t>(p.w * 4));
    SDL_FreeSurface(s);
    return p;
}

bool SavePng(const Pixels& p, const std::string& path) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // The surface borrows the pixels instead of copying them, so p must outlive it;
    // SDL_FreeSurface leaves borrowed memory alone. The cast is there for SDL's signature, as
    // saving just reads.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Uint8*>(p.rgba.data()), p.w, p.h, 32, p.w * 4,
                                                        SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

// Small differences (rounding in a different build of the rasterisers) pass; a changed picture does not.
void ExpectAlike(const Pixels& shot, const Pixels& ref, const std::string& artifact) {
    // A missing reference arrives as an empty picture and fails here. The assertion leaves this
    // helper alone; the calling test runs on.
    ASSERT_EQ(shot.rgba.size(), ref.rgba.size());
    std::size_t differing = 0;
    double total = 0;
    for (std::size_t i = 0; i < shot.rgba.size(); i += 4) {
        int worst = 0;
        // Alpha is left out; worst is the largest difference among red, green and blue.
        for (int c = 0; c < 3; ++c) {
            const int d = std::abs(static_cast<int>(shot.rgba[i + c]) - static_cast<int>(ref.rgba[i + c]));
            worst = std::max(worst, d);
            total += d;
        }
        if (worst > 24) ++differing;
    }
    const double pixels = static_cast<double>(shot.rgba.size() / 4);
    // For 360 by 640 pixels the limit is 1152 pixels off by more than 24 levels, so a changed
    // patch of 40 by 40 (1600 pixels) fails.
    EXPECT_LE(static_cast<double>(differing) / pixels, 0.005) << differing << " pixels differ; see " << artifact;
    // The mean catches what the count above misses: a shift of 2 levels everywhere leaves
    // differing at 0 but averages 2, over the limit.
    EXPECT_LE(total / (pixels * 3), 1.5) << "see " << artifact;
}

// Copies the whole target, so the result outlives the renderer. On failure rgba is emptied while w
// and h keep their values, so check rgba.
Pixels ReadBack(SDL_Renderer* sw) {
    Pixels p;
    p.w = kWidth;
    p.h = kHeight;
    p.rgba.resize(static_cast<std::size_t>(kWidth * kHeight * 4));
    if (SDL_RenderReadPixels(sw, nullptr, SDL_PIXELFORMAT_RGBA32, p.rgba.data(), kWidth * 4) != 0) p.rgba.clear();
    return p;
}

TEST(GoldenImage, FixtureSceneMatchesTheReference) {
    ASSERT_NE(IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG, 0);
    // The software renderer on a plain surface: the same pixels on every machine with these libraries.
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(target, nullptr);
    SDL_Renderer* sw = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(sw, nullptr) << SDL_GetError();

    Pixels shot;
    {
        // The inner scope ends the wrapper, and the Engine made after it, before sw is destroyed
        // below; the test keeps ownership of sw.
        sdl::Renderer renderer(sw, FontPath());
        ASSERT_TRUE(renderer.hasFont());
        renderer.CreateArt();
        Engine eng;
        BuildFixture();
        // Three steps make 0.15 s, well within the particles' 1 s lifetime, so all 24 are still
        // there to be counted.
        eng.StepFrames(3, 0.05f);  // the burst fans out
        renderer.DrawFrame();
        // The fixture holds 51 sprite renderers, 40 of them floor tiles, so a count above 40
        // cannot come from tiles alone.
        EXPECT_GT(renderer.lastFrame().sprites, 40);
        EXPECT_EQ(renderer.lastFrame().particles, 24);
        EXPECT_EQ(renderer.lastFrame().texts, 2);
        shot = ReadBack(sw);
        ASSERT_FALSE(shot.rgba.empty()) << SDL_GetError();
    }
    // The renderer draws into target, so it has to go before the surface does.
    SDL_DestroyRenderer(sw);
    SDL_FreeSurface(target);

    // Kept for a person to look at.
    const std::string artifact = std::string(POTION_BUILD_DIR) + "/artifacts/golden_scene.png";
    // Saved ahead of the comparison, so the picture is there to inspect when the comparison fails.
    ASSERT_TRUE(SavePng(shot, artifact)) << IMG_GetError();

    const std::string reference = std::string(POTION_TEST_DATA_DIR) + "/golden/scene.png";
    // Any value switches this on, even an empty one. The test then ends as skipped, since
    // comparing the picture with itself would prove nothing.
    if (std::getenv("POTION_UPDATE_GOLDEN")) {
        ASSERT_TRUE(SavePng(shot, reference));
        GTEST_SKIP() << "reference rewritten: " << reference;
    }
    const Pixels ref = LoadPng(reference);
    ASSERT_EQ(ref.w, kWidth) << "no reference at " << reference << " (POTION_UPDATE_GOLDEN=1 writes it)";
    ASSERT_EQ(ref.h, kHeight);

    ExpectAlike(shot, ref, artifact);
    IMG_Quit();
}

// The software renderer draws a picture seen twice at one size and colour from a scaled, tinted copy:
// a frame drawn from copies is the picture drawn directly, and copies go once nothing draws them.
TEST(GoldenImage, PreparedCopiesDrawTheSamePicture) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(target, nullptr);
    SDL_Renderer* sw = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(sw, nullptr) << SDL_GetError();
    {
        sdl::Renderer renderer(sw, FontPath());
        renderer.CreateArt();
        Engine eng;
        BuildFixture();
        eng.StepFrames(3, 0.05f);
        renderer.DrawFrame();
        // Taken out now because the next DrawFrame replaces the figures in lastFrame(). The engine
        // is not stepped between the two frames, so both show the same scene.
        const int firstCopies = renderer.lastFrame().fromCopies;
        renderer.DrawFrame();
        const Pixels copied = ReadBack(sw);
        EXPECT_GT(renderer.lastFrame().fromCopies, firstCopies);  // the first frame prepares only what it drew twice
        EXPECT_GT(renderer.preparedPixels(), 0u);
        const std::string artifact = std::string(POTION_BUILD_DIR) + "/artifacts/golden_scene_copies.png";
        ASSERT_TRUE(SavePng(copied, artifact));
        // The reference was drawn before copies existed.
        ExpectAlike(copied, LoadPng(std::string(POTION_TEST_DATA_DIR) + "/golden/scene.png"), artifact);

        // The camera goes too, so the frames below are drawn with nothing in the scene at all.
        for (GameObject* root : SceneManager::GetActiveScene().GetRootGameObjects()) Destroy(root);
        eng.Step(0.05f);
        // Copies may outlive their last use for a while; 70 frames is the longest this test lets
        // them stay.
        for (int i = 0; i < 70; ++i) renderer.DrawFrame();
        EXPECT_EQ(renderer.preparedPixels(), 0u);
    }
    SDL_DestroyRenderer(sw);
    SDL_FreeSurface(target);
}

}  // namespace
