#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Object.h"

class b2Body;
class b2Fixture;

namespace engine {

class PhysicsWorld;
class Rigidbody2D;
struct PhysicsBodyRecord;

// Where a collider's local geometry lands in its body's frame: scale, then rotation, then offset.
struct ShapePlacement {
    Vector2 position;
    float cosAngle = 1, sinAngle = 0;
    Vector2 scale{1, 1};
    Vector2 Apply(Vector2 p) const {
        float x = p.x * scale.x, y = p.y * scale.y;
        return {position.x + cosAngle * x - sinAngle * y, position.y + sinAngle * x + cosAngle * y};
    }
};

// One convex piece of a collider in body coordinates.
struct ColliderShape {
    enum class Kind : std::uint8_t { Circle, Polygon };
    Kind kind = Kind::Polygon;
    int count = 0;  // polygon corners (at most 8)
    float radius = 0;
    Vector2 center;
    std::array<Vector2, 8> points{};
    bool operator==(const ColliderShape& o) const;
};

// Base of the 2D colliders. A collider belongs to the nearest Rigidbody2D on its object or above it;
// without one it is static and follows its transform. Trigger contacts are reported after each physics
// step to OnTriggerEnter2D/OnTriggerExit2D of every component on both colliders' own objects; an exit
// goes only to the components that were told of the enter.
// Two overlapping colliders meet when at least one is a trigger and at least one can move: it sits on
// a dynamic or kinematic body, or it has no body and its transform has moved or turned it since it was
// first placed (from then on it meets like a kinematic body). Static colliders that never moved do not
// meet each other, nor do colliders of one body, nor body-less colliders on one line of a hierarchy.
// Switching a collider off (or deactivating/destroying its object) ends its contacts at once, with
// exit events; switched on again it begins a new contact with whatever it still overlaps.
class Collider2D : public Behaviour {
public:
    Collider2D() = default;
    ~Collider2D() override;

    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool value);
    Vector2 offset() const { return offset_; }
    void SetOffset(Vector2 value) {
        offset_ = value;
        MarkShapeChanged();
    }

    // The body this collider moves with (none: static), as of the last physics step.
    Rigidbody2D* attachedRigidbody() const;
    // Whether a trigger contact between the two is currently reported.
    bool IsTouching(const Collider2D& other) const;

protected:
    void EngineOnEnable() override;
    void EngineOnDisable() override;
    // Appends this collider's convex pieces, placed by `place`, to `out`.
    virtual void BuildShapes(const ShapePlacement& place, std::vector<ColliderShape>& out) const = 0;
    // Subclasses call this when a value that shapes the collider changes.
    void MarkShapeChanged() {
        shapeChanged_ = true;
        NeedsLook();
    }

private:
    friend class PhysicsWorld;
    // Has the world look at this collider in its next step, besides those whose transforms moved.
    void NeedsLook();
    PhysicsWorld* world_ = nullptr;
    bool lookQueued_ = false;
    std::uint32_t id_ = 0;
    std::size_t index_ = 0;  // slot in the world's collider list
    bool inWorld_ = false;   // enabled and active: wants fixtures
    bool triggerChanged_ = false;
    bool built_ = false;  // fixtures made for the current attachment
    bool shapeChanged_ = true;
    std::uint64_t placedAt_ = 0;  // Transform::lastChange() when its shapes were last placed
    const Transform* parentSeen_ = nullptr;  // a new parent may bring another body
    bool isTrigger_ = false;
    Vector2 offset_;
    bool layerWarned_ = false;
    // Box2D side, owned by the world and changed only between steps.
    PhysicsBodyRecord* attached_ = nullptr;  // rigidbody the fixtures sit on; null with a static body
    b2Body* staticBody_ = nullptr;
    std::vector<b2Fixture*> fixtures_;
    std::vector<ColliderShape> shapes_;
    std::uint64_t attachEpoch_ = 0;
    std::uint64_t filterEpoch_ = 0;
    int builtLayer_ = -1;
    Vector2 staticPosition_;
    float staticAngle_ = 0;
    bool placedStatic_ = false;  // staticPosition_/staticAngle_ hold where it last stood without a body
    bool moved_ = false;         // moved by its transform without a body: meets like a kinematic body
    bool mover_ = false;         // this step, pairs with static and kinematic colliders by its own test
};

class BoxCollider2D : public Collider2D {
public:
    Vector2 size() const { return size_; }
    void SetSize(Vector2 value) {
        size_ = value;
        MarkShapeChanged();
    }

protected:
    void BuildShapes(const ShapePlacement& place, std::vector<ColliderShape>& out) const override;

private:
    Vector2 size_{1, 1};
};

class CircleCollider2D : public Collider2D {
public:
    float radius() const { return radius_; }
    void SetRadius(float value) {
        radius_ = value;
        MarkShapeChanged();
    }

protected:
    void BuildShapes(const ShapePlacement& place, std::vector<ColliderShape>& out) const override;

private:
    float radius_ = 0.5f;
};

// A simple polygon (either winding, concave allowed); split into convex pieces for Box2D.
class PolygonCollider2D : public Collider2D {
public:
    const std::vector<Vector2>& points() const { return points_; }
    void SetPoints(std::vector<Vector2> value);

protected:
    void BuildShapes(const ShapePlacement& place, std::vector<ColliderShape>& out) const override;

private:
    std::vector<Vector2> points_;
    std::vector<std::array<std::size_t, 3>> triangles_;  // empty when the outline is convex
    bool convex_ = false;
};

}  // namespace engine
