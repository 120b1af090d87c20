// Start-up cost of the procedural art and sounds: the whole sprite set must draw well under half a
// second in a release build, since the game builds it before its first frame.
#include <benchmark/benchmark.h>

#include <cstddef>

#include "engine/sdl/AudioBackend.h"
#include "engine/sdl/SpriteFactory.h"

namespace {

void BM_BuildGameArt(benchmark::State& state) {
    std::size_t pixels = 0;
    for (auto _ : state) {
        const auto art = engine::sdl::BuildGameArt();
        pixels = 0;
        for (const auto& img : art) pixels += img.rgba.size();
        benchmark::DoNotOptimize(pixels);
    }
    state.counters["pixels"] = static_cast<double>(pixels);
}
BENCHMARK(BM_BuildGameArt)->Unit(benchmark::kMillisecond);

void BM_SynthesizeGameSounds(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(engine::sdl::SynthesizeGameSounds(44100));
}
BENCHMARK(BM_SynthesizeGameSounds)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
