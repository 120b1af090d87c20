/*
 * Checks how the player's body is moved in the physics step: velocity from the joystick offset, a
 * slowdown after hits that recovers with time, footstep sounds on a timer, and the facing of the
 * art. Input is set directly on the component and Steps then runs frames of one physics step each,
 * so results can be worked out step by step. Sounds are read from the audio system's pending
 * requests.
 */
#include <gtest/gtest.h>

#include <set>

#include "Player/PlayerMovement.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"

using namespace engine;

namespace {

// Frames of one physics step each.
class PlayerMovementTest : public ::testing::Test {
protected:
    void SetUp() override {
        CreationBatch batch;
        GameObject& go = GameObject::Create("Player");
        body = &go.AddComponent<Rigidbody2D>();
        go.AddComponent<CircleCollider2D>();
        input = &go.AddComponent<PlayerInput>();
        GameObject& art = GameObject::Create("Art", &go.transform());
        // Three different values, so that the facing tests can tell the transform's own y and z
        // from the 9s in playerSetScale, of which only x is to be used.
        art.transform().SetLocalScale({1, 2, 3});
        for (int i = 0; i < 3; ++i) {
            feet.push_back(&GameObject::Create("Foot", &go.transform()).AddComponent<AudioSource>());
            feet.back()->clip = AudioClips::Get("footstep_" + std::to_string(i));
        }
        movement = &go.AddComponent<PlayerMovement>();
        movement->input = *input;
        movement->playerRigidbody = *body;
        movement->playerTransform = art.transform();
        for (AudioSource* f : feet) movement->footSteps.emplace_back(*f);
        movement->playerSetScale = {1.5f, 9, 9};
    }
    void Steps(int n) { eng.StepFrames(n, Time::fixedDeltaTime()); }
    // Counts the play requests still pending for the three foot sources and leaves out stop
    // requests. Nothing is removed here, so the number grows over a test until the audio system is
    // drained.
    int Footsteps() const {
        int n = 0;
        for (const auto& r : AudioSystem::Get().pending())
            for (AudioSource* f : feet) n += r.source == f && !r.stop;
        return n;
    }
    float ScaleX() const { return movement->playerTransform->localScale().x; }

