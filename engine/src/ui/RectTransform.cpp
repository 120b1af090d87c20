#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* RectTransform::parentRect() const {
    Transform* p = transform().parent();
    return p ? p->gameObject().GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::rect() const {
    Vector2 parentSize{};
    if (RectTransform* p = parentRect()) parentSize = p->rect().size();
    const Vector2 size{(anchorMax_.x - anchorMin_.x) * parentSize.x + sizeDelta_.x,
                       (anchorMax_.y - anchorMin_.y) * parentSize.y + sizeDelta_.y};
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vector2 RectTransform::AnchorReference() const {
    RectTransform* p = parentRect();
    if (!p) return {};
    const Rect pr = p->rect();
    const Vector2 a{anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x,
                    anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y};
    return {pr.x + pr.width * a.x, pr.y + pr.height * a.y};
}

void RectTransform::Sync() const {
    const Vector3 local = transform().localPosition();
    if (!parentRect()) {  // a UI root is placed by its Transform (a canvas places itself)
        if (hasWritten_ && (local.x != written_.x || local.y != written_.y)) {
            anchoredPosition_ = {local.x, local.y};
        } else if (hasWritten_ || anchoredPosition_.x != 0 || anchoredPosition_.y != 0) {
            transform().SetLocalPosition({anchoredPosition_.x, anchoredPosition_.y, local.z});
        } else {
            anchoredPosition_ = {local.x, local.y};
        }
        written_ = anchoredPosition_;
        hasWritten_ = true;
        return;
    }
    const Vector2 ref = AnchorReference();
    if (hasWritten_ && (local.x != written_.x || local.y != written_.y))
        anchoredPosition_ = {local.x - ref.x, local.y - ref.y};  // someone moved the Transform
    const Vector2 want = ref + anchoredPosition_;
    if (!hasWritten_ || want.x != local.x || want.y != local.y)
        transform().SetLocalPosition({want.x, want.y, local.z});
    written_ = want;
    hasWritten_ = true;
}

Vector2 RectTransform::anchoredPosition() const {
    Sync();
    return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(Vector2 p) {
    Sync();
    anchoredPosition_ = p;
    Sync();
}

void RectTransform::SetAnchorMin(Vector2 v) {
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
    sizeDelta_ = {size.x - (anchorMax_.x - anchorMin_.x) * parentSize.x,
                  size.y - (anchorMax_.y - anchorMin_.y) * parentSize.y};
    Sync();
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
    Sync();
    const Rect r = rect();
    const Transform& t = transform();
    corners[0] = t.TransformPoint({r.xMin(), r.yMin(), 0});
    corners[1] = t.TransformPoint({r.xMin(), r.yMax(), 0});
    corners[2] = t.TransformPoint({r.xMax(), r.yMax(), 0});
    corners[3] = t.TransformPoint({r.xMax(), r.yMin(), 0});
}

}  // namespace engine
