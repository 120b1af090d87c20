/*
 * Holds a colour as four float channels and supplies constants, unpacking, blending and a tolerant
 * comparison. No method clamps the channels, so values outside [0, 1] pass through.
 */
#pragma once
#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

struct Color {
    float r = 0, g = 0, b = 0, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    // Red sits in the top byte and alpha in the lowest: 0xFF8000FF gives r = 1, g = 128/255 (about
    // 0.502), b = 0 and a = 1.
    static constexpr Color FromRGBA8(unsigned rgba) {
        return {static_cast<float>((rgba >> 24) & 0xFF) / 255.0f, static_cast<float>((rgba >> 16) & 0xFF) / 255.0f,
                static_cast<float>((rgba >> 8) & 0xFF) / 255.0f, static_cast<float>(rgba & 0xFF) / 255.0f};
    }
    // Only t is clamped, so t = 2 returns b and not a colour beyond it.
    static Color Lerp(const Color& a, const Color& b, float t) {
        t = Mathf::Clamp01(t);
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }
    Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    bool operator==(const Color& o) const {
        return std::fabs(r - o.r) < 1e-6f && std::fabs(g - o.g) < 1e-6f && std::fabs(b - o.b) < 1e-6f &&
               std::fabs(a - o.a) < 1e-6f;
    }
};

}  // namespace engine
