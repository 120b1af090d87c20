#pragma once
#include "engine/core/Object.h"
#include "engine/render/Camera.h"

// Fires a camera shake from an editor-bound event list.
class ImpulseCaller : public engine::Behaviour {
public:
    // Editor data
    engine::Ref<engine::ImpulseSource> impulseSource;
    engine::Vector3 velocity{};

    // One impulse with `velocity`.
    void CallImpulse();
};
