#pragma once
#include <cstdint>

#include "engine/core/Object.h"
#include "engine/math/Math.h"

namespace engine {

class Camera;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };
enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

// The root of a UI tree. A screen-space canvas spans the screen: its rect is the screen size divided
// by the scale factor, which follows the portrait reference resolution. In an overlay canvas world
// space is screen pixels. A world-space canvas is placed by its Transform and sized by its rect.
// Needs a RectTransform on the same object.
class Canvas : public Behaviour {
public:
    Canvas();

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera;  // camera canvases; world-space canvases draw through the main camera if unset
    int sortingOrder = 0;     // higher draws on top and takes pointers first
    ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0.5f;  // 0: width decides the scale, 1: height
    float planeDistance = 10;

    // Screen pixels per canvas unit.
    float scaleFactor() const;
    bool isRootCanvas() const;
    Canvas& rootCanvas();
    // The camera that turns this canvas's world space into screen pixels; null for overlays.
    Camera* eventCamera() const;
    // Places a screen-space root canvas over the current screen and lays out its tree, all but the
    // parts under inactive objects (those catch up when activated; their rects, anchored positions and
    // corners are derived on demand). The engine does it at the start of each frame and after
    // LateUpdate; pointer hits and drawing do it too. One pass over the active tree.
    void SyncToScreen();

protected:
    void EngineOnEnable() override;
    void EngineOnDisable() override;

private:
    // isRootCanvas() as last worked out, valid while no object with children or components moved,
    // no canvas was made and the canvas found above (if any) lives. Every layout asks it of every canvas.
    mutable std::uint64_t rootHierarchySeen_ = 0;
    mutable std::uint64_t rootCanvasesSeen_ = 0;
    mutable Ref<Canvas> canvasAbove_;
};

// Multiplies the alpha of everything below it and can make that part ignore pointers.
class CanvasGroup : public Behaviour {
public:
    float alpha() const { return alpha_; }
    void SetAlpha(float a) { alpha_ = Mathf::Clamp01(a); }
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // Product of the enabled groups' alphas from `obj` up (stopping after one that ignores its parents).
    static float EffectiveAlpha(const GameObject& obj);
    // False when an enabled group on the way up turns off raycasts (or interaction, for `interaction`).
    static bool AllowsRaycasts(const GameObject& obj);
    static bool AllowsInteraction(const GameObject& obj);

private:
    float alpha_ = 1;
};

}  // namespace engine
