#include "engine/physics/Triangulation.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace engine {
namespace {

float Cross(Vector2 o, Vector2 a, Vector2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

}  // namespace

float SignedArea2(const std::vector<Vector2>& outline) {
    float area = 0;
    for (std::size_t i = 0, n = outline.size(); i < n; ++i) {
        Vector2 a = outline[i], b = outline[(i + 1) % n];
        area += a.x * b.y - b.x * a.y;
    }
    return area;
}

bool IsConvex(const std::vector<Vector2>& outline) {
    std::size_t n = outline.size();
    if (n < 3) return false;
    float sign = SignedArea2(outline) >= 0 ? 1.0f : -1.0f;
    for (std::size_t i = 0; i < n; ++i)
        if (Cross(outline[i], outline[(i + 1) % n], outline[(i + 2) % n]) * sign < 0) return false;
    return true;
}

std::vector<std::array<std::size_t, 3>> Triangulate(const std::vector<Vector2>& outline) {
    std::vector<std::array<std::size_t, 3>> out;
    std::size_t n = outline.size();
    float area = SignedArea2(outline);
    if (n < 3 || std::fabs(area) <= 0) return out;
    // Work on a counter-clockwise index ring.
    std::vector<std::size_t> ring(n);
    std::iota(ring.begin(), ring.end(), std::size_t{0});
    if (area < 0) std::reverse(ring.begin(), ring.end());
    std::size_t guard = 0;
    while (ring.size() > 3 && guard < n * n) {
        ++guard;
        bool clipped = false;
        for (std::size_t i = 0; i < ring.size(); ++i) {
            std::size_t ia = ring[(i + ring.size() - 1) % ring.size()], ib = ring[i], ic = ring[(i + 1) % ring.size()];
            Vector2 a = outline[ia], b = outline[ib], c = outline[ic];
            if (Cross(a, b, c) <= 0) continue;  // reflex or flat corner
            bool blocked = false;
            for (std::size_t j : ring) {
                if (j == ia || j == ib || j == ic) continue;
                if (InTriangle(outline[j], a, b, c)) {
                    blocked = true;
                    break;
                }
            }
            if (blocked) continue;
            out.push_back({ia, ib, ic});
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
            break;
        }
        if (!clipped) {
            // Only flat corners left (collinear points): drop one and go on.
            bool dropped = false;
            for (std::size_t i = 0; i < ring.size(); ++i) {
                std::size_t ia = ring[(i + ring.size() - 1) % ring.size()], ib = ring[i], ic = ring[(i + 1) % ring.size()];
                if (Cross(outline[ia], outline[ib], outline[ic]) == 0) {
                    ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
                    dropped = true;
                    break;
                }
            }
            if (!dropped) return {};  // self-intersecting outline
        }
    }
    if (ring.size() == 3 && Cross(outline[ring[0]], outline[ring[1]], outline[ring[2]]) > 0)
        out.push_back({ring[0], ring[1], ring[2]});
    return out;
}

}  // namespace engine
