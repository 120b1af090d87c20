#pragma once
#include <cstdint>
#include <limits>

// Whole-number arithmetic held to the int range: money, earnings and counts stop at the bound
// instead of overflowing.
class SaturatingMath {
public:
    static constexpr int Add(int a, int b) { return Clamp(static_cast<std::int64_t>(a) + b); }
    static constexpr int Subtract(int a, int b) { return Clamp(static_cast<std::int64_t>(a) - b); }
    static constexpr int Multiply(int a, int b) { return Clamp(static_cast<std::int64_t>(a) * b); }

private:
    static constexpr int Clamp(std::int64_t v) {
        if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
        if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
        return static_cast<int>(v);
    }
};
