/*
 * Moves a player on and off a fill bar and follows the bar's image frame by frame. The fill moves
 * only while the owner allows it through both SetCanFill and SetIsUnlocked: up with the player
 * inside, down with the player outside. Reaching the top raises OnMaxFill once and ends all
 * movement. Enter and Leave each run a frame of their own, which can already change the fill.
 */
#include <gtest/gtest.h>

#include "EconomyFixture.h"

using namespace economy_test;

namespace {

// 1/64 s frames: the default fill speed adds exactly 1/128 per frame.
constexpr float kFrame = 1.0f / 64;

class AreaFillBarTest : public EconomyFixture {
protected:
    void SetUp() override {
        EconomyFixture::SetUp();
        b = MakeBar({0, 0});
        b.bar->OnMaxFill.Add([this] { ++maxFills; });
        player = &Walker("Player", {10, 0});
    }
    // One frame of one physics step, whose contact reaches the bar before its frame step.
    void Enter() {
        MoveTo(*player, {0, 0});
        Frames(1);
        ASSERT_TRUE(b.bar->PlayerInside());
    }
    void Leave() {
        MoveTo(*player, {10, 0});
        Frames(1);
        ASSERT_FALSE(b.bar->PlayerInside());
    }
    void Allow(bool canFill = true, bool unlocked = true) {
        b.bar->SetCanFill(canFill);
        b.bar->SetIsUnlocked(unlocked);
    }
    float Fill() const { return b.image->fillAmount(); }
    // Frames of kFrame until `done`, in seconds.
    float SecondsUntil(const std::function<bool()>& done, int maxFrames = 1000) {
        // The condition is tested before the first frame, so one that already holds takes 0
        // seconds. The frame limit ends the loop if it never comes true.
        int n = 0;
        while (!done() && n < maxFrames) {
            Frames(1, kFrame);
            ++n;
        }
        return static_cast<float>(n) * kFrame;
    }
    BarParts b{};
    GameObject* player = nullptr;
    int maxFills = 0;
};

TEST_F(AreaFillBarTest, StartsEmptyFillsInTwoSecondsAndThenStaysFullForGood) {
    EXPECT_FLOAT_EQ(Fill(), 0.0f) << "the image's own default is full";
    Enter();
    EXPECT_TRUE(b.bar->PlayerInside());
    EXPECT_FLOAT_EQ(Fill(), 0.0f) << "held until the owner allows it";
    Allow();
    // 128 frames of 1/128 fill the bar, and 128 frames of 1/64 s last 2 s; both are exact in
    // binary.
    EXPECT_FLOAT_EQ(SecondsUntil([&] { return maxFills > 0; }), 2.0f);
    EXPECT_FLOAT_EQ(Fill(), 1.0f);
    EXPECT_TRUE(b.bar->HasFilledToMax());

    Leave();
    Enter();
    Frames(60, kFrame);
    EXPECT_FLOAT_EQ(Fill(), 1.0f);
    EXPECT_EQ(maxFills, 1) << "raised once in the bar's life";
}

TEST_F(AreaFillBarTest, LeavingAtSixTenthsEmptiesInAThirdOfASecondAndComingBackResumesFromThere) {
    Allow();
    Enter();
    SecondsUntil([&] { return Fill() >= 0.6f; });
    Leave();
    const float start = Fill();
    const float seconds = SecondsUntil([&] { return Fill() == 0.0f; });
    // Emptying runs at 2 per second, so 0.6 takes 0.3 s. Time is counted in whole frames, hence a
    // tolerance of one frame.
    EXPECT_NEAR(seconds, start / 2.0f, kFrame) << "about 0.3 s at the default emptying speed";
    EXPECT_FALSE(b.bar->HasFilledToMax());

    Enter();
    SecondsUntil([&] { return Fill() >= 0.25f; });
    Leave();
    // Four frames take 4 x 2/64 = 0.125 off, and the assertion below makes sure that something is
    // left to resume from.
    Frames(4, kFrame);  // partly emptied
    const float partial = Fill();
    ASSERT_GT(partial, 0.0f);
    Enter();
    // The frame inside Enter already fills for one step at 0.5 per second.
    EXPECT_NEAR(Fill(), partial + 0.5f * kStep, 1e-6) << "resumes from where it stood";
}

TEST_F(AreaFillBarTest, WithoutMoneyOrWithItsDependencyLockedTheBarHoldsItsFillWhereverThePlayerIs) {
    for (auto [canFill, unlocked] : {std::pair{false, true}, std::pair{true, false}}) {
        Allow();
        Enter();
        // These frames add 32/128 = 0.25 to what the frame in Enter gave, so the fill is above
        // 0.25.
        Frames(32, kFrame);
        const float held = Fill();
        ASSERT_GT(held, 0.25f);
        Allow(canFill, unlocked);
        Frames(16, kFrame);
        Leave();
        Frames(16, kFrame);
        EXPECT_FLOAT_EQ(Fill(), held);
        Allow();
        Frames(1, kFrame);
        EXPECT_FLOAT_EQ(Fill(), held - 2.0f / 64) << "moves on from there once allowed";
        // Emptied here so that the second pair also starts from 0.
        SecondsUntil([&] { return Fill() == 0.0f; });
    }
}

TEST_F(AreaFillBarTest, ABodyWithoutPlayerMovementChangesNothingAndTheMarkersFollowTheOwner) {
    Allow();
    GameObject& crate = Walker("Crate", {10, 0}, false);
    MoveTo(crate, {0, 0});
    // A player would have filled 30/128, about 0.23, in this time.
    Frames(30, kFrame);
    EXPECT_FALSE(b.bar->PlayerInside());
    EXPECT_FLOAT_EQ(Fill(), 0.0f);

    b.bar->SetLockObjActive(false);
    b.bar->SetMoneyObjActive(true);
    EXPECT_FALSE(b.lock->activeSelf());
    EXPECT_TRUE(b.money->activeSelf());
    DestroyImmediate(&b.bar->gameObject());
    EXPECT_EQ(maxFills, 0);
}

}  // namespace
