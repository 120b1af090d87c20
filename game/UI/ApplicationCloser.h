#pragma once
#include "engine/core/Object.h"
#include "engine/ui/Controls.h"

// Turns a button into a quit button: every click asks the engine to end the application.
class ApplicationCloser : public engine::Behaviour {
public:
    // Editor data
    engine::Ref<engine::Button> buttonRaycast;

    void Awake() override;
};
