/*
 * Turns queued pointer samples into handler calls on UI objects. Dispatch takes the samples in
 * order; a down finds the topmost graphic under the point and fixes which objects receive the
 * press and the drag, and later moves and the up go to those objects. State is kept per pointer id
 * from down to up, so several pointers can be pressed at once. Handlers may change the scene or
 * this state, so targets are held by reference objects and map entries are looked up again after
 * calls.
 */
#include "engine/ui/EventSystem.h"

#include <exception>

#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITree.h"

namespace engine {
namespace {

// The nearest object from `obj` up whose enabled components include a T.
template <class T>
GameObject* HandlerObject(GameObject* obj) {
    // The search starts at `obj` itself, and a null object gives null. A hit on a label inside a
    // button thus finds the button.
    for (Transform* t = obj ? &obj->transform() : nullptr; t; t = t->parent()) {
        for (const auto& c : t->gameObject().components())
            if (!c->destroyed() && c->isActiveAndEnabled() && dynamic_cast<T*>(c.get())) return &t->gameObject();
    }
    return nullptr;
}

// The handler lists of dispatches, kept from one to the next: a drag calls its handler every frame.
SnapshotPool<Ref<Component>>& Targets() {
    static SnapshotPool<Ref<Component>> pool;
    return pool;
}

// Calls `fn` on every enabled T of `obj`; exceptions are logged and the dispatch goes on.
template <class T, class F>
void Execute(GameObject* obj, const char* where, F fn) {
    // The object may have been destroyed by an earlier handler of the same sample.
    if (!obj || obj->destroyed()) return;
    auto lease = Targets().Take();
    std::vector<Ref<Component>>& targets = *lease;
    // The targets are gathered before any is called, since a handler may add or remove components
    // and upset a loop over the live list.
    for (const auto& c : obj->components())
        if (!c->destroyed() && c->isActiveAndEnabled() && dynamic_cast<T*>(c.get())) targets.emplace_back(c.get());
    for (auto& r : targets) {
        Component* c = r.get();
        // An earlier handler in this loop may have destroyed this component.
        if (!c) continue;
        try {
            // The cast cannot fail here: only components that passed it were gathered.
            fn(*dynamic_cast<T*>(c));
        } catch (...) {
            ReportException(std::current_exception(), where);
        }
    }
}

}  // namespace

EventSystem::EventSystem() {
    Engine::Current().AddPhaseHook(FramePhase::PointerDispatch, 0, [this] { Dispatch(); });
}
EventSystem::~EventSystem() = default;

void EventSystem::Dispatch() {
    // Handlers may queue more (tests do); take the batch as it stands. The queue goes on in the spare
    // vector, so that neither allocates again once both have room for a frame's samples.
    auto lease = batches_.Take();
    std::vector<PointerInput>& batch = *lease;
    batch.swap(queue_);
    for (const PointerInput& in : batch) {
        switch (in.phase) {
            case PointerPhase::Down:
                HandleDown(in);
                break;
            case PointerPhase::Move:
                HandleMove(in);
                break;
            case PointerPhase::Up:
                HandleUp(in, false);
                break;
            // A cancel still sends OnPointerUp, so that pressed controls let go, but it never
            // clicks.
            case PointerPhase::Cancel:
                HandleUp(in, true);
                break;
        }
    }
}

GameObject* EventSystem::RaycastTopmost(Vector2 screenPoint) const {
    std::vector<Graphic*> graphics;
    const auto canvases = SortedRootCanvases();
    // Canvases and their graphics are both listed from back to front, so reading each in reverse
    // makes the first hit the topmost one.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        Canvas* canvas = *it;
        graphics.clear();
        CollectGraphics(*canvas, graphics);
        const Camera* cam = canvas->eventCamera();
        for (auto g = graphics.rbegin(); g != graphics.rend(); ++g) {
            Graphic* graphic = *g;
            if (!graphic->raycastTarget || !graphic->isActiveAndEnabled()) continue;
            RectTransform* rt = graphic->rectTransform();
            // A graphic whose groups refuse raycasts is skipped, and the point falls through to
            // whatever lies behind it.
            if (!rt || !CanvasGroup::AllowsRaycasts(graphic->gameObject())) continue;
            if (RectTransformUtility::RectangleContainsScreenPoint(*rt, screenPoint, cam)) return &graphic->gameObject();
        }
    }
    return nullptr;
}

