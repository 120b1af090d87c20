/*
 * Checks how the player input turns a raw joystick offset into axes and into events for the start
 * and end of input. SetInput updates the axes at once, whereas the events are raised by the frame
 * that next looks at the input, so changes between two frames can go unseen.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Player/PlayerInput.h"
#include "engine/core/Engine.h"

using namespace engine;

namespace {

class PlayerInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        input = &GameObject::Create("Input").AddComponent<PlayerInput>();
        // Each event adds a letter, so one string shows both how many were raised and in which
        // order.
        input->OnInputStarted.Add([this] { events += "S"; });
        input->OnInputFinished.Add([this] { events += "F"; });
    }
    Engine eng;
    PlayerInput* input = nullptr;
    std::string events;
};

TEST_F(PlayerInputTest, TheAxesAreTheOffsetItsUnitDirectionAndItsLength) {
    struct Case {
        Vector2 raw;
        Vector3 normalized;
        float magnitude;
    };
    // Lengths up to 1e-5 give no direction, and 1.1e-5 is just enough for a unit vector. The
    // magnitude is reported in either case.
    const Case cases[] = {
        {{30, 40}, {0.6f, 0.8f, 0}, 50},    {{-100, 0}, {-1, 0, 0}, 100},       {{0, 0}, {0, 0, 0}, 0},
        {{6e-6f, 8e-6f}, {0, 0, 0}, 1e-5f},  // 1e-5 long: no direction, but its length
        {{3e-6f, 4e-6f}, {0, 0, 0}, 5e-6f}, {{1.1e-5f, 0}, {1, 0, 0}, 1.1e-5f},
    };
    for (const Case& c : cases) {
        // No frame is stepped in this loop, so the axes must be right as soon as the call returns.
        input->SetInput(c.raw);
        EXPECT_EQ(input->RawAxis(), (Vector3{c.raw.x, c.raw.y, 0}));
        EXPECT_NEAR(input->NormalizedAxis().x, c.normalized.x, 1e-6f) << c.raw;
        EXPECT_NEAR(input->NormalizedAxis().y, c.normalized.y, 1e-6f) << c.raw;
        EXPECT_EQ(input->NormalizedAxis().z, 0.0f);
        EXPECT_FLOAT_EQ(input->AxisMagnitude(), c.magnitude) << c.raw;
    }
}

TEST_F(PlayerInputTest, StartedAndFinishedAlternateFromTheFirstFrameThatSeesInput) {
    eng.Step(0.02f);
    EXPECT_EQ(events, "");
    input->SetInput({10, 0});
    eng.Step(0.02f);
    input->SetInput({20, 5});
    eng.Step(0.02f);
    EXPECT_EQ(events, "S") << "held input raises nothing more";
    input->SetInput({0, 0});
    eng.Step(0.02f);
    eng.Step(0.02f);
    EXPECT_EQ(events, "SF");

    // Input that comes and goes between two frames raises neither.
    input->SetInput({50, 50});
    input->SetInput({0, 0});
    eng.Step(0.02f);
    EXPECT_EQ(events, "SF");
    // A length below the zero test's 1e-5 squared counts as none.
    input->SetInput({5e-6f, 0});
    eng.Step(0.02f);
    EXPECT_EQ(events, "SF");
    // The pair can start again after it has finished, which a flag that was never cleared would
    // prevent.
    input->SetInput({0, 1});
    eng.Step(0.02f);
    input->SetInput({0, 0});
    eng.Step(0.02f);
    EXPECT_EQ(events, "SFSF");
}

}  // namespace
