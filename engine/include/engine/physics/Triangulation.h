#pragma once
#include <array>
#include <cstddef>
#include <vector>

#include "engine/math/Vector.h"

namespace engine {

// Twice the signed area: positive for counter-clockwise outlines.
float SignedArea2(const std::vector<Vector2>& outline);
bool IsConvex(const std::vector<Vector2>& outline);
// Ear-clipping triangulation of a simple polygon of either winding. Every triangle is
// counter-clockwise; indices refer to `outline`. Degenerate outlines give no triangles.
std::vector<std::array<std::size_t, 3>> Triangulate(const std::vector<Vector2>& outline);

}  // namespace engine
