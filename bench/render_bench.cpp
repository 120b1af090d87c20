// 2,000 sprites and 200 UI elements per frame: through the engine's renderer, and through a plain
// SDL loop drawing the same textures at the same places. Both draw with the software renderer into
// a 540x960 surface, so the ratio measures our renderer's own cost.
#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/sdl/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {

constexpr int kW = 540, kH = 960, kSprites = 2000, kImages = 150, kTexts = 50;
// Sprite i takes entry i % 10, so the modulus in the fixture's loop has to follow the length of
// this list.
const char* const kArt[] = {"potion_purple", "potion_orange", "essence_purple", "essence_orange", "buyer_0",
                            "enemy_purple_0", "enemy_orange_1", "floor_tile", "icon_coin", "player_idle_0"};

// The first path is relative to the working directory, so the folder the benchmark is started from
// decides which font both the renderer and the direct text use.
std::string FontPath() {
    const std::string built = "assets/fonts/DejaVuSans.ttf";
    if (std::filesystem::exists(built)) return built;
    return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

// One ready-made draw for the direct loop: dst is in surface pixels from the top left, angle in
// SDL's clockwise degrees. The texture is borrowed, so a quad must not outlive the fixture that
// filled it.
struct Quad {
    SDL_Texture* tex;
    SDL_FRect dst;
    double angle;
    SDL_Color color;
    bool flip;
};

// One scene, shared by both benchmarks so they draw the same work.
struct Fixture {
    // These three initialisers run in declaration order and each needs the one before it, so the
    // members must keep this order.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    std::unique_ptr<sdl::Renderer> renderer = std::make_unique<sdl::Renderer>(sdl, FontPath());
    std::unique_ptr<Engine> engine;
    std::vector<Quad> world, ui;
    TTF_Font* font = nullptr;
    std::vector<SDL_Texture*> textTextures;

    explicit Fixture(float spriteScale) {
        renderer->CreateArt();
        engine = std::make_unique<Engine>();
        // The fixed seed gives every rebuild the same layout. The ranges keep sprite centres on
        // the surface: x = 2.6 lands at 270 + 260 = 530 of 540 pixels.
        std::mt19937 rng(42);
        std::uniform_real_distribution<float> ux(-2.6f, 2.6f), uy(-4.6f, 4.6f), rot(-30, 30), sc(0.6f * spriteScale, 1.2f * spriteScale);
        GameObject& camObj = GameObject::Create("Main Camera");
        camObj.SetTag("MainCamera");
        camObj.AddComponent<Camera>().orthographicSize = 4.8f;  // 100 px per unit
        camObj.transform().SetPosition({0, 0, -10});
        for (int i = 0; i < kSprites; ++i) {
            const Sprite* s = SpriteRegistry::Find(kArt[i % 10]);
            GameObject& go = GameObject::Create("s");
            const float x = ux(rng), y = uy(rng), r = (i % 3 == 0) ? rot(rng) : 0.0f, k = sc(rng);
            go.transform().SetPosition({x, y, 0});
            go.transform().SetEulerAngles({0, 0, r});
            go.transform().SetLocalScale({k, k, 1});
            auto& sr = go.AddComponent<SpriteRenderer>();
            sr.SetSprite(s);
            sr.SetSortingOrder(i % 7);
            sr.SetFlipX(i % 5 == 0);
            sr.SetColor({1, 1, 1, i % 4 == 0 ? 0.7f : 1.0f});
            const float w = static_cast<float>(s->width) * k, h = static_cast<float>(s->height) * k;
            // World y points up and SDL's down, hence the subtraction: a sprite at (1, 2) is
            // centred on pixel (370, 280). The quad then steps back half its size to reach its
            // corner.
            const float cx = x * 100 + kW / 2.0f, cy = kH / 2.0f - y * 100;  // pivot offsets ignored: same cost
            // The angle changes sign because SDL turns clockwise for positive values. Alpha 178 is
            // 0.7 * 255 cut to a whole number. Quads stay in creation order; the sorting orders
            // are given to the engine's sprites alone.
            world.push_back({renderer->TextureOf(*s), {cx - w / 2, cy - h / 2, w, h}, -r,
                             {255, 255, 255, static_cast<Uint8>(i % 4 == 0 ? 178 : 255)}, i % 5 == 0});
        }
        GameObject& canvasObj = GameObject::Create("Canvas");
        canvasObj.AddComponent<RectTransform>();
        canvasObj.AddComponent<Canvas>();
        if (TTF_WasInit() == 0) TTF_Init();
        // Size 24 is the engine text's 48 at the half scale of this surface.
        font = TTF_OpenFont(FontPath().c_str(), 24);
        for (int i = 0; i < kImages + kTexts; ++i) {
            GameObject& go = GameObject::Create("ui", &canvasObj.transform());
            auto& rt = go.AddComponent<RectTransform>();
            rt.SetAnchors({0, 0}, {0, 0});
            rt.SetSizeDelta({120, 90});
            const float px = 80.0f + static_cast<float>(i % 12) * 85, py = 80.0f + static_cast<float>(i / 12) * 105;
            rt.SetAnchoredPosition({px, py});
            const float scale = 0.5f;  // 540x960 against the 1080x1920 reference
            // The anchors are at the bottom left, so y is flipped here, and 120 x 90 halves to 60
            // x 45. For i = 0, (80, 80) becomes centre (40, 920) and corner (10, 897.5).
            const SDL_FRect dst{px * scale - 30, kH - py * scale - 22.5f, 60, 45};
            if (i < kImages) {
                auto& img = go.AddComponent<Image>();
                img.SetSprite(SpriteRegistry::Find("icon_coin"));
                ui.push_back({renderer->TextureOf(*img.sprite()), dst, 0, {255, 255, 255, 255}, false});
            } else {
                auto& text = go.AddComponent<Text>();
                text.SetText(std::to_string(i * 37));
                text.fontSize = 48;
                // Text is rasterised once, outside the timed loop, so the direct side only pays
                // for copying it. The surface is kept until its size has been read into the quad.
                SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.text().c_str(), {255, 255, 255, 255});
                SDL_Texture* t = SDL_CreateTextureFromSurface(sdl, s);
                textTextures.push_back(t);
                ui.push_back({t, {dst.x, dst.y, static_cast<float>(s->w), static_cast<float>(s->h)}, 0,
                              {255, 255, 255, 255}, false});
                SDL_FreeSurface(s);
            }
        }
        // The benchmark loops only draw and never step the engine, so this single frame settles
        // the state that all iterations show.
        engine->Step(1.0f / 60);
    }
    // Destroying the SDL renderer also frees its textures, so the text textures go first. The
    // engine and our renderer are reset by hand because, as members, they would otherwise outlive
    // the SDL renderer and surface.
    ~Fixture() {
        for (SDL_Texture* t : textTextures) SDL_DestroyTexture(t);
        if (font) TTF_CloseFont(font);
        engine.reset();
        renderer.reset();
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
    }
};

