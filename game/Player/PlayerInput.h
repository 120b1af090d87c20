#pragma once
#include "engine/core/Event.h"
#include "engine/core/Object.h"

// The player's stick state, written only by the joystick: the raw offset in canvas units, its unit
// direction and its length. Tells the scene when a stretch of input begins and ends.
class PlayerInput : public engine::Behaviour {
public:
    engine::FeedbackList<> OnInputStarted;
    engine::FeedbackList<> OnInputFinished;

    // (x, y, 0) in canvas units, at most the joystick's handle limit long.
    engine::Vector3 RawAxis() const { return rawAxis; }
    // RawAxis divided by its length, or zero when that length is 1e-5 or less.
    engine::Vector3 NormalizedAxis() const { return normalizedAxis; }
    // The length of RawAxis, also below the 1e-5 threshold.
    float AxisMagnitude() const { return axisMagnitude; }

    void SetInput(engine::Vector2 rawAxis);

    void Update() override;

private:
    void ProcessInputDetection();

    engine::Vector3 rawAxis{};
    engine::Vector3 normalizedAxis{};
    float axisMagnitude = 0;
    bool isHoldingInput = false;
};
