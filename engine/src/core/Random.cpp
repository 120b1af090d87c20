/*
 * Serves random numbers from one process-wide 64-bit Mersenne Twister, seeded from
 * std::random_device until InitState reseeds it. Draws and reseeding hold the generator's mutex,
 * so threads may call in at once but then share a single sequence.
 */
#include "engine/core/Random.h"

#include <algorithm>
#include <mutex>
#include <random>

namespace engine {
namespace {
struct Generator {
    std::mutex mutex;
    std::mt19937_64 engine{std::random_device{}()};
};
Generator& Gen() {
    static Generator g;
    return g;
}
// 24 random bits mapped onto [0, 1] with both ends reachable and exactly representable.
constexpr std::uint64_t kUnitSteps = (1u << 24) - 1;
}  // namespace

void Random::InitState(std::uint64_t seed) {
    auto& g = Gen();
    std::lock_guard lock(g.mutex);
    g.engine.seed(seed);
}

float Random::value() {
    auto& g = Gen();
    std::lock_guard lock(g.mutex);
    std::uint64_t bits = g.engine() >> 40;  // 24 bits: 0 .. 2^24 - 1
    return static_cast<float>(bits) / static_cast<float>(kUnitSteps);
}

// The upper end is exclusive: Range(0, 3) gives 0, 1 or 2. An empty or reversed range returns a
// without using up a draw.
int Random::Range(int a, int b) {
    if (b <= a) return a;
    auto& g = Gen();
    std::lock_guard lock(g.mutex);
    std::uniform_int_distribution<long long> d(a, static_cast<long long>(b) - 1);
    return static_cast<int>(d(g.engine));
}

float Random::Range(float a, float b) {
    float t = value();
    float v = a + (b - a) * t;
    // Rounding must not step outside the ends.
    return std::clamp(v, std::min(a, b), std::max(a, b));
}

}  // namespace engine
