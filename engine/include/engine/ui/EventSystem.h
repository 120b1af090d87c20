#pragma once
#include <map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/core/SnapshotPool.h"
#include "engine/ui/PointerInput.h"

namespace engine {

class Camera;

// What a pointer handler is told. Positions are screen pixels (origin bottom-left, y up).
struct PointerEventData {
    int pointerId = -1;
    Vector2 position;
    Vector2 delta;          // since the previous event of this pointer
    Vector2 pressPosition;  // where the pointer went down
    Ref<GameObject> pointerPress;  // the object that took the down
    Ref<GameObject> pointerDrag;   // the object receiving drags
    Ref<GameObject> pointerEnter;  // the topmost object under the pointer at this event
    bool dragging = false;
    // Whether drags wait for the event system's pixel threshold; an element that must follow the
    // pointer from its first pixel turns it off in OnInitializePotentialDrag.
    bool useDragThreshold = true;
};

// Handler roles a component implements to receive pointer events from the event system.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& eventData) = 0;
};
// Told when a pointer goes down on an element that can be dragged, before any drag.
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

// Routes queued pointer samples to UI elements once per frame (the pointer-dispatch phase).
// The topmost raycast target under a pointer wins; the handler is found on it or its parents.
// Drag and up go to the objects that took the down, even when the pointer has left them; a click
// is a down and an up on the same element.
class EventSystem final : public EngineSystem {
public:
    EventSystem();
    ~EventSystem() override;

    static EventSystem& Current() { return Engine::Current().System<EventSystem>(); }

    void QueuePointer(const PointerInput& input) { queue_.push_back(input); }
    // Handles everything queued; the frame loop calls it from the pointer-dispatch phase.
    void Dispatch();

    // The topmost raycast target under a screen point, or null.
    GameObject* RaycastTopmost(Vector2 screenPoint) const;
    bool IsPointerDown(int pointerId) const { return pressed_.count(pointerId) != 0; }

    // Pixels a pressed pointer must move before drags begin, unless the element turned the
    // threshold off for its press. A press that turned into a drag is no longer a click.
    float pixelDragThreshold = 10;

private:
    void HandleDown(const PointerInput& in);
    void HandleMove(const PointerInput& in);
    void HandleUp(const PointerInput& in, bool cancelled);

    std::vector<PointerInput> queue_;
    SnapshotPool<PointerInput> batches_;
    std::map<int, PointerEventData> pressed_;
    std::map<int, Vector2> lastPosition_;
};

}  // namespace engine
