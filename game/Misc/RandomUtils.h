#pragma once
#include <array>
#include <cstddef>
#include <stdexcept>
#include <vector>

#include "Misc/IRandomProvider.h"

class RandomUtils {
public:
    // One element of `nodes`, chosen by the weights `selector` gives (zero or more): candidate i owns
    // the span [c[i], c[i+1]) of the running sums, the last one also the total. One Value is drawn.
    // An empty list throws std::out_of_range.
    template <class T, class Selector>
    static const T& WeightedRandom(const std::vector<T>& nodes, Selector&& selector, IRandomProvider& randomProvider) {
        const std::size_t n = nodes.size();
        // Short lists (the usual case) keep the sums on the stack.
        std::array<float, STACK_SUMS> stackSums{};
        std::vector<float> heapSums;
        float* sums = stackSums.data();
        if (n + 1 > STACK_SUMS) {
            heapSums.resize(n + 1);
            sums = heapSums.data();
        }
        sums[0] = 0.0f;
        for (std::size_t i = 0; i < n; ++i) sums[i + 1] = sums[i] + static_cast<float>(selector(nodes[i]));
        const float target = randomProvider.Value() * sums[n];
        // The total itself is not searched: a target equal to it falls to the last candidate.
        const int k = BinarySearch(sums, static_cast<int>(n), target);
        const int index = k >= 0 ? k : -k - 2;
        if (index < 0 || static_cast<std::size_t>(index) >= n)
            throw std::out_of_range("Index was out of range. Must be non-negative and less than the size of the collection.");
        return nodes[static_cast<std::size_t>(index)];
    }

private:
    static constexpr std::size_t STACK_SUMS = 64;
    // Index of an entry equal to `value` among the first `length`, or the complement of the insertion point.
    static int BinarySearch(const float* array, int length, float value);
};