// One engine at a time: the fixture is rebuilt when the sprite scale changes.
Fixture& Shared(float spriteScale) {
    static std::unique_ptr<Fixture> f;
    static float made = -1;
    if (!f || made != spriteScale) {
        // The old fixture must go before the new one is built; assigning directly would construct
        // the second engine while the first is still alive.
        f.reset();
        f = std::make_unique<Fixture>(spriteScale);
        made = spriteScale;
    }
    return *f;
}
// Full-size sprites: pixel filling dominates. Small sprites: per-draw overhead dominates.
float ScaleOf(const benchmark::State& state) { return state.range(0) == 0 ? 1.0f : 0.15f; }

void BM_EngineRenderer(benchmark::State& state) {
    Fixture& f = Shared(ScaleOf(state));
    for (auto _ : state) {
        f.renderer->DrawFrame();
        // SDL may queue draw commands; flushing inside the loop makes their execution count
        // towards this iteration.
        SDL_RenderFlush(f.sdl);
    }
    state.counters["sprites"] = f.renderer->lastFrame().sprites;
    state.counters["ui"] = f.renderer->lastFrame().graphics + f.renderer->lastFrame().texts;
}
BENCHMARK(BM_EngineRenderer)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_DirectSdl(benchmark::State& state) {
    Fixture& f = Shared(ScaleOf(state));
    for (auto _ : state) {
        SDL_SetRenderDrawColor(f.sdl, 30, 26, 34, 255);
        SDL_RenderClear(f.sdl);
        for (const Quad& q : f.world) {
            // Colour and alpha belong to the texture, which many quads share, so they are set
            // before each copy: sprites 0 and 10 use the same art with alpha 178 and 255.
            SDL_SetTextureColorMod(q.tex, q.color.r, q.color.g, q.color.b);
            SDL_SetTextureAlphaMod(q.tex, q.color.a);
            // The plain copy serves sprites whose index is a multiple of neither 3 nor 5, roughly
            // 1,067 of the 2,000. A negated zero angle still compares equal to 0.
            if (q.angle == 0 && !q.flip)
                SDL_RenderCopyF(f.sdl, q.tex, nullptr, &q.dst);
            else
                SDL_RenderCopyExF(f.sdl, q.tex, nullptr, &q.dst, q.angle, nullptr,
                                  q.flip ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
        }
        // Drawn after the world so that the UI lies on top; its quads have no angle or flip, so
        // the plain copy is enough.
        for (const Quad& q : f.ui) {
            SDL_SetTextureColorMod(q.tex, q.color.r, q.color.g, q.color.b);
            SDL_SetTextureAlphaMod(q.tex, q.color.a);
            SDL_RenderCopyF(f.sdl, q.tex, nullptr, &q.dst);
        }
        SDL_RenderFlush(f.sdl);
    }
}
BENCHMARK(BM_DirectSdl)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
