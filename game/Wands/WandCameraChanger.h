#pragma once
#include "Player/InputOrbiter.h"
#include "Player/PlayerManager.h"
#include "engine/core/Object.h"

// Sets the camera marker's orbit distance by the kind of wand the player holds, once, when created.
class WandCameraChanger : public engine::Behaviour {
public:
    // Editor data
    engine::Ref<InputOrbiter> inputOrbiter;
    engine::Ref<PlayerManager> playerManager;
    int offsetMelee = 0;   // world units
    int offsetRanged = 0;  // world units

    void Awake() override;
};
