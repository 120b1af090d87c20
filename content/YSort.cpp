/*
 * Turns a world height into a sprite's sorting order at start, then each frame if asked.
 */
#include "YSort.h"

namespace content {

void YSort::Start() {
    sprite = GetComponent<engine::SpriteRenderer>();
    if (!anchor)
        if (auto* group = GetComponentInParent<YSortGroup>()) anchor = group->transform();
    Apply();
}

void YSort::LateUpdate() {
    if (everyFrame) Apply();
}

void YSort::Apply() {
    if (!sprite) return;
    const engine::Transform& from = anchor ? *anchor : transform();
    // y 1.5 with offset 2 gives -148.
    sprite->SetSortingOrder(OrderAt(from.position().y, offset));
}

}  // namespace content
