#pragma once
#include <vector>

#include "engine/core/Engine.h"
#include "engine/math/Math.h"

namespace engine {

class VirtualCamera;

// Moves the main camera after LateUpdate: the live virtual camera's placement and lens, then the
// sum of the running impulses as the shake offset.
class CameraRig final : public EngineSystem {
public:
    CameraRig();
    static CameraRig& Get() { return Engine::Current().System<CameraRig>(); }

    struct Impulse {
        Vector3 velocity;
        double startTime;
        float duration;
        float frequency;
    };
    void AddImpulse(const Impulse& impulse) { impulses_.push_back(impulse); }
    // The shake offset at game time `time` (drops impulses that have ended).
    Vector3 ShakeOffset(double time);
    std::size_t activeImpulses() const { return impulses_.size(); }

    std::vector<VirtualCamera*> virtualCameras;
    VirtualCamera* Live() const;
    // Applies the rig to the main camera; the frame loop calls it after LateUpdate.
    void Apply();

private:
    std::vector<Impulse> impulses_;
};

}  // namespace engine
