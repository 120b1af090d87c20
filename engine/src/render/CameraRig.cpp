/*
 * Drives the main camera from a hook that runs after the late update. Apply picks the live virtual
 * camera, follows its target, copies its lens size, then sets the shake summed from the impulses
 * still running.
 */
#include "engine/render/CameraRig.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/Camera.h"

namespace engine {

CameraRig::CameraRig() {
    Engine::Current().AddPhaseHook(FramePhase::AfterLateUpdate, 1000, [this] { Apply(); });
}

VirtualCamera* CameraRig::Live() const {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* v : virtualCameras)
        if (!best || v->priority > best->priority) best = v;
    return best;
}

Vector3 CameraRig::ShakeOffset(double time) {
    // Impulses are dropped once their duration has passed, so the list shrinks only when this
    // runs.
    impulses_.erase(std::remove_if(impulses_.begin(), impulses_.end(),
                                   [time](const Impulse& i) { return time - i.startTime >= i.duration; }),
                    impulses_.end());
    Vector3 sum{};
    for (const Impulse& i : impulses_) {
        const float t = static_cast<float>(time - i.startTime);
        if (t < 0 || i.duration <= 0) continue;
        // A damped oscillation along the velocity: strongest at once, gone at the end.
        const float envelope = 1.0f - t / i.duration;
        // The squared envelope fades quickly: halfway through, 0.5 * 0.5 leaves a quarter of the
        // velocity.
        sum += i.velocity * (envelope * envelope * std::cos(2.0f * Mathf::PI * i.frequency * t));
    }
    return sum;
}

void CameraRig::Apply() {
    Camera* cam = Camera::main();
    if (!cam) return;
    if (VirtualCamera* v = Live()) {
        if (Transform* target = v->Follow.get()) {
            const Vector3 here = cam->transform().position();
            Vector3 wanted = target->position() + v->followOffset;
            // Following never changes the camera's depth.
            wanted.z = here.z;
            // Damping 5 with a 0.02 s frame covers a tenth of the remaining distance. The clamp
            // prevents overshoot on long frames.
            if (v->damping > 0) wanted = Vector3::Lerp(here, wanted, Mathf::Clamp01(v->damping * Time::deltaTime()));
            cam->transform().SetPosition(wanted);
        }
        cam->orthographicSize = v->m_Lens.orthographicSize;
    }
    cam->SetShakeOffset(ShakeOffset(Time::timeAsDouble()));
}

}  // namespace engine
