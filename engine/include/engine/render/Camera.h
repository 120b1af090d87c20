#pragma once
#include "engine/core/Object.h"
#include "engine/math/Math.h"

namespace engine {

// Orthographic 2D camera looking down -z at its transform's x, y. `orthographicSize` is half the
// view's height in world units; the width follows the screen's aspect.
class Camera : public Behaviour {
public:
    float orthographicSize = 5;
    Color backgroundColor{0.12f, 0.1f, 0.14f, 1};
    int depth = 0;  // several cameras: the highest depth is the main one

    // The enabled camera tagged "MainCamera", else the one with the highest depth; null if none.
    static Camera* main();

    // Where the view is centred this frame: the transform's position plus any shake offset.
    Vector3 viewPosition() const;
    void SetShakeOffset(const Vector3& offset) { shakeOffset_ = offset; }
    Vector3 shakeOffset() const { return shakeOffset_; }

    float aspect() const;              // screen width / height
    float pixelsPerUnit() const;       // screen pixels per world unit
    // Screen pixels (origin bottom-left) <-> world; z of the result is the camera's z + `screen.z`.
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;

protected:
    void EngineOnEnable() override;
    void EngineOnDisable() override;

private:
    Vector3 shakeOffset_{};
};

struct LensSettings {
    float orthographicSize = 5;
};

// A camera placement that the camera rig applies to the main camera after LateUpdate: it follows
// `Follow` (keeping the camera's own z) and sets the camera's size from its lens. The enabled one
// with the highest priority drives the camera.
class VirtualCamera : public Behaviour {
public:
    Ref<Transform> Follow;
    LensSettings m_Lens;
    Vector3 followOffset{};
    // 0: stick to the target; > 0: ease toward it at this rate per second.
    float damping = 0;
    int priority = 10;

    LensSettings& lens() { return m_Lens; }

protected:
    void EngineOnEnable() override;
    void EngineOnDisable() override;
};

// Emits camera shakes: each impulse moves the camera along its velocity in a short damped
// oscillation that the camera rig adds to the view.
class ImpulseSource : public Behaviour {
public:
    Vector3 defaultVelocity{0, -1, 0};
    float duration = 0.25f;   // seconds of scaled time
    float frequency = 18;     // oscillations per second
    float amplitudeGain = 1;

    void GenerateImpulse() { GenerateImpulseWithVelocity(defaultVelocity); }
    void GenerateImpulse(const Vector3& velocity) { GenerateImpulseWithVelocity(velocity); }
    void GenerateImpulseWithVelocity(const Vector3& velocity);
};

}  // namespace engine
