/*
 * Steps an engine by hand and checks which sprite an Animator puts on the SpriteRenderer of the
 * same object. The first test flips a bool parameter through a table of steps, where each row
 * builds on the clip time left by the rows before it. The second lets a clip that does not loop
 * run past its end.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

namespace {

TEST(Animator, BoolParametersSwitchClipsAndEachSwitchRestartsTheClip) {
    Engine eng;
    const Sprite* idle[2] = {SpriteRegistry::Get("t_idle_0"), SpriteRegistry::Get("t_idle_1")};
    const Sprite* run[3] = {SpriteRegistry::Get("t_run_0"), SpriteRegistry::Get("t_run_1"), SpriteRegistry::Get("t_run_2")};
    GameObject& go = GameObject::Create("Player");
    SpriteRenderer& sr = go.AddComponent<SpriteRenderer>();
    Animator& anim = go.AddComponent<Animator>();
    anim.AddClip({"Idle", {idle[0], idle[1]}, 2, true});
    anim.AddClip({"Run", {run[0], run[1], run[2]}, 10, true});
    // Idle gets no state of its own, so it is what plays while IsRunning is false.
    anim.AddState("Run", {{"IsRunning", true}});
    const int isRunning = Animator::StringToHash("IsRunning");

    struct Step {
        bool running;
        float seconds;
        const char* clip;
        const Sprite* sprite;
    };
    // The frame that starts a clip adds no time to it. For Run at 10 fps the later rows sum to 0.1
    // s (frame 1), 0.25 s (frame 2) and 0.35 s, which wraps to 0.05 s (frame 0).
    const Step steps[] = {
        {false, 0.1f, "Idle", idle[0]},   // first frame shows the default clip
        {false, 0.3f, "Idle", idle[0]},
        {false, 0.3f, "Idle", idle[1]},   // 0.6 s at 2 fps
        {true, 0.1f, "Run", run[0]},      // switching restarts at frame 0
        {true, 0.1f, "Run", run[1]},
        {true, 0.15f, "Run", run[2]},     // 0.25 s since the switch
        {true, 0.1f, "Run", run[0]},      // 0.35 s: the 0.3 s clip wrapped
        {false, 0.1f, "Idle", idle[0]},
    };
    for (const Step& s : steps) {
        anim.SetBool(isRunning, s.running);
        eng.Step(s.seconds);
        EXPECT_EQ(anim.currentClip(), s.clip);
        EXPECT_EQ(sr.sprite(), s.sprite) << "running " << s.running;
    }
    EXPECT_EQ(Animator::StringToHash("IsRunning"), isRunning);
    EXPECT_TRUE(anim.GetBool("IsRunning") == false);
}

TEST(Animator, ANonLoopingClipHoldsItsLastFrame) {
    Engine eng;
    GameObject& go = GameObject::Create("Fx");
    SpriteRenderer& sr = go.AddComponent<SpriteRenderer>();
    Animator& anim = go.AddComponent<Animator>();
    anim.AddClip({"Once", {SpriteRegistry::Get("t_a"), SpriteRegistry::Get("t_b")}, 4, false});
    // Two sprites at 4 fps last 0.5 s, so ten frames of 0.1 s go past the end.
    eng.StepFrames(10, 0.1f);
    EXPECT_EQ(sr.sprite(), SpriteRegistry::Get("t_b"));
}

}  // namespace
