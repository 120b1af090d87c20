#pragma once
// Small software painter for the procedural art: shapes are signed distance functions in pixels
// (negative inside), composited with one pixel of anti-aliasing.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine::sdl::paint {

// Where a shape can reach: a point outside `bounds` by m pixels (the larger of its two axis distances)
// is at least `slope` * m from the shape. Fills visit only that neighbourhood, which keeps start-up
// cheap without changing a single pixel.
struct Bounds {
    float x0 = -1e30f, y0 = -1e30f, x1 = 1e30f, y1 = 1e30f;
};

// A signed distance in pixels, negative inside. A plain callable converts to an unbounded shape.
class Sdf {
public:
    using Fn = std::function<float(float x, float y)>;
    Sdf() = default;
    template <class F>
        requires std::is_invocable_r_v<float, F, float, float>
    Sdf(F f) : fn_(std::move(f)) {}  // NOLINT: implicit on purpose, custom shapes are plain lambdas
    Sdf(Fn f, Bounds b, float slope) : fn_(std::move(f)), bounds_(b), slope_(slope) {}
    float operator()(float x, float y) const { return fn_(x, y); }
    const Bounds& bounds() const { return bounds_; }
    float slope() const { return slope_; }

private:
    Fn fn_;
    Bounds bounds_;
    float slope_ = 1;
};
using Paint = std::function<Color(float x, float y)>;

inline float Len(float x, float y) { return std::sqrt(x * x + y * y); }

