#pragma once
#include "engine/core/Object.h"

// Fixes the frame rate the engine aims at, once, when created. Touches no other display setting.
class ResolutionSetter : public engine::Behaviour {
public:
    static constexpr int TARGET_FRAME_RATE = 60;

    void Awake() override;
};
