#pragma once
#include <cstdint>

#include "engine/core/Object.h"
#include "engine/math/Math.h"

namespace engine {

// An axis-aligned rectangle: position of its bottom-left corner and its size.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vector2 min() const { return {x, y}; }
    Vector2 max() const { return {x + width, y + height}; }
    Vector2 size() const { return {width, height}; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(Vector2 p) const { return p.x >= xMin() && p.x <= xMax() && p.y >= yMin() && p.y <= yMax(); }
};

// Placement of a UI element inside its parent's rectangle. The anchors are fractions of the parent
// rectangle; the anchored position is the pivot's offset from the anchor reference point; the size
// is the anchors' span plus `sizeDelta`. The object's Transform keeps the hierarchy and carries the
// resulting local position (so moving the Transform moves the element, and the anchored position
// follows), rotation and scale.
class RectTransform final : public Component {
public:
    Vector2 anchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vector2 v);
    Vector2 anchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    Vector2 pivot() const { return pivot_; }
    void SetPivot(Vector2 v);
    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 p);
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 s) { sizeDelta_ = s; }
    // Sets sizeDelta so that the element has this size with its current anchors.
    void SetSize(Vector2 size);
    Vector2 size() const { return rect().size(); }

    // The rectangle in the element's own local space (its pivot at the origin).
    Rect rect() const;
    // Corners in world space: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vector3 corners[4]) const;
    // The rect of the parent element, or null at the top of a UI tree.
    RectTransform* parentRect() const;

    // Re-derives the Transform's local position from the anchored position (after the parent's size
    // may have changed); a Transform moved from outside is taken over first.
    void Sync() const;

private:
    friend class Canvas;
    // Lays out this element and everything under it, top-down: each element's rect follows from its
    // parent's, found once per visit. Inactive subtrees are skipped: they are brought up to date when they
    // become active, and their readers derive the current values on demand meanwhile.
    void SyncTree() const;
    static void SyncChildren(const Transform& parent, const Rect* parentRect);
    Rect RectIn(Vector2 parentSize) const;
    void SyncAtRoot() const;
    void SyncIn(const Rect& parentRect) const;

protected:
    void EngineOnEnable() override;

private:
    Vector2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f}, pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100, 100};
    mutable Vector2 anchoredPosition_{};
    mutable Vector2 written_{};  // local x, y last written to the Transform
    mutable bool hasWritten_ = false;
    mutable std::uint64_t syncedAtLayout_ = 0;  // the layout count when it was last brought up to date
};

}  // namespace engine
