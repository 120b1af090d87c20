/*
 * Scalar helpers that the vector and colour types build on, all static and without state. Clamp
 * carries the clamped blends through Clamp01, and Repeat does the wrapping for PingPong and
 * DeltaAngle. The conversions to int widen to double first and end in SaturateToInt.
 */
#pragma once
#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

struct Mathf {
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
    static constexpr float PI = 3.14159265358979323846f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    static float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    static float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }
    static float MoveTowards(float current, float target, float maxDelta) {
        if (std::fabs(target - current) <= maxDelta) return target;
        return current + (target > current ? maxDelta : -maxDelta);
    }
    static float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
    static float Abs(float v) { return std::fabs(v); }
    // floor wraps a negative t upwards: Repeat(-30, 360) is -30 + 360 = 330. The clamp keeps
    // rounding errors from leaving the range.
    static float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }
    static float PingPong(float t, float length) {
        t = Repeat(t, length * 2.0f);
        return length - std::fabs(t - length);
    }
    // Shortest signed turn in degrees, in (-180, 180]: from 350 to 10, -340 wraps to 20; from 10
    // to 350, 340 exceeds 180 and becomes -20.
    static float DeltaAngle(float current, float target) {
        float d = Repeat(target - current, 360.0f);
        if (d > 180.0f) d -= 360.0f;
        return d;
    }
    // The tolerance grows with the larger input. The Epsilon term keeps it above zero, so that 0
    // matches 0 under the strict comparison.
    static bool Approximately(float a, float b) {
        return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
    }
    // Saturating conversions: out-of-range and NaN inputs never invoke undefined behaviour.
    static int FloorToInt(float v) { return SaturateToInt(std::floor(static_cast<double>(v))); }
    static int CeilToInt(float v) { return SaturateToInt(std::ceil(static_cast<double>(v))); }
    // In the default rounding mode ties go to the even integer: 2.5 gives 2 and 3.5 gives 4.
    static int RoundToInt(float v) { return SaturateToInt(std::nearbyint(static_cast<double>(v))); }
    static int SaturateToInt(double v) {
        if (std::isnan(v)) return 0;
        if (v >= 2147483647.0) return std::numeric_limits<int>::max();
        if (v <= -2147483648.0) return std::numeric_limits<int>::min();
        return static_cast<int>(v);
    }
};

}  // namespace engine