    Engine eng;
    Rigidbody2D* body = nullptr;
    PlayerInput* input = nullptr;
    PlayerMovement* movement = nullptr;
    std::vector<AudioSource*> feet;
};

TEST_F(PlayerMovementTest, VelocityIsWrittenEveryStepFromTheDeflectionWithAFloor) {
    struct Case {
        Vector2 raw;
        Vector2 velocity;
    };
    // The speed is the magnitude times 5 / 1000, laid along the unit direction: a magnitude of 50
    // gives 0.25, and (0.6, 0.8) splits that into (0.15, 0.2).
    const Case cases[] = {
        {{100, 0}, {0.5f, 0}},                                  // 5 / 1000 x 100
        {{0, -40}, {0, -0.2f}},     {{30, 40}, {0.15f, 0.2f}},  // magnitude 50 along (0.6, 0.8)
        {{0.05f, 0}, {0.0005f, 0}},                             // below 0.1 the floor factor 0.1 counts
        {{5e-6f, 0}, {0, 0}},                                   // no direction: no input
        {{0, 0}, {0, 0}},
    };
    for (const Case& c : cases) {
        // A velocity that no case expects, so that even the zero results prove that the step wrote
        // the velocity instead of leaving it alone.
        body->SetVelocity({3, 3});
        input->SetInput(c.raw);
        Steps(1);
        EXPECT_NEAR(body->velocity().x, c.velocity.x, 1e-6f) << c.raw;
        EXPECT_NEAR(body->velocity().y, c.velocity.y, 1e-6f) << c.raw;
    }
}

TEST_F(PlayerMovementTest, HitsSlowDownToTheFloorAndEachStepRecoversUpToOne) {
    // Far more hits than it takes to reach the minimum, so that the rate has to stop there.
    for (int i = 0; i < 20; ++i) movement->HitSlowdown();
    EXPECT_FLOAT_EQ(movement->SlowdownRate(), 0.33f) << "never below the minimum";
    input->SetInput({100, 0});
    // One step raises the rate by 0.005, from 0.33 to 0.335, and the velocity of that same step
    // already uses the raised rate.
    Steps(1);
    EXPECT_NEAR(movement->SlowdownRate(), 0.335f, 1e-6f) << "recovery comes first in the step";
    EXPECT_NEAR(body->velocity().x, 0.5f * 0.335f, 1e-6f);
    // Recovering the remaining 0.665 takes 133 steps, so 200 of them would overshoot without the
    // upper limit.
    Steps(200);
    EXPECT_FLOAT_EQ(movement->SlowdownRate(), 1.0f) << "never above one";
    movement->HitSlowdown();
    EXPECT_FLOAT_EQ(movement->SlowdownRate(), 0.9f);
}

TEST_F(PlayerMovementTest, AFootstepOnTheFirstMovingStepAndThenEveryFifthStepWhileMoving) {
    input->SetInput({0, 50});
    Steps(1);
    EXPECT_EQ(Footsteps(), 1) << "the timer starts at 0";
    Steps(4);
    EXPECT_EQ(Footsteps(), 1);
    Steps(1);
    EXPECT_EQ(Footsteps(), 2) << "0.1 s is five steps of 0.02 s";
    Steps(2);  // the timer stands at 0.06
    input->SetInput({0, 0});
    Steps(50);
    EXPECT_EQ(Footsteps(), 2) << "no steps without input, and the timer waits";
    input->SetInput({0, 50});
    // From 0.06 the two steps bring the timer to 0.04 and 0.02, and the third brings it to zero
    // and plays.
    Steps(2);
    EXPECT_EQ(Footsteps(), 2);
    Steps(1);
    EXPECT_EQ(Footsteps(), 3) << "the countdown went on where it stopped";
}

// Frames of three physics steps: the countdown goes by the steps' time, so the footsteps keep their
// 0.1 s beat whatever the frame length.
TEST_F(PlayerMovementTest, FootstepsKeepTheirBeatInFramesLongerThanOneStep) {
    input->SetInput({0, 50});
    // Over 30 steps the sounds fall on steps 1, 6, 11, 16, 21 and 26, which makes six. A countdown
    // by frame time would give a different number.
    eng.StepFrames(10, 3 * Time::fixedDeltaTime());  // 30 steps, 0.6 s
    EXPECT_EQ(Footsteps(), 6);
}

TEST_F(PlayerMovementTest, TheFacingIsSetOnTheFirstStepAndEverySecondOneAfterIt) {
    input->SetInput({-10, 0});
    Steps(1);
    EXPECT_FLOAT_EQ(ScaleX(), -1.5f);
    EXPECT_EQ(movement->playerTransform->localScale().y, 2.0f) << "y and z are the transform's own";
    EXPECT_EQ(movement->playerTransform->localScale().z, 3.0f);
    input->SetInput({10, 0});
    Steps(1);
    EXPECT_FLOAT_EQ(ScaleX(), -1.5f) << "the second step skips the facing";
    Steps(1);
    EXPECT_FLOAT_EQ(ScaleX(), 1.5f);
    input->SetInput({0, -10});
    // Four steps take in two that set the facing, so an unchanged scale cannot come from a skipped
    // step.
    Steps(4);
    EXPECT_FLOAT_EQ(ScaleX(), 1.5f) << "straight down keeps the last facing";
    // The raw x is negative here, so the facing has to go by the normalized direction, which is
    // zero for so short an offset.
    input->SetInput({-5e-6f, 0});
    Steps(4);
    EXPECT_FLOAT_EQ(ScaleX(), 1.5f) << "no direction, no facing change";
}

TEST_F(PlayerMovementTest, EachFootstepIsOneOfTheSourcesPickedAtRandom) {
    input->SetInput({100, 0});
    std::set<const AudioSource*> used;
    for (int i = 0; i < 60; ++i) {
        // Emptied before each round, so that the requests read afterwards come from its five
        // steps, which hold one footstep. With an even pick, 60 rounds make it practically
        // impossible to miss one of three sources.
        AudioSystem::Get().Drain();
        Steps(5);
        for (const PlayRequest& r : AudioSystem::Get().pending()) used.insert(r.source);
    }
    EXPECT_EQ(used, (std::set<const AudioSource*>(feet.begin(), feet.end())));
}

}  // namespace
