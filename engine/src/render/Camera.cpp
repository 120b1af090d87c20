/*
 * Picks the main camera and converts between world and screen coordinates for an orthographic
 * view. Cameras and virtual cameras sit in shared lists between their enable and disable calls,
 * and the selection code walks those lists. Both conversions use the same view position, shake
 * included, and the same scale, so one undoes the other, depth included. Impulse sources scale a
 * velocity and hand it to the rig, stamped with the current time.
 */
#include "engine/render/Camera.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/CameraRig.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/Screen.h"

namespace engine {

Camera* Camera::main() {
    auto* reg = RenderRegistry::Find();
    if (!reg) return nullptr;
    Camera* best = nullptr;
    for (Camera* c : reg->cameras)
        if (c->gameObject().tag() == "MainCamera" && (!best || c->depth > best->depth)) best = c;
    if (best) return best;
    // Without a tagged camera the greatest depth wins. The strict comparison lets the earlier list
    // entry win a tie.
    for (Camera* c : reg->cameras)
        if (!best || c->depth > best->depth) best = c;
    return best;
}

void Camera::EngineOnEnable() { RenderRegistry::Add(RenderRegistry::Get().cameras, this); }
void Camera::EngineOnDisable() {
    if (auto* r = RenderRegistry::Find()) RenderRegistry::Remove(r->cameras, this);
}

Vector3 Camera::viewPosition() const { return transform().position() + shakeOffset_; }

float Camera::aspect() const { return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height()); }

float Camera::pixelsPerUnit() const {
    // The sign of the size is ignored and a tiny minimum keeps the divisor below from being zero.
    // Size 5 on a 1080-pixel-high screen gives 1080 / 10 = 108 pixels per unit.
    const float size = std::fabs(orthographicSize) > 1e-6f ? std::fabs(orthographicSize) : 1e-6f;
    return static_cast<float>(Screen::height()) / (2.0f * size);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    const Vector3 c = viewPosition();
    const float ppu = pixelsPerUnit();
    return {(world.x - c.x) * ppu + static_cast<float>(Screen::width()) * 0.5f,
            (world.y - c.y) * ppu + static_cast<float>(Screen::height()) * 0.5f, world.z - c.z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    const Vector3 c = viewPosition();
    const float ppu = pixelsPerUnit();
    return {(screen.x - static_cast<float>(Screen::width()) * 0.5f) / ppu + c.x,
            (screen.y - static_cast<float>(Screen::height()) * 0.5f) / ppu + c.y, c.z + screen.z};
}

void VirtualCamera::EngineOnEnable() {
    auto& list = CameraRig::Get().virtualCameras;
    RenderRegistry::Add(list, this);
}
void VirtualCamera::EngineOnDisable() {
    if (!Engine::HasCurrent()) return;
    if (auto* rig = Engine::Current().FindSystem<CameraRig>()) RenderRegistry::Remove(rig->virtualCameras, this);
}

void ImpulseSource::GenerateImpulseWithVelocity(const Vector3& velocity) {
    CameraRig::Get().AddImpulse({velocity * amplitudeGain, Time::timeAsDouble(), duration, frequency});
}

}  // namespace engine
