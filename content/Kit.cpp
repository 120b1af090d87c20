/*
 * Assembles scene objects from engine components: sprites, colliders, interface elements and
 * world-space canvases. The node builders create an object and place it, and the others add
 * components to an object the caller already has, so a layout can stack several on one object.
 * Most return a reference to what they made, which the caller uses to set whatever the parameters
 * leave out.
 */
#include "Kit.h"

#include "YSort.h"

namespace content::kit {

using engine::GameObject;
using engine::Transform;
using engine::Vector2;

GameObject& Node(const std::string& name, Transform* parent, Vector2 localPosition) {
    GameObject& obj = GameObject::Create(name, parent);
    obj.transform().SetLocalPosition({localPosition.x, localPosition.y, 0});
    return obj;
}

const engine::Sprite* SpriteNamed(const std::string& name) { return engine::SpriteRegistry::Get(name); }

// Sets no sorting order itself: that is left to the YSort added beside the renderer. Pass moves as
// true for an object that changes its y during play, since it becomes YSort's everyFrame flag.
engine::SpriteRenderer& Standing(GameObject& obj, const std::string& sprite, int offset, bool moves) {
    auto& sr = obj.AddComponent<engine::SpriteRenderer>();
    sr.SetSprite(SpriteNamed(sprite));
    auto& sort = obj.AddComponent<YSort>();
    sort.offset = offset;
    sort.everyFrame = moves;
    return sr;
}

GameObject& StandingNode(const std::string& name, Transform* parent, Vector2 localPosition, const std::string& sprite,
                         float scale, int offset, bool moves) {
    GameObject& obj = Node(name, parent, localPosition);
    obj.transform().SetLocalScale({scale, scale, 1});
    Standing(obj, sprite, offset, moves);
    return obj;
}

engine::SpriteRenderer& Flat(GameObject& obj, const std::string& sprite, int order) {
    auto& sr = obj.AddComponent<engine::SpriteRenderer>();
    sr.SetSprite(SpriteNamed(sprite));
    sr.SetSortingOrder(order);
    return sr;
}

GameObject& FlatNode(const std::string& name, Transform* parent, Vector2 localPosition, const std::string& sprite,
                     int order, float scale) {
    GameObject& obj = Node(name, parent, localPosition);
    obj.transform().SetLocalScale({scale, scale, 1});
    Flat(obj, sprite, order);
    return obj;
}

// The layer belongs to the whole object, not to this collider. A second Box or Circle on the same
// object with another layer moves the first one to that layer too, so colliders on different
// layers need objects of their own, such as a child.
engine::BoxCollider2D& Box(GameObject& obj, Vector2 size, bool trigger, int layer, Vector2 offset) {
    obj.SetLayer(layer);
    auto& box = obj.AddComponent<engine::BoxCollider2D>();
    box.SetSize(size);
    box.SetOffset(offset);
    box.SetIsTrigger(trigger);
    return box;
}

engine::CircleCollider2D& Circle(GameObject& obj, float radius, bool trigger, int layer, Vector2 offset) {
    obj.SetLayer(layer);
    auto& circle = obj.AddComponent<engine::CircleCollider2D>();
    circle.SetRadius(radius);
    circle.SetOffset(offset);
    circle.SetIsTrigger(trigger);
    return circle;
}

// ---- UI ----

engine::RectTransform& UiNode(const std::string& name, Transform& parent, Vector2 anchor, Vector2 position,
                              Vector2 size) {
    return UiNode(name, parent, anchor, anchor, position, size);
}

// Both anchors sit on one point, so the size delta is the element's own size and doesn't follow
// the parent's.
engine::RectTransform& UiNode(const std::string& name, Transform& parent, Vector2 anchor, Vector2 pivot,
                              Vector2 position, Vector2 size) {
    GameObject& obj = GameObject::Create(name, &parent);
    auto& rt = obj.AddComponent<engine::RectTransform>();
    rt.SetAnchors(anchor, anchor);
    rt.SetPivot(pivot);
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(position);
    return rt;
}

engine::RectTransform& UiFill(const std::string& name, Transform& parent, float inset) {
    GameObject& obj = GameObject::Create(name, &parent);
    auto& rt = obj.AddComponent<engine::RectTransform>();
    rt.SetAnchors({0, 0}, {1, 1});
    rt.SetPivot({0.5f, 0.5f});
    // With the anchors on opposite corners the size delta is added to the parent's size: an inset
    // of 10 in a parent 400 wide gives 400 - 20 = 380. The centred pivot and zero position split
    // that evenly, 10 on each side.
    rt.SetSizeDelta({-2 * inset, -2 * inset});
    rt.SetAnchoredPosition({0, 0});
    return rt;
}

engine::Image& AddImage(GameObject& obj, const std::string& sprite, engine::Color color, bool raycastTarget) {
    auto& image = obj.AddComponent<engine::Image>();
    // An empty name skips the lookup and leaves the image without a sprite from here, tinted by
    // its colour alone.
    if (!sprite.empty()) image.SetSprite(SpriteNamed(sprite));
    image.SetColor(color);
    image.raycastTarget = raycastTarget;
    // Has to follow SetSprite, because it reads the border of the sprite just set. The null check
    // covers images without one, which keep their default type.
    if (image.sprite() && image.sprite()->hasBorder()) image.type = engine::ImageType::Sliced;
    return image;
}

engine::Text& AddText(GameObject& obj, const std::string& text, float fontSize, engine::Color color,
                      engine::TextAnchor alignment, bool bold) {
    auto& label = obj.AddComponent<engine::Text>();
    label.SetText(text);
    label.fontSize = fontSize;
    label.SetColor(color);
    label.alignment = alignment;
    label.bold = bold;
    label.outlineColor = palette::Ink;
    return label;
}

engine::Canvas& WorldCanvas(GameObject& obj, Vector2 sizeInUnits, int sortingOrder) {
    auto& rt = obj.AddComponent<engine::RectTransform>();
    rt.SetSizeDelta({sizeInUnits.x * WORLD_CANVAS_UNITS, sizeInUnits.y * WORLD_CANVAS_UNITS});
    auto& canvas = obj.AddComponent<engine::Canvas>();
    canvas.renderMode = engine::RenderMode::WorldSpace;
    canvas.sortingOrder = sortingOrder;
    // Undoes the enlargement of the rect above: 3 x 2 units become 300 x 200 canvas units, and a
    // scale of 1/100 brings them back to 3 x 2 in the parent's space. It replaces any scale the
    // object had.
    obj.transform().SetLocalScale({1 / WORLD_CANVAS_UNITS, 1 / WORLD_CANVAS_UNITS, 1});
    return canvas;
}

}  // namespace content::kit
