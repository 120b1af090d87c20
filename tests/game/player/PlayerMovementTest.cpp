/*
 * Drives the movement component inside a real Engine and checks what it leaves on the rigidbody,
 * the transform and the audio system. The fixture wires a player object with input and three
 * footstep sources. Tests set raw input, advance physics through Step and then read velocity,
 * slowdown rate, footstep requests or scale. Timer and facing state carries over between steps of
 * a test, so the order of rows and steps matters in those tests.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "Player/PlayerInput.h"
#include "Player/PlayerMovement.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

using namespace engine;

namespace {

class PlayerMovementTest : public ::testing::Test {
protected:
    // The fixed seed makes the random choices repeatable from run to run. The batch stays open
    // until the constructor ends, so input, transform, rigidbody and footstep sources are all
    // assigned within its scope. The uneven start scale (1, 2, 3) lets a change on any single axis
    // show.
    PlayerMovementTest() {
        Random::InitState(4021);
        CreationBatch batch;
        GameObject& go = GameObject::Create("Player");
        go.transform().SetLocalScale({1, 2, 3});
        body = &go.AddComponent<Rigidbody2D>();
        body->SetFreezeRotation(true);
        go.AddComponent<CircleCollider2D>();
        input = &go.AddComponent<PlayerInput>();
        movement = &go.AddComponent<PlayerMovement>();
        movement->input = input;
        movement->playerTransform = go.transform();
        movement->playerRigidbody = body;
        for (int i = 0; i < 3; ++i) {
            steps.push_back(&GameObject::Create("Step" + std::to_string(i)).AddComponent<AudioSource>());
            steps.back()->clip = AudioClips::Get("TestFootstep");
            movement->footSteps.push_back(steps.back());
        }
        player = &go.transform();
    }
    // One frame holding exactly one physics step.
    void Step(int n = 1) { eng.StepFrames(n, Time::fixedDeltaTime()); }
    // A running total, so tests compare the value before and after a step instead of expecting an
    // absolute number.
    std::size_t Footsteps() const { return AudioSystem::Get().totalRequests(); }

    // Declared first: it exists before the constructor body creates objects and is destroyed after
    // the other members.
    Engine eng;
    Rigidbody2D* body = nullptr;
    PlayerInput* input = nullptr;
    PlayerMovement* movement = nullptr;
    Transform* player = nullptr;
    std::vector<AudioSource*> steps;
};

// Speed is 5 / 1000 times the magnitude, along the normalised direction. For (30, 40) that is 50 *
// 0.005 = 0.25, split into (0.15, 0.2). A magnitude of 0.05 counts as 0.1, giving 0.0005 rather
// than 0.00025.
TEST_F(PlayerMovementTest, VelocityGrowsLinearlyWithTheDeflectionAboveAFloor) {
    const struct {
        Vector2 raw;
        Vector2 velocity;
    } cases[] = {
        {{100, 0}, {0.5f, 0}},        // full deflection: 5 / 1000 * 100
        {{0, -50}, {0, -0.25f}},
        {{30, 40}, {0.15f, 0.2f}},    // magnitude 50 along (0.6, 0.8)
        {{0.05f, 0}, {0.0005f, 0}},   // below 0.1 the floor factor holds
        {{0, 0}, {0, 0}},
    };
    for (const auto& c : cases) {
        input->SetInput(c.raw);
        Step();
        EXPECT_NEAR(body->velocity().x, c.velocity.x, 1e-6f) << c.raw.x << "," << c.raw.y;
        EXPECT_NEAR(body->velocity().y, c.velocity.y, 1e-6f) << c.raw.x << "," << c.raw.y;
    }
}

TEST_F(PlayerMovementTest, WithoutInputTheVelocityIsZeroedInEveryStep) {
    const Vector2 cases[] = {{0, 0}, {5e-6f, 0}};  // the second normalises to zero: no input either
    for (Vector2 raw : cases) {
        input->SetInput(raw);
        // A non-zero start shows that the step itself clears the velocity.
        body->SetVelocity({3, 3});
        const std::size_t before = Footsteps();
        Step();
        EXPECT_EQ(body->velocity(), Vector2::zero()) << raw.x;
        EXPECT_EQ(Footsteps(), before) << raw.x;
        EXPECT_EQ(player->localScale(), (Vector3{1, 2, 3})) << raw.x;
    }
}

TEST_F(PlayerMovementTest, HitsSlowItDownToTheMinimumAndEachStepRecoversItToOne) {
    // One hit takes off 0.1, so ten would reach 0 without the lower limit of 0.33.
    for (int i = 0; i < 10; ++i) movement->HitSlowdown();
    EXPECT_FLOAT_EQ(movement->SlowdownRate(), 0.33f);

    input->SetInput({100, 0});
    Step();  // recovery comes first in the step, then the velocity
    EXPECT_NEAR(movement->SlowdownRate(), 0.335f, 1e-6f);
    EXPECT_NEAR(body->velocity().x, 0.5f * 0.335f, 1e-6f);

    movement->HitSlowdown();
    EXPECT_NEAR(movement->SlowdownRate(), 0.33f, 1e-6f);  // held at the minimum
    // Recovery is 0.005 a step, so the way from 0.33 to 1 takes 134 steps; 200 also shows that the
    // rate stops at 1.
    Step(200);
    EXPECT_FLOAT_EQ(movement->SlowdownRate(), 1);
    EXPECT_NEAR(body->velocity().x, 0.5f, 1e-6f);

    movement->HitSlowdown();
    EXPECT_NEAR(movement->SlowdownRate(), 0.9f, 1e-6f);
}

TEST_F(PlayerMovementTest, FootstepsPlayAtOnceAndThenEveryIntervalOfStepsWithInput) {
    input->SetInput({0, 100});
    std::vector<int> playedAt;
    for (int step = 1; step <= 12; ++step) {
        const std::size_t before = Footsteps();
        Step();
        if (Footsteps() > before) playedAt.push_back(step);
    }
    EXPECT_EQ(playedAt, (std::vector<int>{1, 6, 11}));  // 0.1 s is five steps of 0.02 s

    // Without input the timer stands still; it goes on where it was when input resumes.
    input->SetInput({0, 0});
    // Twenty steps are 0.4 s, four whole intervals, so a timer that kept running would make a
    // footstep due at once on resuming.
    Step(20);
    input->SetInput({0, 100});
    playedAt.clear();
    for (int step = 1; step <= 6; ++step) {
        const std::size_t before = Footsteps();
        Step();
        if (Footsteps() > before) playedAt.push_back(step);
    }
    // The last footstep was at step 11 and step 12 used up one more interval step. Four further
    // steps with input complete the five.
    EXPECT_EQ(playedAt, (std::vector<int>{4}));
}

TEST_F(PlayerMovementTest, EachFootstepIsOneOfTheSourcesPickedAtRandom) {
    input->SetInput({100, 0});
    std::set<const AudioSource*> used;
    for (int i = 0; i < 60; ++i) {
        // Emptying the queue first leaves just this round's requests in pending(). Five steps hold
        // one footstep, so the loop samples 60 picks.
        AudioSystem::Get().Drain();
        Step(5);
        for (const PlayRequest& r : AudioSystem::Get().pending()) used.insert(r.source);
    }
    EXPECT_EQ(used, (std::set<const AudioSource*>{steps[0], steps[1], steps[2]}));
}

// The rows form one sequence, since whether a step updates the scale depends on how many steps ran
// before it. Y and z must stay 2 and 3 although playerSetScale holds 9 for both.
TEST_F(PlayerMovementTest, TheFacingMirrorsOnlyTheXScaleOnEverySecondStep) {
    movement->playerSetScale = {1.5f, 9, 9};  // only x is used
    const struct {
        Vector2 raw;
        float x;  // the x scale after the step
    } steps_[] = {
        {{-10, 0}, -1.5f},  // step 1 updates
        {{10, 0}, -1.5f},   // step 2 does not
        {{10, 0}, 1.5f},    // step 3 does
        {{0, 0}, 1.5f},
        {{0, -10}, 1.5f},   // straight down: x exactly 0 keeps the facing
        {{0, 0}, 1.5f},
        {{-0.5f, 3}, -1.5f},
    };
    for (const auto& s : steps_) {
        input->SetInput(s.raw);
        Step();
        EXPECT_EQ(player->localScale(), (Vector3{s.x, 2, 3})) << s.raw.x << "," << s.raw.y;
    }
}

}  // namespace