inline Sdf Circle(float cx, float cy, float r) {
    return {[=](float x, float y) { return Len(x - cx, y - cy) - r; }, {cx - r, cy - r, cx + r, cy + r}, 1};
}
// Not an exact distance: it underestimates by up to min/max of the radii far from the edge.
inline Sdf Ellipse(float cx, float cy, float rx, float ry) {
    return {[=](float x, float y) {
                const float nx = (x - cx) / rx, ny = (y - cy) / ry;
                const float k = Len(nx, ny);
                return (k - 1.0f) * std::min(rx, ry);
            },
            {cx - rx, cy - ry, cx + rx, cy + ry}, std::min(rx, ry) / std::max(std::max(rx, ry), 1e-6f)};
}
inline Sdf RoundBox(float cx, float cy, float hw, float hh, float r) {
    return {[=](float x, float y) {
                const float qx = std::fabs(x - cx) - (hw - r), qy = std::fabs(y - cy) - (hh - r);
                return Len(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
            },
            {cx - hw, cy - hh, cx + hw, cy + hh}, 1};
}
inline Sdf Capsule(float ax, float ay, float bx, float by, float r) {
    return {[=](float x, float y) {
                const float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
                const float h =
                    std::clamp((px * dx + py * dy) / std::max(dx * dx + dy * dy, 1e-6f), 0.0f, 1.0f);
                return Len(px - dx * h, py - dy * h) - r;
            },
            {std::min(ax, bx) - r, std::min(ay, by) - r, std::max(ax, bx) + r, std::max(ay, by) + r}, 1};
}
// Any simple polygon.
inline Sdf Polygon(std::vector<Vector2> v) {
    Bounds b{1e30f, 1e30f, -1e30f, -1e30f};
    for (const Vector2& p : v) b = {std::min(b.x0, p.x), std::min(b.y0, p.y), std::max(b.x1, p.x), std::max(b.y1, p.y)};
    return {[v](float x, float y) {
                float d = 1e9f, s = 1;
                const std::size_t n = v.size();
                for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
                    const float ex = v[j].x - v[i].x, ey = v[j].y - v[i].y;
                    const float wx = x - v[i].x, wy = y - v[i].y;
                    const float h =
                        std::clamp((wx * ex + wy * ey) / std::max(ex * ex + ey * ey, 1e-6f), 0.0f, 1.0f);
                    d = std::min(d, Len(wx - ex * h, wy - ey * h));
                    const bool c1 = y >= v[i].y, c2 = y < v[j].y, c3 = ex * wy > ey * wx;
                    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
                }
                return s * d;
            },
            b, 1};
}
inline Sdf Union(Sdf a, Sdf b) {
    const Bounds& p = a.bounds();
    const Bounds& q = b.bounds();
    const Bounds box{std::min(p.x0, q.x0), std::min(p.y0, q.y0), std::max(p.x1, q.x1), std::max(p.y1, q.y1)};
    const float slope = std::min(a.slope(), b.slope());
    return {[=](float x, float y) { return std::min(a(x, y), b(x, y)); }, box, slope};
}
inline Sdf Subtract(Sdf a, Sdf b) {
    const Bounds box = a.bounds();
    const float slope = a.slope();
    return {[=](float x, float y) { return std::max(a(x, y), -b(x, y)); }, box, slope};
}
// The overlap's box may come out inverted (no overlap); fills then visit only the gap's edges.
inline Sdf Intersect(Sdf a, Sdf b) {
    const Bounds& p = a.bounds();
    const Bounds& q = b.bounds();
    const Bounds box{std::max(p.x0, q.x0), std::max(p.y0, q.y0), std::min(p.x1, q.x1), std::min(p.y1, q.y1)};
    const float slope = std::min(a.slope(), b.slope());
    return {[=](float x, float y) { return std::max(a(x, y), b(x, y)); }, box, slope};
}
inline Sdf Grow(Sdf a, float by) {
    Bounds box = a.bounds();
    const float slope = a.slope();
    if (by > 0) {
        const float m = by / std::max(slope, 1e-6f);
        box = {box.x0 - m, box.y0 - m, box.x1 + m, box.y1 + m};
    }
    return {[=](float x, float y) { return a(x, y) - by; }, box, slope};
}
inline Sdf Translate(Sdf a, float dx, float dy) {
    const Bounds& p = a.bounds();
    const Bounds box{p.x0 + dx, p.y0 + dy, p.x1 + dx, p.y1 + dy};
    const float slope = a.slope();
    return {[=](float x, float y) { return a(x - dx, y - dy); }, box, slope};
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
        // Beyond this margin around the bounds the coverage is zero.
        const Bounds& b = shape.bounds();
        const float margin = 0.5f * softness / std::max(shape.slope(), 1e-6f) + 1.0f;
        const int xs = ClampIndex(b.x0 - margin, w_), xe = ClampIndex(b.x1 + margin + 1.0f, w_);
        const int ys = ClampIndex(b.y0 - margin, h_), ye = ClampIndex(b.y1 + margin + 1.0f, h_);
        for (int y = ys; y < ye; ++y)
            for (int x = xs; x < xe; ++x) {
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
        // Three rings of bleeding; each ring reads only what the rings before it wrote.
        struct Bleed {
            std::size_t p;
            float rgb[3];
        };
        std::vector<Bleed> ring;
        for (int pass = 0; pass < 3; ++pass) {
            ring.clear();
            for (int y = 0; y < h_; ++y)
                for (int x = 0; x < w_; ++x) {
                    const std::size_t p = Index(x, y) / 4;
                    if (known[p]) continue;
                    Bleed b{p, {0, 0, 0}};
                    int n = 0;
                    for (int dy = -1; dy <= 1; ++dy)
                        for (int dx = -1; dx <= 1; ++dx) {
                            const int nx = x + dx, ny = y + dy;
                            if (nx < 0 || ny < 0 || nx >= w_ || ny >= h_) continue;
                            const std::size_t q = Index(nx, ny) / 4;
                            if (!known[q]) continue;
                            for (int c = 0; c < 3; ++c) b.rgb[c] += straight[q * 4 + c];
                            ++n;
                        }
                    if (n == 0) continue;
                    for (float& v : b.rgb) v /= static_cast<float>(n);
                    ring.push_back(b);
                }
            for (const Bleed& b : ring) {
                for (int c = 0; c < 3; ++c) straight[b.p * 4 + static_cast<std::size_t>(c)] = b.rgb[c];
                known[b.p] = true;
            }
        }
        std::vector<std::uint32_t> out(static_cast<std::size_t>(w_) * static_cast<std::size_t>(h_));
        auto byte = [](float v) { return static_cast<std::uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
        for (std::size_t p = 0; p < out.size(); ++p) {
            const std::size_t i = p * 4;
            out[p] = byte(straight[i]) | (byte(straight[i + 1]) << 8) | (byte(straight[i + 2]) << 16) |
                     (byte(straight[i + 3]) << 24);
        }
        return out;
    }

private:
    static int ClampIndex(float v, int size) {
        return static_cast<int>(std::clamp(std::floor(v), 0.0f, static_cast<float>(size)));
    }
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
