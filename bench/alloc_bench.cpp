// Heap allocations per frame of the real level at full load, headless and drawn with the software
// renderer onto a 540x960 surface: every enemy spawner at its cap, the buyer cap at its highest level and
// as many buyers walking, both tents brewing and the shelves stocked one potion at a time; and headless
// again with the player's finger dragging the joystick every frame. This executable
// replaces the global operator new with a counting one; the count runs only inside Engine::Step and
// Renderer::DrawFrame, never during the bench's own stocking between frames.
//
// Counters: step_allocs and draw_allocs per frame over every measured frame; steady_step and steady_draw
// per frame over the steady frames, those in which no object was made or destroyed and nothing was sold (a
// buyer coming, a potion brewed, a hit's sparks, a sale with its save and its tweens: those allocate by
// nature); steady_frames, how many there were; zero_alloc_frames, the frames without any allocation.
// Target: 0 per steady frame, headless and drawn.
//
// ALLOC_TRACE_FRAMES=N calls AllocationSeen() for each allocation of the first N steady-state frames
// measured, for a debugger's breakpoint:
//   ALLOC_TRACE_FRAMES=1 gdb -batch -x trace.gdb --args bench/bench_alloc_bench --benchmark_filter=Headless
// with trace.gdb holding: break AllocationSeen / commands / bt 8 / continue / end / run
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <string>

#include "../tests/support/ServiceDoubles.h"
#include "Constructions/AreaData.h"
#include "Constructions/ShelfLogic.h"
#include "Constructions/TentLogic.h"
#include "Game/SavingManager.h"
#include "Game/WalletManager.h"
#include "LevelScene.h"
#include "NPCs/BuyerSpawner.h"
#include "Saving/Factories/GameSaveDataFactory.h"
#include "Scenes.h"
#include "Utils/StaticEvents.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Screen.h"
#include "engine/sdl/Renderer.h"
#include "engine/ui/EventSystem.h"

// ---------------------------------------------------------------- the counting allocator

namespace {
std::atomic<bool> g_counting{false};
std::atomic<long long> g_allocations{0};
bool g_tracing = false;
}  // namespace

// A breakpoint's target: one call per counted allocation while tracing.
extern "C" __attribute__((noinline)) void AllocationSeen(std::size_t size) { asm volatile("" ::"r"(size)); }

namespace {
void* Counted(std::size_t size, std::size_t align) {
    if (g_counting.load(std::memory_order_relaxed)) {
        g_allocations.fetch_add(1, std::memory_order_relaxed);
        if (g_tracing) AllocationSeen(size);
    }
    if (size == 0) size = 1;
    void* p = align > alignof(std::max_align_t) ? std::aligned_alloc(align, (size + align - 1) / align * align)
                                                : std::malloc(size);
    return p;
}
void* CountedOrThrow(std::size_t size, std::size_t align) {
    if (void* p = Counted(size, align)) return p;
    throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t n) { return CountedOrThrow(n, 0); }
void* operator new[](std::size_t n) { return CountedOrThrow(n, 0); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return Counted(n, 0); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return Counted(n, 0); }
void* operator new(std::size_t n, std::align_val_t a) { return CountedOrThrow(n, static_cast<std::size_t>(a)); }
void* operator new[](std::size_t n, std::align_val_t a) { return CountedOrThrow(n, static_cast<std::size_t>(a)); }
void* operator new(std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
    return Counted(n, static_cast<std::size_t>(a));
}
void* operator new[](std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
    return Counted(n, static_cast<std::size_t>(a));
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }

namespace {

namespace fs = std::filesystem;

// Allocations made while `f` runs.
template <class F>
long long CountDuring(F&& f) {
    const long long before = g_allocations.load();
    g_counting = true;
    f();
    g_counting = false;
    return g_allocations.load() - before;
}

constexpr int WIDTH = 540, HEIGHT = 960;
constexpr float FRAME = 1.0f / 60;

struct Art {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, WIDTH, HEIGHT, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    std::unique_ptr<engine::sdl::Renderer> renderer;
    Art() {
        const std::string built = "assets/fonts/DejaVuSans.ttf";  // run from the build folder
        renderer = std::make_unique<engine::sdl::Renderer>(
            sdl, fs::exists(built) ? built : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
        renderer->CreateArt();
        engine::Application::SetDataPath(fs::path(POTION_ASSETS_SOURCE_DIR).parent_path().string());
        content::RegisterContent();
        content::RegisterScenes();
    }
};
Art& SharedArt() {
    static Art art;
    return art;
}

struct World {
    ServiceDoubles services;
    std::unique_ptr<engine::Engine> engine;

