#pragma once
#include <cstdint>

#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"

namespace engine {

// Draws a sprite at its object's transform (position, rotation about z, lossy scale; a negative
// scale mirrors). Higher sorting order draws later, on top; equal orders keep creation order.
class SpriteRenderer : public Behaviour {
public:
    SpriteRenderer();

    const Sprite* sprite() const { return sprite_; }
    void SetSprite(const Sprite* s) {
        sprite_ = s;
        if (static_) Touch();
    }
    Color color() const { return color_; }
    void SetColor(const Color& c) {
        color_ = c;
        if (static_) Touch();
    }
    const Material* material() const { return material_; }
    void SetMaterial(const Material* m) {
        material_ = m ? m : Materials::Default();
        if (static_) Touch();
    }
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) {
        sortingOrder_ = order;
        if (static_) Touch();
    }
    bool flipX() const { return flipX_; }
    void SetFlipX(bool v) {
        flipX_ = v;
        if (static_) Touch();
    }
    bool flipY() const { return flipY_; }
    void SetFlipY(bool v) {
        flipY_ = v;
        if (static_) Touch();
    }
    // A sprite whose object stays where it is (ground tiles): the backend may compose static sprites once
    // into larger pictures and draw those. Its own setters above re-read it; moving its transform while
    // static does not, so clear the flag before moving it.
    bool isStatic() const { return static_; }
    void SetStatic(bool v) {
        static_ = v;
        Touch();
    }
    // Draw size in world units before the transform's scale (the sprite's own size).
    Vector2 size() const { return sprite_ ? sprite_->sizeInUnits() : Vector2{}; }
    std::uint64_t sequence() const { return sequence_; }

protected:
    void EngineOnEnable() override;
    void EngineOnDisable() override;

private:
    void Touch();

    const Sprite* sprite_ = nullptr;
    Color color_ = Color::white();
    const Material* material_;
    int sortingOrder_ = 0;
    bool flipX_ = false, flipY_ = false, static_ = false;
    std::uint64_t sequence_;
};

}  // namespace engine
