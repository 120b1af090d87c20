/*
 * Fits root canvases to the screen, works out how canvas groups combine, and lists canvases and
 * graphics in drawing order. Enabled canvases sit in the render registry, from which the layout
 * hooks and SortedRootCanvases pick the roots. SyncToScreen sizes and places a root and then lays
 * out the rect tree below it. Group queries climb from an object towards the root, while graphics
 * are collected from a canvas downwards.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/Screen.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITree.h"

namespace engine {

// Blends the width and height ratios as logarithms, so that doubling and halving weigh the same.
// With a reference of 800x600 and a 1600x600 screen the logs are 1 and 0: a match of 0 gives 2, a
// match of 1 gives 1, and 0.5 gives about 1.41.
float Canvas::scaleFactor() const {
    if (renderMode == RenderMode::WorldSpace || scaleMode == ScaleMode::ConstantPixelSize) return 1.0f;
    // A reference side of zero or less counts as 1, which keeps the division defined.
    const float rw = referenceResolution.x > 0 ? referenceResolution.x : 1.0f;
    const float rh = referenceResolution.y > 0 ? referenceResolution.y : 1.0f;
    const float logW = std::log2(static_cast<float>(Screen::width()) / rw);
    const float logH = std::log2(static_cast<float>(Screen::height()) / rh);
    return std::exp2(Mathf::Lerp(logW, logH, matchWidthOrHeight));
}

namespace {
// Rises with every canvas made: a new one may sit above a canvas that was a root.
std::uint64_t g_canvasesMade = 0;
}  // namespace

Canvas::Canvas() { ++g_canvasesMade; }

bool Canvas::isRootCanvas() const {
    // The cached answer holds while no hierarchy has changed, no canvas has been made and the
    // canvas found above is still alive. An unset reference means a root; one whose canvas has
    // died is not the same thing and forces a new walk.
    if (rootHierarchySeen_ == Transform::hierarchyVersion() && rootCanvasesSeen_ == g_canvasesMade &&
        (canvasAbove_.Is(nullptr) || canvasAbove_.alive()))
        return canvasAbove_.Is(nullptr);
    canvasAbove_.reset();
    // The nearest canvas above is enough to settle the question, so the climb stops there.
    for (Transform* p = transform().parent(); p && canvasAbove_.Is(nullptr); p = p->parent())
        if (Canvas* c = p->gameObject().GetComponent<Canvas>()) canvasAbove_ = c;
    rootHierarchySeen_ = Transform::hierarchyVersion();
    rootCanvasesSeen_ = g_canvasesMade;
    return canvasAbove_.Is(nullptr);
}

// Climbs all the way and lets each canvas found replace the last, so the outermost one wins. A
// canvas with none above it returns itself.
Canvas& Canvas::rootCanvas() {
    Canvas* root = this;
    for (Transform* p = transform().parent(); p; p = p->parent())
        if (Canvas* c = p->gameObject().GetComponent<Canvas>()) root = c;
    return *root;
}

// A null result means that canvas coordinates are screen pixels. A camera canvas without a camera
// also gives null, so SyncToScreen places it like an overlay; a world-space canvas falls back to
// the main camera.
Camera* Canvas::eventCamera() const {
    switch (renderMode) {
        case RenderMode::ScreenSpaceOverlay:
            return nullptr;
        case RenderMode::ScreenSpaceCamera:
            return worldCamera.get();
        case RenderMode::WorldSpace:
            return worldCamera ? worldCamera.get() : Camera::main();
    }
    return nullptr;
}

namespace {
// Lays out every root canvas at the start of the frame and again before drawing, so code reading
// UI transforms in between sees the current screen.
class CanvasUpdater final : public EngineSystem {
public:
    CanvasUpdater() {
        Engine::Current().AddPhaseHook(FramePhase::FrameBegin, -100, [] { LayoutAll(); });
        Engine::Current().AddPhaseHook(FramePhase::AfterLateUpdate, 900, [] { LayoutAll(); });
    }
    static void LayoutAll() {
        auto* reg = RenderRegistry::Find();
        if (!reg) return;
        // A copy: a layout may enable or disable canvases.
        auto canvases = Pool().Take();
        canvases->assign(reg->canvases.begin(), reg->canvases.end());
        // Nested canvases are passed over because the tree walk of their root reaches them.
        for (Canvas* c : *canvases)
            if (c->isRootCanvas()) c->SyncToScreen();
    }
    static SnapshotPool<Canvas*>& Pool() {
        static SnapshotPool<Canvas*> pool;
        return pool;
    }
};
}  // namespace

void Canvas::SyncToScreen() {
    if (!isRootCanvas()) return;
    RectTransform* rt = GetComponent<RectTransform>();
    if (!rt) return;
    // A world-space canvas keeps its own size, place and scale; only its rect tree is laid out.
    if (renderMode == RenderMode::WorldSpace) {
        rt->SyncTree();
        return;
    }
    const float s = scaleFactor();
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    // The size is in canvas units and the scale set below brings it back to pixels. On a 1920x1080
    // screen with a factor of 2 the canvas is 960x540 units, which covers 1920x1080 again.
    rt->SetSizeDelta({w / s, h / s});
    Transform& t = transform();
    t.SetLocalRotation(Quaternion::identity());
    Camera* cam = eventCamera();
    if (!cam) {
        // Without a camera one world unit is one pixel and the origin is a screen corner, so the
        // middle of a 1920x1080 screen is (960, 540).
        t.SetLocalPosition({w * 0.5f, h * 0.5f, 0});
        t.SetLocalScale({s, s, 1});
    } else {
        const Vector3 c = cam->viewPosition();
        // At 100 pixels per unit and a factor of 2 the scale is 0.02, so a canvas 960 units wide
        // spans 19.2 world units, which is 1920 pixels.
        const float unitsPerPixel = 1.0f / cam->pixelsPerUnit();
        t.SetLocalPosition({c.x, c.y, c.z + planeDistance});
        t.SetLocalScale({s * unitsPerPixel, s * unitsPerPixel, 1});
    }
    // Comes last, since children are placed from the size that was set above.
    rt->SyncTree();
}

void Canvas::EngineOnEnable() {
    RenderRegistry::Add(RenderRegistry::Get().canvases, this);
    // The result is dropped: the call is here for the updater itself, whose constructor adds the
    // layout hooks.
    Engine::Current().System<CanvasUpdater>();
}
void Canvas::EngineOnDisable() {
    // Find may give null, and then there is no list to leave.
    if (auto* r = RenderRegistry::Find()) RenderRegistry::Remove(r->canvases, this);
}

namespace {
bool GroupEnabled(const CanvasGroup* g) { return g->isActiveAndEnabled(); }

// Calls `f` with each live component of `obj` that is a T, without making a list of them.
template <class T, class F>
void ForEach(const GameObject& obj, F&& f) {
    for (const auto& c : obj.components())
        if (T* t = dynamic_cast<T*>(c.get()); t && !c->destroyed()) f(t);
}
}  // namespace

// Multiplies the alphas of the enabled groups on the object and its ancestors: 0.5 on the object
// and 0.8 on its parent give 0.4. A group that ignores its parents ends the climb, but only after
// the other groups on the same object have counted. With no groups the result is 1.
float CanvasGroup::EffectiveAlpha(const GameObject& obj) {
    float a = 1;
    for (const Transform* t = &obj.transform(); t; t = t->parent()) {
        bool stop = false;
        ForEach<CanvasGroup>(t->gameObject(), [&](CanvasGroup* g) {
            // A disabled group neither fades anything nor ends the climb.
            if (!GroupEnabled(g)) return;
            a *= g->alpha();
            stop = stop || g->ignoreParentGroups;
        });
        if (stop) break;
    }
    return a;
}

bool CanvasGroup::AllowsRaycasts(const GameObject& obj) {
    for (const Transform* t = &obj.transform(); t; t = t->parent()) {
        bool stop = false;
        bool refused = false;
        ForEach<CanvasGroup>(t->gameObject(), [&](CanvasGroup* g) {
            if (!GroupEnabled(g)) return;
            refused = refused || !g->blocksRaycasts;
            stop = stop || g->ignoreParentGroups;
        });
        // Refusal is tested before the stop, so a group that blocks no raycasts and also ignores
        // its parents still refuses.
        if (refused) return false;
        if (stop) break;
    }
    return true;
}

// The same climb as AllowsRaycasts, but for `interactable`. A refusal here does not hide the
// object from RaycastTopmost, so it still covers what lies below it; Button asks this before it
// reacts.
bool CanvasGroup::AllowsInteraction(const GameObject& obj) {
    for (const Transform* t = &obj.transform(); t; t = t->parent()) {
        bool stop = false;
        bool refused = false;
        ForEach<CanvasGroup>(t->gameObject(), [&](CanvasGroup* g) {
            if (!GroupEnabled(g)) return;
            refused = refused || !g->interactable;
            stop = stop || g->ignoreParentGroups;
        });
        if (refused) return false;
        if (stop) break;
    }
    return true;
}

// ---- UI tree walking ----

CanvasList SortedRootCanvases() {
    static CanvasList::Pool pool;
    CanvasList::Pool::Lease lease = pool.Take();
    std::vector<Canvas*>& out = *lease;
    if (auto* reg = RenderRegistry::Find())
        for (Canvas* c : reg->canvases)
            if (c->isRootCanvas()) out.push_back(c);
    // Few canvases, and a stable order without the temporary buffer std::stable_sort takes.
    auto before = [](const Canvas* a, const Canvas* b) {
        // Overlay canvases sort after all others whatever their sorting order; within each of the
        // two kinds the lower order comes first. The list thus runs from back to front, and hit
        // tests read it in reverse.
        const bool ao = a->renderMode == RenderMode::ScreenSpaceOverlay;
        const bool bo = b->renderMode == RenderMode::ScreenSpaceOverlay;
        if (ao != bo) return !ao;
        return a->sortingOrder < b->sortingOrder;
    };
    // Insertion sort. Neighbours swap only when one strictly precedes the other, so canvases of
    // equal order keep their registry order.
    for (std::size_t i = 1; i < out.size(); ++i)
        for (std::size_t j = i; j > 0 && before(out[j], out[j - 1]); --j) std::swap(out[j], out[j - 1]);
    return CanvasList(std::move(lease));
}

namespace {
void Walk(Transform& t, std::vector<Graphic*>& out) {
    // Looking at the object's own flag is enough: CollectGraphics has checked the ancestors of the
    // canvas, and the recursion stops at each inactive object on the way down.
    if (!t.gameObject().activeSelf()) return;
    ForEach<Graphic>(t.gameObject(), [&out](Graphic* g) {
        if (g->enabled()) out.push_back(g);
    });
    // Parents are listed before their children and earlier siblings before later ones, so the last
    // entry is the one in front.
    for (Transform* child : t.children()) Walk(*child, out);
}
}  // namespace

void CollectGraphics(Canvas& canvas, std::vector<Graphic*>& out) {
    // Laid out first, so that callers test or draw against current positions. For a nested canvas
    // this call returns at once.
    canvas.SyncToScreen();
    if (!canvas.gameObject().activeInHierarchy()) return;
    Walk(canvas.transform(), out);
}

}  // namespace engine
