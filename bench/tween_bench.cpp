/*
 * Times one frame of advancing many endless tweens, on plain floats and on the local positions of
 * scene objects. Each benchmark sets up its own engine and tweens before the timed loop, which
 * then steps them by hand, 1/60 s at a time.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/TweenTargets.h"

namespace {

constexpr int kTweens = 10000;

// 10,000 endless float tweens through a getter and a setter, advanced once per frame.
void BM_FloatTweensPerFrame(benchmark::State& state) {
    engine::Engine eng;
    std::vector<float> values(kTweens, 0.0f);
    for (int i = 0; i < kTweens; ++i) {
        // The getter and setter keep this raw pointer, so the vector gets its full size up front
        // and must not grow while the tweens run.
        float* v = &values[static_cast<std::size_t>(i)];
        // Durations run from 1 s to 10.999 s (i = 9999), so the tweens don't all turn round in the
        // same frame.
        engine::tween::To<float>([v] { return *v; }, [v](const float& x) { *v = x; }, 1.0f, 1.0f + 0.001f * i)
            .SetLoops(-1, engine::tween::LoopType::Yoyo)
            .SetEase(engine::tween::Ease::InOutQuad)
            .SetUpdate(engine::tween::UpdateType::Manual);
    }
    auto& tweens = engine::tween::Tweens();
    for (auto _ : state) {
        tweens.ManualUpdate(1.0f / 60.0f, 1.0f / 60.0f);
        benchmark::DoNotOptimize(values.data());
    }
    // The inverted rate is time per tween: a frame of 500 µs over 10,000 tweens reads as 50 ns.
    state.counters["per_tween"] =
        benchmark::Counter(kTweens, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FloatTweensPerFrame)->Unit(benchmark::kMicrosecond);

// 10,000 local-position tweens of scene objects on the normal update moment.
void BM_TransformTweensPerFrame(benchmark::State& state) {
    engine::Engine eng;
    for (int i = 0; i < kTweens; ++i) {
        auto& obj = engine::GameObject::Create("t");
        engine::tween::TweenLocalPosition(obj.transform(), {1, 2, 0}, 1.0f + 0.001f * i)
            .SetLoops(-1, engine::tween::LoopType::Yoyo)
            .SetUpdate(engine::tween::UpdateType::Manual);
    }
    auto& tweens = engine::tween::Tweens();
    for (auto _ : state) tweens.ManualUpdate(1.0f / 60.0f, 1.0f / 60.0f);
    state.counters["per_tween"] =
        benchmark::Counter(kTweens, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TransformTweensPerFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
