#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "Misc/RandomProvider.h"
#include "Misc/RandomUtils.h"
#include "engine/core/Random.h"

namespace {

// A provider whose Value is fixed by the test.
class FixedValue : public IRandomProvider {
public:
    explicit FixedValue(float v) : value(v) {}
    float Value() override {
        ++draws;
        return value;
    }
    int Range(int a, int) override { return a; }
    float Range(float a, float) override { return a; }
    float value;
    int draws = 0;
};

struct Case {
    std::vector<float> weights;
    float value;
    int expected;
};

int Pick(const std::vector<float>& weights, float value) {
    std::vector<int> indices;
    for (std::size_t i = 0; i < weights.size(); ++i) indices.push_back(static_cast<int>(i));
    FixedValue provider(value);
    int calls = 0;
    int picked = RandomUtils::WeightedRandom(
        indices,
        [&](int i) {
            ++calls;
            return weights[static_cast<std::size_t>(i)];
        },
        provider);
    EXPECT_EQ(provider.draws, 1);
    EXPECT_EQ(calls, static_cast<int>(weights.size()));
    return picked;
}

}  // namespace

TEST(RandomUtilsTest, WeightedRandomPicksByCumulativeSpans) {
    const std::vector<Case> cases{
        {{1, 2, 1}, 0.2f, 0},   // target 0.8 inside the first span
        {{1, 2, 1}, 0.25f, 1},  // target 1 on the start of the second span
        {{1, 2, 1}, 0.75f, 2},  // target 3 on the start of the third
        {{1, 2, 1}, 1.0f, 2},   // target 4, the total, falls to the last
        {{1, 1, 1}, 0.0f, 0},
        {{0}, 0.5f, 0},  // all zero: the middle candidate of the first probe
        {{0, 0}, 0.5f, 0},
        {{0, 0, 0}, 0.5f, 1},
        {{0, 0, 0, 0}, 0.9f, 1},
        {{0, 0, 0, 0, 0}, 0.1f, 2},
        {{1, 0, 1}, 0.5f, 1},  // an empty span hit exactly on its start
        {{0, 1}, 0.0f, 0},
        {{0, 1}, 0.5f, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "value " << c.value << ", " << c.weights.size() << " weights");
        EXPECT_EQ(Pick(c.weights, c.value), c.expected);
    }
}

TEST(RandomUtilsTest, WeightedRandomOverAnEmptyListIsAnIndexError) {
    std::vector<int> none;
    FixedValue provider(0.5f);
    EXPECT_THROW(RandomUtils::WeightedRandom(none, [](int) { return 1.0f; }, provider), std::out_of_range);
}

TEST(RandomUtilsTest, LongListsStillPickTheRightCandidate) {
    std::vector<float> weights(200, 1.0f);
    EXPECT_EQ(Pick(weights, 0.5f), 100);
    EXPECT_EQ(Pick(weights, 1.0f), 199);
}

TEST(RandomUtilsTest, RandomProviderStaysInItsRanges) {
    engine::Random::InitState(7);
    RandomProvider provider;
    for (int i = 0; i < 1000; ++i) {
        float v = provider.Value();
        EXPECT_GE(v, 0.0f);
        EXPECT_LE(v, 1.0f);
        int r = provider.Range(3, 6);
        EXPECT_GE(r, 3);
        EXPECT_LT(r, 6);
        float f = provider.Range(-2.0f, 2.0f);
        EXPECT_GE(f, -2.0f);
        EXPECT_LE(f, 2.0f);
    }
    EXPECT_EQ(provider.Range(5, 5), 5);
}
