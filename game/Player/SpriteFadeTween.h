/*
 * Holds the fade's end value, its renderer and the alpha saved for a reset. All three protected
 * overrides dereference the renderer, so it must be set before the first of them runs.
 */
#pragma once
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "packages/TweenManagers/TweenManager.h"

// Tweens a sprite's alpha: the sprite counterpart of the canvas-group fade tween.
class SpriteFadeTween : public Quorvane::TweenManagers::TweenManager {
public:
    float FadeEndValue() const { return fadeEndValue; }
    void SetFadeEndValue(float v) { fadeEndValue = v; }
    void SetSpriteRenderer(engine::SpriteRenderer& renderer) { spriteRenderer = renderer; }

protected:
    engine::tween::Tween TriggerTween() override;
    void StoreTween() override;
    void ResetTween() override;

private:
    float fadeEndValue = 0;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    float originalAlpha = 0;
};
