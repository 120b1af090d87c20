#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "Player/InputOrbiter.h"
#include "Player/PlayerInput.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

constexpr float DT = 0.02f;

class InputOrbiterTest : public ::testing::Test {
protected:
    InputOrbiterTest() {
        CreationBatch batch;
        input = &GameObject::Create("Input").AddComponent<PlayerInput>();
        player = &GameObject::Create("Player").transform();
        player->SetPosition({3, 4, 0});
        orbiting = &GameObject::Create("Wand").transform();
        orbiting->SetPosition({3, 4, 0});
        orbiter = &GameObject::Create("Orbiter").AddComponent<InputOrbiter>();
        orbiter->input = input;
        orbiter->player = *player;
        orbiter->orbitingObject = *orbiting;
    }
    void Frame(float dt = DT) { eng.Step(dt); }
    // Snaps each frame: the easing fraction moveSpeed * frame time is at least 1.
    void Snap() { orbiter->moveSpeed = 1000; }
    Vector3 FromCentre() const { return orbiting->position() - player->position(); }
    float Z() const { return orbiting->eulerAngles().z; }

    Engine eng;
    PlayerInput* input = nullptr;
    Transform* player = nullptr;
    Transform* orbiting = nullptr;
    InputOrbiter* orbiter = nullptr;
};

