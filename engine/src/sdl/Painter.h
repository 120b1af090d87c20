#pragma once
// Small software painter for the procedural art: shapes are signed distance functions in pixels
// (negative inside), composited with one pixel of anti-aliasing.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine::sdl::paint {

using Sdf = std::function<float(float x, float y)>;
using Paint = std::function<Color(float x, float y)>;

inline float Len(float x, float y) { return std::sqrt(x * x + y * y); }

inline Sdf Circle(float cx, float cy, float r) {
    return [=](float x, float y) { return Len(x - cx, y - cy) - r; };
}
inline Sdf Ellipse(float cx, float cy, float rx, float ry) {
    return [=](float x, float y) {
        const float nx = (x - cx) / rx, ny = (y - cy) / ry;
        const float k = Len(nx, ny);
        return (k - 1.0f) * std::min(rx, ry);
    };
}
inline Sdf RoundBox(float cx, float cy, float hw, float hh, float r) {
    return [=](float x, float y) {
        const float qx = std::fabs(x - cx) - (hw - r), qy = std::fabs(y - cy) - (hh - r);
        return Len(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
    };
}
inline Sdf Capsule(float ax, float ay, float bx, float by, float r) {
    return [=](float x, float y) {
        const float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
        const float h = std::clamp((px * dx + py * dy) / std::max(dx * dx + dy * dy, 1e-6f), 0.0f, 1.0f);
        return Len(px - dx * h, py - dy * h) - r;
    };
}
// Any simple polygon.
inline Sdf Polygon(std::vector<Vector2> v) {
    return [v](float x, float y) {
        float d = 1e9f, s = 1;
        const std::size_t n = v.size();
        for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
            const float ex = v[j].x - v[i].x, ey = v[j].y - v[i].y;
            const float wx = x - v[i].x, wy = y - v[i].y;
            const float h = std::clamp((wx * ex + wy * ey) / std::max(ex * ex + ey * ey, 1e-6f), 0.0f, 1.0f);
            d = std::min(d, Len(wx - ex * h, wy - ey * h));
            const bool c1 = y >= v[i].y, c2 = y < v[j].y, c3 = ex * wy > ey * wx;
            if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
        }
        return s * d;
    };
}
inline Sdf Union(Sdf a, Sdf b) {
    return [=](float x, float y) { return std::min(a(x, y), b(x, y)); };
}
inline Sdf Subtract(Sdf a, Sdf b) {
    return [=](float x, float y) { return std::max(a(x, y), -b(x, y)); };
}
inline Sdf Intersect(Sdf a, Sdf b) {
    return [=](float x, float y) { return std::max(a(x, y), b(x, y)); };
}
inline Sdf Grow(Sdf a, float by) {
    return [=](float x, float y) { return a(x, y) - by; };
}

inline Paint Solid(Color c) {
    return [=](float, float) { return c; };
}
// Top-to-bottom blend between two colours over [y0, y1].
inline Paint VGradient(Color top, Color bottom, float y0, float y1) {
    return [=](float, float y) { return Color::Lerp(top, bottom, (y - y0) / std::max(y1 - y0, 1e-6f)); };
}
// Lighter near (hx, hy), darker toward `radius`.
inline Paint Radial(Color inner, Color outer, float hx, float hy, float radius) {
    return [=](float x, float y) { return Color::Lerp(inner, outer, Len(x - hx, y - hy) / radius); };
}

inline Color Shade(Color c, float f) {
    if (f >= 1) return {c.r + (1 - c.r) * (f - 1), c.g + (1 - c.g) * (f - 1), c.b + (1 - c.b) * (f - 1), c.a};
    return {c.r * f, c.g * f, c.b * f, c.a};
}

class Canvas {
public:
    Canvas(int w, int h) : w_(w), h_(h), px_(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 0.0f) {}
    int width() const { return w_; }
    int height() const { return h_; }

