/*
 * Turns box, circle and polygon colliders into ColliderShape pieces, the form in which the physics
 * world compares and builds them. BuildShapes adds the collider's offset first and then applies
 * the placement, and it appends to the list without clearing it. A polygon is split when its
 * points are set, so building only places what SetPoints prepared.
 */
#include <algorithm>
#include <cmath>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Triangulation.h"

namespace engine {

bool ColliderShape::operator==(const ColliderShape& o) const {
    if (kind != o.kind || count != o.count || radius != o.radius) return false;
    if (kind == Kind::Circle) return center.x == o.center.x && center.y == o.center.y;
    for (int i = 0; i < count; ++i)
        if (points[static_cast<std::size_t>(i)].x != o.points[static_cast<std::size_t>(i)].x ||
            points[static_cast<std::size_t>(i)].y != o.points[static_cast<std::size_t>(i)].y)
            return false;
    return true;
}

void BoxCollider2D::BuildShapes(const ShapePlacement& place, std::vector<ColliderShape>& out) const {
    // The sign of the size is dropped: (-2, 4) gives half sizes 1 and 2.
    float hx = std::fabs(size_.x) * 0.5f, hy = std::fabs(size_.y) * 0.5f;
    ColliderShape s;
    s.kind = ColliderShape::Kind::Polygon;
    s.count = 4;
    Vector2 o = offset();
    s.points[0] = place.Apply({o.x - hx, o.y - hy});
    s.points[1] = place.Apply({o.x + hx, o.y - hy});
    s.points[2] = place.Apply({o.x + hx, o.y + hy});
    s.points[3] = place.Apply({o.x - hx, o.y + hy});
    out.push_back(s);
}

void CircleCollider2D::BuildShapes(const ShapePlacement& place, std::vector<ColliderShape>& out) const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Circle;
    s.center = place.Apply(offset());
    // A circle cannot stretch, so the larger axis scale wins: radius 1 under scale (2, -3) becomes
    // 3.
    s.radius = std::fabs(radius_) * std::max(std::fabs(place.scale.x), std::fabs(place.scale.y));
    out.push_back(s);
}

void PolygonCollider2D::SetPoints(std::vector<Vector2> value) {
    MarkShapeChanged();
    points_ = std::move(value);
    // Up to eight points in convex form go out as one piece; other outlines become triangles of
    // indices into points_.
    convex_ = points_.size() <= 8 && IsConvex(points_);
    triangles_.clear();
    if (!convex_) triangles_ = Triangulate(points_);
}

void PolygonCollider2D::BuildShapes(const ShapePlacement& place, std::vector<ColliderShape>& out) const {
    Vector2 o = offset();
    if (convex_) {
        ColliderShape s;
        s.count = static_cast<int>(points_.size());
        for (std::size_t i = 0; i < points_.size(); ++i) s.points[i] = place.Apply(points_[i] + o);
        out.push_back(s);
        return;
    }
    for (const auto& t : triangles_) {
        ColliderShape s;
        s.count = 3;
        for (std::size_t i = 0; i < 3; ++i) s.points[i] = place.Apply(points_[t[i]] + o);
        out.push_back(s);
    }
}

}  // namespace engine
