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
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../tests/content/playthrough/PlaythroughBot.h"
#include "../tests/support/ServiceDoubles.h"
#include "Constructions/AreaData.h"
#include "Game/SavingManager.h"
#include "NPCs/BuyerSpawner.h"
#include "Saving/Factories/GameSaveDataFactory.h"
#include "Scenes.h"
#include "Utils/StaticEvents.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Screen.h"
#include "engine/sdl/Renderer.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int WIDTH = 540, HEIGHT = 960;
constexpr float FRAME = 1.0f / 60;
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
        engine::Application::SetDataPath(fs::path(POTION_ASSETS_SOURCE_DIR).parent_path().string());
        content::RegisterContent();
        content::RegisterScenes();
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
        const std::string built = "assets/fonts/DejaVuSans.ttf";  // run from the build folder
        renderer = std::make_unique<engine::sdl::Renderer>(
            sdl, fs::exists(built) ? built : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
        renderer->CreateArt();
    }
};
Art& SharedArt() {
    static Art art;
    return art;
}

// An engine booted like the app's over a save folder of its own, with the services on in-memory doubles.
struct World {
    ServiceDoubles services;
    std::unique_ptr<engine::Engine> engine;

    explicit World(const std::string& name) {
        SharedArt();
        engine::Log::SetConsoleOutput(false);
        ResetStaticEvents();
        engine::Random::InitState(20240917);
        engine::Screen::SetSize(WIDTH, HEIGHT);
        services.Install("level_bench_" + name);
        engine = std::make_unique<engine::Engine>();
    }
    ~World() {
        engine.reset();
        services.Uninstall();
        ResetStaticEvents();
    }
};

// A save well into the game, written through the game's own saving code before the level reads it: every
// area bought, the buyer cap at its last level, the slides and the tutorial behind.
void WriteLateSave() {
    auto store = SavingManager::CreateGameSavingSystem();
    IGameSaveData& save = GameSaveDataFactory::CreateGameSaveData(*store);
    save.SetHasSeenHowToPlayScreen(true);
    save.SetHelperIndex(4);
    save.SetPlayerMoney(50);
    for (int area = 0; area < 5; ++area) save.AllAreasData().AreasData().Add(area, std::make_unique<AreaData>(true));
    save.BuyerSpawningData().SetSpawningCapUpgradeLevel(6);
    store->Save();
}

// What the player would do to keep the tents busy: take their potions and queue new ones.
void KeepBrewing() {
    for (TentLogic* tent : engine::FindObjectsOfType<TentLogic>()) {
        engine::Vector3 at;
        while (tent->ProducedPotions() > 0 && tent->TryInitiateOnePotionGathering(at)) {
        }
        while (tent->TryInitiateOnePotionProduction()) {
        }
    }
}

// One potion onto the shelves, each in turn. Buyers come about every five seconds, and a potion at that
// pace keeps them moving through the shop without their number falling below the cap.
void StockOne(int turn) {
    auto shelves = engine::FindObjectsOfType<ShelfLogic>();
    if (!shelves.empty()) shelves[static_cast<std::size_t>(turn) % shelves.size()]->TryInitiateOnePotionProduction();
}

int Buyers() {
    auto* spawner = engine::FindObjectOfType<BuyerSpawner>();
    return spawner ? spawner->LiveBuyerCount() : 0;
}
int BuyerCap() {
    auto* spawner = engine::FindObjectOfType<BuyerSpawner>();
    return spawner ? spawner->SpawningCap() : 0;
}

void RunFullLoad(benchmark::State& state, bool drawn) {
    World world(drawn ? "drawn" : "headless");
    WriteLateSave();
    world.engine->Boot(content::LEVEL_SCENE);
    world.engine->Step(FRAME);  // the buyer spawner reads its save record in its Start
    // The buyers come in up to the cap and wait at the empty shelves.
    for (int frame = 0; frame < 180 * 60 && Buyers() < BuyerCap(); ++frame) {
        if (frame % 30 == 0) KeepBrewing();
        world.engine->Step(FRAME);
    }
    if (Buyers() < BuyerCap()) return state.SkipWithError("the buyers did not come up to the cap");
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
        auto world = std::make_unique<World>("bot");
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
