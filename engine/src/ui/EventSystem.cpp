#include "engine/ui/EventSystem.h"

namespace engine {

EventSystem::EventSystem() {
    Engine::Current().AddPhaseHook(FramePhase::PointerDispatch, 0, [this] { Dispatch(); });
}
EventSystem::~EventSystem() = default;

void EventSystem::Dispatch() { queue_.clear(); }

GameObject* EventSystem::RaycastTopmost(Vector2) const { return nullptr; }
void EventSystem::HandleDown(const PointerInput&) {}
void EventSystem::HandleMove(const PointerInput&) {}
void EventSystem::HandleUp(const PointerInput&, bool) {}

}  // namespace engine
