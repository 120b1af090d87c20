/*
 * Declares the alpha variant of TweenManager, which drives it through the three protected
 * overrides.
 */
#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"
#include "packages/TweenManagers/TweenManager.h"

namespace Quorvane::TweenManagers {

// Tweens a canvas group's alpha.
class FadeTween : public TweenManager {
public:
    float FadeEndValue() const { return fadeEndValue; }
    // Read when TriggerTween builds a tween; RestartTween does not read it again.
    void SetFadeEndValue(float v) { fadeEndValue = v; }
    void SetCanvasGroup(engine::CanvasGroup& group) { canvasGroup = group; }

protected:
    engine::tween::Tween TriggerTween() override;
    void StoreTween() override;
    void ResetTween() override;

private:
    float fadeEndValue = 0;
    // Must be set before Awake, where StoreTween dereferences it.
    engine::Ref<engine::CanvasGroup> canvasGroup;
    // Stays 0 until StoreTween has run.
    float originalAlpha = 0;
};

}  // namespace Quorvane::TweenManagers