    // Paints the inside of `shape`; `softness` widens the anti-aliased edge (soft shadows, glows).
    void Fill(const Sdf& shape, const Paint& paint, float softness = 1.0f, float opacity = 1.0f) {
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) {
                const float fx = static_cast<float>(x) + 0.5f, fy = static_cast<float>(y) + 0.5f;
                const float d = shape(fx, fy);
                const float cov = std::clamp(0.5f - d / softness, 0.0f, 1.0f) * opacity;
                if (cov <= 0) continue;
                Blend(x, y, paint(fx, fy), cov);
            }
    }
    // Fill with an outline of `width` pixels drawn around the shape's edge (inside it).
    void FillOutlined(const Sdf& shape, const Paint& paint, Color outline, float width) {
        Fill(shape, Solid(outline));
        Fill(Grow(shape, -width), paint);
    }

    // Straight-alpha RGBA bytes (R first); transparent pixels take their neighbours' colour so
    // filtered edges do not darken.
    std::vector<std::uint32_t> Pixels() const {
        std::vector<float> straight(px_.size());
        for (std::size_t i = 0; i < px_.size(); i += 4) {
            const float a = px_[i + 3];
            for (int c = 0; c < 3; ++c) straight[i + c] = a > 1e-5f ? px_[i + c] / a : 0.0f;
            straight[i + 3] = a;
        }
        std::vector<bool> known(px_.size() / 4);
        for (std::size_t p = 0; p < known.size(); ++p) known[p] = straight[p * 4 + 3] > 0.01f;
        for (int pass = 0; pass < 3; ++pass) {
            std::vector<float> next = straight;
            std::vector<bool> nextKnown = known;
            for (int y = 0; y < h_; ++y)
                for (int x = 0; x < w_; ++x) {
                    const std::size_t p = Index(x, y) / 4;
                    if (known[p]) continue;
                    float sum[3] = {0, 0, 0};
                    int n = 0;
                    for (int dy = -1; dy <= 1; ++dy)
                        for (int dx = -1; dx <= 1; ++dx) {
                            const int nx = x + dx, ny = y + dy;
                            if (nx < 0 || ny < 0 || nx >= w_ || ny >= h_) continue;
                            const std::size_t q = Index(nx, ny) / 4;
                            if (!known[q]) continue;
                            for (int c = 0; c < 3; ++c) sum[c] += straight[q * 4 + c];
                            ++n;
                        }
                    if (n == 0) continue;
                    for (int c = 0; c < 3; ++c) next[p * 4 + c] = sum[c] / static_cast<float>(n);
                    nextKnown[p] = true;
                }
            straight.swap(next);
            known.swap(nextKnown);
        }
        std::vector<std::uint32_t> out(static_cast<std::size_t>(w_) * static_cast<std::size_t>(h_));
        auto byte = [](float v) { return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
        for (std::size_t p = 0; p < out.size(); ++p) {
            const std::size_t i = p * 4;
            out[p] = byte(straight[i]) | (byte(straight[i + 1]) << 8) | (byte(straight[i + 2]) << 16) |
                     (byte(straight[i + 3]) << 24);
        }
        return out;
    }

private:
    std::size_t Index(int x, int y) const {
        return (static_cast<std::size_t>(y) * static_cast<std::size_t>(w_) + static_cast<std::size_t>(x)) * 4;
    }
    void Blend(int x, int y, Color c, float cov) {
        const std::size_t i = Index(x, y);
        const float a = std::clamp(c.a * cov, 0.0f, 1.0f);
        px_[i] = c.r * a + px_[i] * (1 - a);
        px_[i + 1] = c.g * a + px_[i + 1] * (1 - a);
        px_[i + 2] = c.b * a + px_[i + 2] * (1 - a);
        px_[i + 3] = a + px_[i + 3] * (1 - a);
    }
    int w_, h_;
    std::vector<float> px_;  // premultiplied
};

// Fixed hash noise in [0, 1).
inline float Hash(int x, int y, int seed = 0) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                      static_cast<std::uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xFFFFFFu) / 16777216.0f;
}

}  // namespace engine::sdl::paint