    explicit World(const std::string& name) {
        SharedArt();
        engine::Log::SetConsoleOutput(false);
        ResetStaticEvents();
        engine::Random::InitState(20240917);
        engine::Screen::SetSize(WIDTH, HEIGHT);
        services.Install("alloc_bench_" + name);
        engine = std::make_unique<engine::Engine>();
    }
    ~World() {
        engine.reset();
        services.Uninstall();
        ResetStaticEvents();
    }
};

// Every area bought, the buyer cap at its last level, the slides and the tutorial behind.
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

void KeepBrewing() {
    for (TentLogic* tent : engine::FindObjectsOfType<TentLogic>()) {
        engine::Vector3 at;
        while (tent->ProducedPotions() > 0 && tent->TryInitiateOnePotionGathering(at)) {
        }
        while (tent->TryInitiateOnePotionProduction()) {
        }
    }
}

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
std::size_t Objects() { return engine::FindObjectsOfType<engine::Transform>(true).size(); }

// The player's finger on the joystick, steering left and right by turns round where the player stands.
struct Finger {
    engine::Vector2 anchor{WIDTH * 0.5f, HEIGHT * 0.45f};
    bool down = false;
    void Move(int frame) {
        auto& events = engine::EventSystem::Current();
        if (!down) events.QueuePointer({0, engine::PointerPhase::Down, anchor});
        down = true;
        const float side = (frame / 45) % 2 == 0 ? 1.0f : -1.0f;
        const float sway = static_cast<float>(frame % 45) * 0.5f;  // a drag that changes every frame
        events.QueuePointer({0, engine::PointerPhase::Move, anchor + engine::Vector2{side * (40 + sway), 0}});
    }
};

void RunFullLoad(benchmark::State& state, bool drawn, bool walking = false) {
    World world(drawn ? "drawn" : walking ? "walking" : "headless");
    Finger finger;
    WriteLateSave();
    world.engine->Boot(content::LEVEL_SCENE);
    world.engine->Step(FRAME);
    for (int frame = 0; frame < 180 * 60 && Buyers() < BuyerCap(); ++frame) {
        if (frame % 30 == 0) KeepBrewing();
        world.engine->Step(FRAME);
    }
    if (Buyers() < BuyerCap()) return state.SkipWithError("the buyers did not come up to the cap");
    engine::sdl::Renderer& renderer = *SharedArt().renderer;
    int frame = 0;
    auto between = [&frame, &finger, walking] {
        if (walking) finger.Move(frame);
        if (frame % 30 == 0) KeepBrewing();
        if (frame % 240 == 0) StockOne(frame / 240);
        ++frame;
    };
    // Warm-up: every list and cache grows to what the round needs.
    for (int i = 0; i < 20 * 60; ++i) {
        between();
        world.engine->Step(FRAME);
        if (drawn) renderer.DrawFrame();
    }
    const char* traceEnv = std::getenv("ALLOC_TRACE_FRAMES");
    int traceFrames = traceEnv ? std::atoi(traceEnv) : 0;
    long long quiet = 0, step = 0, draw = 0, steadyStep = 0, steadyDraw = 0, frames = 0, steadyFrames = 0, worst = 0;
    for (auto _ : state) {
        between();
        const std::size_t before = Objects();
        const int money = WalletManager::PlayerMoney();
        g_tracing = traceFrames > 0;
        const long long s = CountDuring([&] { world.engine->Step(FRAME); });
        const long long d = drawn ? CountDuring([&] { renderer.DrawFrame(); }) : 0;
        g_tracing = false;
        const bool steady = Objects() == before && WalletManager::PlayerMoney() == money;
        if (s + d == 0) ++quiet;
        if (traceFrames > 0) std::fprintf(stderr, "ALLOC_FRAME %s %lld\n", steady ? "steady" : "busy", s + d);
        if (steady && traceFrames > 0) --traceFrames;
        ++frames;
        step += s;
        draw += d;
        worst = std::max(worst, s + d);
        if (steady) {
            ++steadyFrames;
            steadyStep += s;
            steadyDraw += d;
        }
    }
    const auto per = [](long long n, long long count) { return count ? static_cast<double>(n) / count : 0.0; };
    state.counters["step_allocs"] = per(step, frames);
    state.counters["draw_allocs"] = per(draw, frames);
    state.counters["steady_step"] = per(steadyStep, steadyFrames);
    state.counters["steady_draw"] = per(steadyDraw, steadyFrames);
    state.counters["steady_frames"] = static_cast<double>(steadyFrames);
    state.counters["zero_alloc_frames"] = static_cast<double>(quiet);
    state.counters["worst_frame"] = static_cast<double>(worst);
    state.counters["buyers"] = Buyers();
}

void BM_AllocationsHeadless(benchmark::State& state) { RunFullLoad(state, false); }
void BM_AllocationsDrawn(benchmark::State& state) { RunFullLoad(state, true); }
void BM_AllocationsHeadlessWalking(benchmark::State& state) { RunFullLoad(state, false, true); }

}  // namespace

BENCHMARK(BM_AllocationsHeadless)->Iterations(1200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AllocationsDrawn)->Iterations(600)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AllocationsHeadlessWalking)->Iterations(1200)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
