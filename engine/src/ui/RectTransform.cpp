/*
 * Places UI elements from anchors, pivot, size and anchored position, and keeps these in step with
 * the Transform. Each sync remembers the position it wrote; if the Transform differs later,
 * something else moved it and the anchored position is taken from there. SyncTree lays out a whole
 * branch from the top down, while getters and setters sync a single element. A layout counter
 * shows which elements missed a layout while inactive.
 */
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
// Tree layouts so far: an element that missed one while inactive is behind.
std::uint64_t g_layouts = 0;
}  // namespace

// Only the direct parent counts. If it has no RectTransform the element is treated as a root, even
// with rects further up.
RectTransform* RectTransform::parentRect() const {
    Transform* p = transform().parent();
    return p ? p->gameObject().GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::RectIn(Vector2 parentSize) const {
    // The span between the anchors plus the size delta. Anchors at 0.25 and 0.75 in a parent 200
    // wide with a delta of 20 give 120; a pivot of 0.5 then puts the left edge at -60, as the rect
    // is measured from the pivot.
    const Vector2 size{(anchorMax_.x - anchorMin_.x) * parentSize.x + sizeDelta_.x,
                       (anchorMax_.y - anchorMin_.y) * parentSize.y + sizeDelta_.y};
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Rect RectTransform::rect() const {
    Vector2 parentSize{};
    // Climbs through the parents on each call, as sizes are not cached; a root measures against a
    // parent of zero size.
    if (RectTransform* p = parentRect()) parentSize = p->rect().size();
    return RectIn(parentSize);
}

void RectTransform::Sync() const {
    if (RectTransform* p = parentRect())
        SyncIn(p->rect());
    else
        SyncAtRoot();
}

void RectTransform::SyncAtRoot() const {
    // A UI root is placed by its Transform (a canvas places itself).
    const Vector3 local = transform().localPosition();
    // Three cases: a Transform moved since the last write sets the anchored position; otherwise an
    // earlier sync or a nonzero anchored position sets the Transform; on a first sync with a zero
    // anchored position the Transform's own place is adopted.
    if (hasWritten_ && (local.x != written_.x || local.y != written_.y)) {
        anchoredPosition_ = {local.x, local.y};
    } else if (hasWritten_ || anchoredPosition_.x != 0 || anchoredPosition_.y != 0) {
        transform().SetLocalPosition({anchoredPosition_.x, anchoredPosition_.y, local.z});
    } else {
        anchoredPosition_ = {local.x, local.y};
    }
    written_ = anchoredPosition_;
    hasWritten_ = true;
    syncedAtLayout_ = g_layouts;
}

void RectTransform::SyncIn(const Rect& pr) const {
    const Vector3 local = transform().localPosition();
    // The pivot picks the point between the anchors: anchors 0 and 1 with a pivot of 0.5 give 0.5.
    // In a parent running from -100 to 100 the reference is then 0, and an anchored position of 30
    // puts the element at 30.
    const Vector2 a{anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x,
                    anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y};
    const Vector2 ref{pr.x + pr.width * a.x, pr.y + pr.height * a.y};  // the anchor point in the parent's space
    if (hasWritten_ && (local.x != written_.x || local.y != written_.y))
        anchoredPosition_ = {local.x - ref.x, local.y - ref.y};  // someone moved the Transform
    const Vector2 want = ref + anchoredPosition_;
    // The Transform is written only when the place differs, so a layout that changes nothing
    // leaves it untouched.
    if (!hasWritten_ || want.x != local.x || want.y != local.y)
        transform().SetLocalPosition({want.x, want.y, local.z});
    written_ = want;
    hasWritten_ = true;
    syncedAtLayout_ = g_layouts;
}

void RectTransform::SyncTree() const {
    // Raised before anything is synced, so each element reached carries the new number and those
    // skipped stay behind it.
    ++g_layouts;
    Rect own;
    if (const RectTransform* p = parentRect()) {
        const Rect pr = p->rect();
        SyncIn(pr);
        own = RectIn(pr.size());
    } else {
        SyncAtRoot();
        own = RectIn({});
    }
    // The rect is handed down, which spares each child the climb that rect() would make.
    SyncChildren(transform(), &own);
}

void RectTransform::SyncChildren(const Transform& parent, const Rect* parentRect) {
    for (const Transform* child : parent.children()) {
        const GameObject& go = child->gameObject();
        // The whole branch below is skipped too; EngineOnEnable brings its elements up to date
        // later.
        if (!go.activeSelf()) continue;
        const RectTransform* rt = go.GetComponent<RectTransform>();
        if (!rt) {
            // An object without a rect breaks the chain, so rects below it are laid out as roots,
            // in line with parentRect().
            SyncChildren(*child, nullptr);
            continue;
        }
        if (parentRect)
            rt->SyncIn(*parentRect);
        else
            rt->SyncAtRoot();
        const Rect own = rt->RectIn(parentRect ? parentRect->size() : Vector2{});
        SyncChildren(*child, &own);
    }
}

void RectTransform::EngineOnEnable() {
    // Layouts skip inactive parts: one that missed a layout catches up as it becomes active. One never
    // placed waits for its first layout, which places it from its anchored position.
    if (hasWritten_ && syncedAtLayout_ != g_layouts) Sync();
}

Vector2 RectTransform::anchoredPosition() const {
    // A move made through the Transform shows up here at once, without waiting for a layout.
    Sync();
    return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(Vector2 p) {
    // The first sync takes in any outside move of the Transform. Without it the second would find
    // that move, take it for newer and overwrite `p`.
    Sync();
    anchoredPosition_ = p;
    Sync();
}

void RectTransform::SetAnchorMin(Vector2 v) {
    // An outside move has to be turned into an anchored position with the old anchors. The second
    // sync then moves the element to the new anchors with its anchored position unchanged.
    Sync();
    anchorMin_ = v;
    Sync();
}
void RectTransform::SetAnchorMax(Vector2 v) {
    Sync();
    anchorMax_ = v;
    Sync();
}
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    // Both anchors change between one pair of syncs, so no placement is made from a half-changed
    // pair.
    Sync();
    anchorMin_ = min;
    anchorMax_ = max;
    Sync();
}
void RectTransform::SetPivot(Vector2 v) {
    Sync();
    pivot_ = v;
    Sync();
}

void RectTransform::SetSize(Vector2 size) {
    Vector2 parentSize{};
    if (RectTransform* p = parentRect()) parentSize = p->rect().size();
    // The reverse of RectIn: a width of 150 with anchors 0 and 1 in a parent 200 wide needs a
    // delta of -50.
    sizeDelta_ = {size.x - (anchorMax_.x - anchorMin_.x) * parentSize.x,
                  size.y - (anchorMax_.y - anchorMin_.y) * parentSize.y};
    Sync();
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
    Sync();
    const Rect r = rect();
    const Transform& t = transform();
    // The corners run from the minimum corner up the left side, across the top and down the right
    // side.
    corners[0] = t.TransformPoint({r.xMin(), r.yMin(), 0});
    corners[1] = t.TransformPoint({r.xMin(), r.yMax(), 0});
    corners[2] = t.TransformPoint({r.xMax(), r.yMax(), 0});
    corners[3] = t.TransformPoint({r.xMax(), r.yMin(), 0});
}

}  // namespace engine