TEST_F(InputOrbiterTest, TheTargetMovesOutWithTheDeflectionBeyondTheDeadzone) {
    const struct {
        const char* name;
        InputOrbitType type;
        Vector2 raw;
        Vector3 expected;
    } cases[] = {
        {"raw, full deflection", InputOrbitType::OrbitOnRawAxis, {100, 0}, {2, 0, 0}},
        {"raw, full deflection down", InputOrbitType::OrbitOnRawAxis, {0, -100}, {0, -2, 0}},
        {"raw, 52.5 is halfway", InputOrbitType::OrbitOnRawAxis, {0, 52.5f}, {0, 1, 0}},
        {"raw, at the deadzone", InputOrbitType::OrbitOnRawAxis, {-5, 0}, {0, 0, 0}},
        {"raw, inside the deadzone", InputOrbitType::OrbitOnRawAxis, {3, 0}, {0, 0, 0}},
        {"normalised, full deflection", InputOrbitType::OrbitOnNormalizedAxis, {100, 0}, {0.02f, 0, 0}},
        {"normalised, halfway", InputOrbitType::OrbitOnNormalizedAxis, {0, 52.5f}, {0, 1 / 52.5f, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Snap();
        orbiter->inputOrbitType = c.type;
        input->SetInput(c.raw);
        Frame();
        EXPECT_NEAR(FromCentre().x, c.expected.x, 1e-4f);
        EXPECT_NEAR(FromCentre().y, c.expected.y, 1e-4f);
        EXPECT_TRUE(orbiter->IsMoving());
    }
}

TEST_F(InputOrbiterTest, ADeadzoneEqualToTheFullDeflectionGivesFullDistanceWithoutDividingByZero) {
    Snap();
    orbiter->inputOrbitType = InputOrbitType::OrbitOnRawAxis;
    orbiter->rawMaxMagnitude = 5;
    input->SetInput({0, 6});
    Frame();
    EXPECT_NEAR(FromCentre().y, 2, 1e-4f);
}

TEST_F(InputOrbiterTest, PositionEasesByTheMoveSpeedTimesTheFrameTime) {
    orbiter->inputOrbitType = InputOrbitType::OrbitOnRawAxis;  // moveSpeed 5: a tenth of the gap per 0.02 s
    input->SetInput({100, 0});
    Frame();
    EXPECT_NEAR(FromCentre().x, 0.2f, 1e-5f);
    Frame();
    EXPECT_NEAR(FromCentre().x, 0.38f, 1e-5f);
    // A frame longer than 1 / moveSpeed closes the whole gap and never overshoots.
    Frame(0.3f);
    EXPECT_NEAR(FromCentre().x, 2, 1e-5f);
}

TEST_F(InputOrbiterTest, WithoutInputItEasesBackToTheCentreOrStaysAndNeverTurns) {
    for (bool moveWhileNoInput : {true, false}) {
        SCOPED_TRACE(moveWhileNoInput ? "moves while no input" : "stays while no input");
        orbiter->moveWhileNoInput = moveWhileNoInput;
        orbiter->inputOrbitType = InputOrbitType::OrbitOnRawAxis;
        Snap();
        input->SetInput({0, 100});
        Frame();
        const float turned = Z();
        orbiter->moveSpeed = 5;
        input->SetInput({0, 0});
        Frame();
        EXPECT_FALSE(orbiter->IsMoving());
        EXPECT_NEAR(FromCentre().y, moveWhileNoInput ? 1.8f : 2.0f, 1e-5f);
        EXPECT_NEAR(Z(), turned, 1e-4f);
        orbiting->SetPosition(player->position());
    }
}

TEST_F(InputOrbiterTest, TheCentreOffsetMirrorsWithThePlayersFacing) {
    Snap();
    orbiter->positionOffset = {0.5f, 0.25f};
    orbiter->inputOrbitType = InputOrbitType::OrbitOnRawAxis;
    input->SetInput({1, 0});  // inside the deadzone: the object sits on the centre
    Frame();
    EXPECT_NEAR(FromCentre().x, 0.5f, 1e-5f);
    EXPECT_NEAR(FromCentre().y, 0.25f, 1e-5f);
    player->SetLocalScale({-1, 1, 1});
    orbiter->moveSpeed = 5;
    Frame();
    EXPECT_NEAR(FromCentre().x, 0.5f - 0.1f, 1e-5f);  // a tenth of the way across the jump of 1
    EXPECT_NEAR(FromCentre().y, 0.25f, 1e-5f);
}

TEST_F(InputOrbiterTest, IsMovingFollowsTheChosenDirectionSourceInEachFrame) {
    const struct {
        InputOrbitType type;
        Vector2 raw;
        bool moving;
    } cases[] = {
        {InputOrbitType::OrbitOnRawAxis, {0.5f, 0}, true},
        {InputOrbitType::OrbitOnNormalizedAxis, {0.5f, 0}, true},
        {InputOrbitType::OrbitOnRawAxis, {0, 0}, false},
        // Below the normalising threshold the normalised axis is zero while the raw one is not.
        {InputOrbitType::OrbitOnNormalizedAxis, {5e-6f, 0}, false},
        {InputOrbitType::OrbitOnRawAxis, {5e-6f, 0}, false},  // squared length below the zero test
        {InputOrbitType::OrbitOnRawAxis, {2e-5f, 0}, true},
    };
    for (const auto& c : cases) {
        orbiter->inputOrbitType = c.type;
        input->SetInput(c.raw);
        Frame();
        EXPECT_EQ(orbiter->IsMoving(), c.moving) << static_cast<int>(c.type) << " " << c.raw.x;
    }
}

TEST_F(InputOrbiterTest, TurnsSoItsXAxisPointsAwayFromTheStickPlusTheOffset) {
    Snap();
    const struct {
        Vector2 raw;
        float rotationOffset;
        float z;
    } cases[] = {
        {{1, 0}, 0, 180},
        {{0, 1}, 0, 270},
        {{-1, 0}, 0, 0},
        {{0, 1}, -180, 90},
        {{1, 1}, 30, 255},
    };
    for (const auto& c : cases) {
        orbiter->rotationOffset = c.rotationOffset;
        input->SetInput(c.raw);
        Frame();
        EXPECT_NEAR(std::fmod(Z() + 360.0f, 360.0f), c.z, 1e-3f) << c.raw.x << "," << c.raw.y;
    }
}

TEST_F(InputOrbiterTest, RotationEasesByTheSameRate) {
    orbiter->rotationOffset = -180;  // the facing is the stick's own angle
    input->SetInput({0, 1});
    Frame();  // a tenth of the way from 0 to 90 degrees
    EXPECT_NEAR(Z(), 9, 1e-2f);
}

// The turn is measured from the last angle (0 before the first frame with input) as the shortest signed
// turn, per second of frame time; RPM is its absolute value in turns per minute.
TEST_F(InputOrbiterTest, RpmMeasuresTheShortTurnSinceTheLastFrameWithInput) {
    Snap();
    orbiter->rotationOffset = -180;
    auto stickAt = [&](float degrees) {
        const float r = degrees * 3.14159265f / 180.0f;
        input->SetInput({std::cos(r) * 100, std::sin(r) * 100});
    };
    auto rpmOf = [](float degreesPerFrame) { return std::fabs(degreesPerFrame) / DT / 360.0f * 60.0f; };

    EXPECT_EQ(orbiter->RPM(), 0);
    // Already facing 170 degrees: the object does not turn, yet the first frame measures from 0.
    orbiting->SetEulerAngles({0, 0, 170});
    stickAt(170);
    Frame();
    EXPECT_NEAR(orbiter->RPM(), rpmOf(170), 0.5f);

    stickAt(-10);  // 350 degrees: from 170 that is 180 either way
    Frame();
    EXPECT_NEAR(orbiter->RPM(), rpmOf(180), 0.5f);
    stickAt(10);  // 350 -> 10 is +20, not -340
    Frame();
    EXPECT_NEAR(orbiter->RPM(), rpmOf(20), 0.05f);
    stickAt(-10);  // and back is -20
    Frame();
    EXPECT_NEAR(orbiter->RPM(), rpmOf(20), 0.05f);
    stickAt(-10);  // holding still turns nothing
    Frame();
    EXPECT_NEAR(orbiter->RPM(), 0, 0.05f);

    stickAt(30);
    Frame();
    const float spinning = orbiter->RPM();
    EXPECT_NEAR(spinning, rpmOf(40), 0.05f);
    input->SetInput({0, 0});  // no input: the last measured speed stays
    Frame();
    Frame();
    EXPECT_FLOAT_EQ(orbiter->RPM(), spinning);
}

TEST_F(InputOrbiterTest, AFrameWithoutTimeKeepsTheLastMeasuredSpeed) {
    Snap();
    input->SetInput({0, 100});
    Frame();
    const float rpm = orbiter->RPM();
    ASSERT_GT(rpm, 0);
    Time::SetTimeScale(0);
    Frame();
    Time::SetTimeScale(1);
    EXPECT_TRUE(std::isfinite(orbiter->RPM()));
    EXPECT_FLOAT_EQ(orbiter->RPM(), rpm);
}

TEST_F(InputOrbiterTest, SetOffsetDistanceSetsTheDistanceAtFullDeflection) {
    Snap();
    orbiter->inputOrbitType = InputOrbitType::OrbitOnRawAxis;
    orbiter->SetOffsetDistance(3.5f);
    input->SetInput({-100, 0});
    Frame();
    EXPECT_NEAR(FromCentre().x, -3.5f, 1e-4f);
}

TEST_F(InputOrbiterTest, AnUnknownOrbitTypeIsAnInvalidOperationWhenTheDirectionIsRead) {
    orbiter->inputOrbitType = static_cast<InputOrbitType>(5);
    EXPECT_THROW(orbiter->Update(), std::logic_error);
}

}  // namespace
