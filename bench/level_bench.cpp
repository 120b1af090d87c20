// The real level at full load, one 60 fps frame per iteration: every enemy spawner at its cap, the buyer cap
// at its highest level (set in the save before the level is built) and as many buyers walking, both tents
// brewing (the bench takes their potions as the player would) and the shelves stocked one potion at a time,
// at the pace buyers come in, so that they keep walking the whole round. Once headless, once drawn
// with the software renderer onto a 540x960 and a 1080x1920 surface. Counters: frame_ms and budget_pct, the
// share of the 16.67 ms budget of a 60 fps frame (targets: headless at most 5 %, drawn at most 30 %); drawn,
// also draw_ms, the median drawn frame plus its present alone (targets: 2.5 ms at 540x960, 8 ms at 1080x1920),
// and present_ms, the present's part. POTION_BENCH_WINDOW=1 draws into a real window (under Xvfb, say), so
// that the present goes to the display as the game's does.
//
// And the playthrough bot from a new save to the first upgrade: realtime_x, simulated seconds of the level
// per wall second (target: at least 200).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "../tests/content/playthrough/PlaythroughBot.h"
#include "Enemy/EnemySpawner.h"
#include "FullLoadLevel.h"
#include "Scenes.h"
#include "engine/sdl/Renderer.h"

namespace {

using Clock = std::chrono::steady_clock;

using namespace full_load;
constexpr double BUDGET_MS = 1000.0 / 60;

// The software renderer and the game's art, made once: sprites must exist before any asset names them.
struct Art {
    SDL_Window* window = nullptr;  // POTION_BENCH_WINDOW=1: a real window, so the present goes to the display
    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<engine::sdl::Renderer> renderer;
    int width = 0, height = 0;
    Art() {
        Resize(WIDTH, HEIGHT);
        RegisterGame();
    }
    // A target of another size takes a renderer of its own; the sprites keep their names.
    void Resize(int w, int h) {
        if (sdl && width == w && height == h) return;
        renderer.reset();
        if (sdl) SDL_DestroyRenderer(sdl);
        if (surface) SDL_FreeSurface(surface);
        if (window) SDL_DestroyWindow(window);
        window = nullptr;
        surface = nullptr;
        const char* wanted = std::getenv("POTION_BENCH_WINDOW");
        if (wanted && *wanted == '1' && SDL_InitSubSystem(SDL_INIT_VIDEO) == 0)
            window = SDL_CreateWindow("level bench", 0, 0, w, h, SDL_WINDOW_SHOWN);
        if (window) {
            sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        } else {
            surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
            sdl = SDL_CreateSoftwareRenderer(surface);
        }
        width = w;
        height = h;
        renderer = MakeRenderer(sdl);
    }
};
Art& SharedArt() {
    static Art art;
    return art;
}

void RunFullLoad(benchmark::State& state, bool drawn) {
    SharedArt();
    World world(drawn ? "level_bench_drawn" : "level_bench_headless");
    if (!BootToBuyerCap(world)) return state.SkipWithError("the buyers did not come up to the cap");
    engine::sdl::Renderer& renderer = *SharedArt().renderer;
    std::vector<double> draws, presents;
    double seconds = 0, buyers = 0;
    int frame = 0, samples = 0, brewing = 0;
    for (auto _ : state) {
        if (frame % 30 == 0) {
            KeepBrewing();
            buyers += Buyers();
            ++samples;
        }
        if (frame % 240 == 0) StockOne(frame / 240);
        ++frame;
        const auto t0 = Clock::now();
        world.engine->Step(FRAME);
        if (drawn) {
            const auto d0 = Clock::now();
            renderer.DrawFrame();
            const auto d1 = Clock::now();
            SDL_RenderPresent(SharedArt().sdl);
            const auto d2 = Clock::now();
            draws.push_back(std::chrono::duration<double, std::milli>(d2 - d0).count());
            presents.push_back(std::chrono::duration<double, std::milli>(d2 - d1).count());
        }
        seconds += std::chrono::duration<double>(Clock::now() - t0).count();
    }
    int enemies = 0;
    for (auto* s : engine::FindObjectsOfType<EnemySpawner>()) enemies += static_cast<int>(s->LivingEnemyCount());
    for (auto* t : engine::FindObjectsOfType<TentLogic>()) brewing += t->PotionsToProduce() > 0 ? 1 : 0;
    const double ms = seconds * 1000 / static_cast<double>(state.iterations());
    state.counters["frame_ms"] = ms;
    state.counters["budget_pct"] = 100 * ms / BUDGET_MS;
    state.counters["buyers_avg"] = buyers / std::max(samples, 1);
    state.counters["buyer_cap"] = BuyerCap();
    state.counters["enemies"] = enemies;
    state.counters["tents_brewing"] = brewing;
    if (drawn) {
        state.counters["sprites"] = renderer.lastFrame().sprites;
        auto median = [](std::vector<double>& v) {
            std::sort(v.begin(), v.end());
            return v.empty() ? 0.0 : v[v.size() / 2];
        };
        state.counters["draw_ms"] = median(draws);
        state.counters["present_ms"] = median(presents);
    }
}

void BM_LevelFullLoadHeadless(benchmark::State& state) { RunFullLoad(state, false); }
// POTION_BENCH_FRAME=<prefix> keeps the last drawn frame as <prefix>_<height>.bmp, to compare two builds.
void KeepLastFrame() {
    if (const char* prefix = std::getenv("POTION_BENCH_FRAME")) {
        const Art& art = SharedArt();
        if (art.surface)
            SDL_SaveBMP(art.surface, (std::string(prefix) + "_" + std::to_string(art.height) + ".bmp").c_str());
    }
}
void BM_LevelFullLoadDrawn(benchmark::State& state) {
    SharedArt().Resize(WIDTH, HEIGHT);
    RunFullLoad(state, true);
    KeepLastFrame();
}
void BM_LevelFullLoadDrawn1080(benchmark::State& state) {
    SharedArt().Resize(2 * WIDTH, 2 * HEIGHT);
    RunFullLoad(state, true);
    KeepLastFrame();
}

// The playthrough test's bot, from a new save until the first session's goals are met.
void BM_PlaythroughBot(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        SharedArt();
        auto world = std::make_unique<World>("level_bench_bot");
        state.ResumeTiming();
        world->engine->Boot(content::START_SCENE);
        playthrough::Bot bot(*world->engine);
        // The splash is not counted. Headless, its frames wait for the level's load rather than find it
        // unfinished.
        if (!bot.PlayUntil([&bot] { return bot.LevelSeconds() >= 0; }, 30)) {
            state.SkipWithError("the splash did not load the level");
            break;
        }
        const auto t0 = Clock::now();
        const bool done = bot.PlayUntil(playthrough::Bot::GoalsMet, 20 * 60);
        const double wall = std::chrono::duration<double>(Clock::now() - t0).count();
        state.counters["simulated_s"] = bot.LevelSeconds();
        state.counters["realtime_x"] = bot.LevelSeconds() / wall;
        if (!done) state.SkipWithError("the bot did not reach its goals");
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
}

}  // namespace

BENCHMARK(BM_LevelFullLoadHeadless)->Iterations(3000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelFullLoadDrawn)->Iterations(600)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelFullLoadDrawn1080)->Iterations(600)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlaythroughBot)->Iterations(1)->Unit(benchmark::kSecond);

BENCHMARK_MAIN();