void EventSystem::HandleDown(const PointerInput& in) {
    // A down without an up (a lost event) ends the earlier press first.
    if (pressed_.count(in.pointerId)) HandleUp(in, true);
    PointerEventData& e = pressed_[in.pointerId];
    e = PointerEventData{};
    e.pointerId = in.pointerId;
    e.position = in.position;
    e.pressPosition = in.position;
    // Gives the first move something to measure its delta from.
    lastPosition_[in.pointerId] = in.position;

    GameObject* hit = RaycastTopmost(in.position);
    e.pointerEnter = hit;
    // The press goes to the nearest down handler. Only if there is none does the nearest click
    // handler take it, so an object that handles nothing but clicks can still be clicked.
    GameObject* press = HandlerObject<IPointerDownHandler>(hit);
    if (press) {
        Execute<IPointerDownHandler>(press, "OnPointerDown", [&e](IPointerDownHandler& h) { h.OnPointerDown(e); });
    } else {
        press = HandlerObject<IPointerClickHandler>(hit);
    }
    // The handler may have removed the pointer's state (a nested cancel): look it up again.
    auto it = pressed_.find(in.pointerId);
    if (it == pressed_.end()) return;
    it->second.pointerPress = press;
    // Searched for separately, so press and drag may land on different objects: a button inside a
    // scrolling list takes the press while the list above it takes the drag.
    GameObject* drag = HandlerObject<IDragHandler>(hit);
    it->second.pointerDrag = drag;
    // Handlers get a copy, because they may erase the map entry. Of their changes only the drag
    // threshold flag is carried back, and only if the press still exists.
    PointerEventData copy = it->second;
    Execute<IInitializePotentialDragHandler>(drag, "OnInitializePotentialDrag",
                                             [&copy](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(copy); });
    if (auto again = pressed_.find(in.pointerId); again != pressed_.end())
        again->second.useDragThreshold = copy.useDragThreshold;
}

void EventSystem::HandleMove(const PointerInput& in) {
    auto it = pressed_.find(in.pointerId);
    // Moves of a pointer that is not down are dropped.
    if (it == pressed_.end()) return;
    PointerEventData& e = it->second;
    const Vector2 last = lastPosition_[in.pointerId];
    e.delta = in.position - last;
    e.position = in.position;
    // Stored before the early returns below, so the next delta covers one sample only. The first
    // OnDrag therefore carries the last step, not the whole way since the press.
    lastPosition_[in.pointerId] = in.position;
    if (e.delta.IsZero()) return;
    GameObject* drag = e.pointerDrag.get();
    if (!drag) return;
    if (!e.dragging) {
        const Vector2 moved = in.position - e.pressPosition;
        // Compares squares to save a root. With a threshold of 10, a move of (6, 7) gives 85
        // against 100 and is not yet a drag; (6, 8) gives 100 and starts one. Once started, the
        // drag goes on even if the pointer comes back.
        if (e.useDragThreshold && moved.sqrMagnitude() < pixelDragThreshold * pixelDragThreshold) return;
        e.dragging = true;
    }
    PointerEventData copy = e;
    Execute<IDragHandler>(drag, "OnDrag", [&copy](IDragHandler& h) { h.OnDrag(copy); });
}

void EventSystem::HandleUp(const PointerInput& in, bool cancelled) {
    auto it = pressed_.find(in.pointerId);
    if (it == pressed_.end()) return;
    PointerEventData e = it->second;
    // The state is removed before any handler runs, so a nested up or cancel of the same pointer
    // finds nothing and cannot end the press twice.
    pressed_.erase(it);
    const Vector2 last = lastPosition_[in.pointerId];
    lastPosition_.erase(in.pointerId);
    e.delta = in.position - last;
    e.position = in.position;

    GameObject* press = e.pointerPress.get();
    Execute<IPointerUpHandler>(press, "OnPointerUp", [&e](IPointerUpHandler& h) { h.OnPointerUp(e); });
    // A press that became a drag does not end in a click.
    if (cancelled || !press || e.dragging) return;
    // The point is tested anew, since a click needs the release to land where the press did.
    // Sliding off a button gives another click handler or none, and the comparison below fails.
    GameObject* hit = RaycastTopmost(in.position);
    e.pointerEnter = hit;
    if (HandlerObject<IPointerClickHandler>(hit) == press)
        Execute<IPointerClickHandler>(press, "OnPointerClick", [&e](IPointerClickHandler& h) { h.OnPointerClick(e); });
}

}  // namespace engine
