/*
 * Checks when a tween manager starts, stops, restarts and rewinds its tween, how it carries
 * chained managers along and which events it raises. A test typically builds a probe, changes its
 * settings, plays it, advances time by hand and compares values or the log. Settings that the
 * creation hooks read have to be filled inside `Build` instead, since afterwards those hooks have
 * already run. With the default duration of 1 and the probe's linear ease from 0 to 10, half a
 * second moves the value by 5.
 */
#include "TweenManagerFixture.h"

#include <stdexcept>

#include "packages/TweenManagers/SequenceGeneralSettings.h"

using namespace tm_test;
using Log = std::vector<std::string>;
using Quorvane::TweenManagers::SequenceGeneralSettings;
using InitMethod = TweenGeneralSettings::InitMethod;
using DisposeMethod = TweenGeneralSettings::DisposeMethod;
using engine::tween::LoopType;

TEST(TweenSettings, DefaultsOfANewComponent) {
    TweenGeneralSettings s;
    EXPECT_EQ(s.InitializeMethod, InitMethod::None);
    EXPECT_EQ(s.DisposingMethod, DisposeMethod::OnDestroy);
    EXPECT_EQ(s.Orientation, TweenGeneralSettings::TweenOrientation::To);
    EXPECT_EQ(s.Duration, 1);
    EXPECT_EQ(s.Delay, 0);
    EXPECT_EQ(s.EaseType, engine::tween::Ease::OutQuad);
    EXPECT_FLOAT_EQ(s.EaseAmplitude, 1.70158f);
    EXPECT_EQ(s.EasePeriod, 0);
    EXPECT_FALSE(s.UseAnimationCurve);
    EXPECT_EQ(s.LoopAmount, 0);
    EXPECT_EQ(s.Loop, LoopType::Restart);
    EXPECT_EQ(s.Update, engine::tween::UpdateType::Normal);
    EXPECT_FALSE(s.IgnoreTimeScale || s.IsRelative || s.IsInverted || s.IsSpeedBased);
    EXPECT_TRUE(s.AutoKillLastTween);
    EXPECT_EQ(s.LastTweenCompleteMode, TweenCompleteMode::Default);
    // A new record already holds its three lists, empty but not null, so handlers can be added at
    // once.
    EXPECT_EQ(s.OnTweenStarted->Count() + s.OnTweenPlayed->Count() + s.OnTweenFinished->Count(), 0u);

    SequenceGeneralSettings q;
    EXPECT_EQ(q.InitializeMethod, SequenceGeneralSettings::InitMethod::None);
    EXPECT_EQ(q.PrependInterval, 0);
    EXPECT_EQ(q.LoopAmount, 0);
    EXPECT_EQ(q.Loop, LoopType::Restart);
    EXPECT_FALSE(q.IsInverted);
}

// "played" is raised once per completed cycle and "finished" once after the last. An amount of 0
// plays one cycle just as 1 does, and a negative amount, -5 as much as -1, never finishes.
TEST_F(TweenManagerTest, LoopAmountCountsPlayedAndFinishedEvents) {
    struct Case {
        int loops;
        LoopType type;
        float seconds;
        int played, finished;
    } cases[] = {
        {3, LoopType::Restart, 5, 3, 1},
        {0, LoopType::Restart, 5, 1, 1},
        {1, LoopType::Restart, 5, 1, 1},
        {-1, LoopType::Yoyo, 5.5f, 5, 0},  // back and forth for ever
        {-5, LoopType::Restart, 5.5f, 5, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.loops);
        log.clear();
        auto& p = Probe("p");
        p.TweenSettings.LoopAmount = c.loops;
        p.TweenSettings.Loop = c.type;
        LogEvents(p.TweenSettings, "p");
        p.PlayTween();
        // Half seconds add up exactly in a float, so 5.5 gives eleven steps: five full one-second
        // cycles and half of a sixth, hence five "played". For three loops the steps after second
        // 3 show that nothing more is raised.
        for (float t = 0; t < c.seconds; t += 0.5f) Advance(0.5f);
        EXPECT_EQ(Count("started p"), 1);
        EXPECT_EQ(Count("played p"), c.played);
        EXPECT_EQ(Count("finished p"), c.finished);
        if (c.finished) {
            EXPECT_EQ(log.back(), "finished p");  // after the last cycle
        }
        // Probes of earlier cases are not destroyed and share the log and the label, so an endless
        // tween left running would add its events to the next case's counts.
        p.StopTween(false);
    }
}

// InQuad would stand at a quarter of the way, 2.5, after half the duration; the straight curve
// gives 5, so the result tells which of the two was used.
TEST_F(TweenManagerTest, CurveReplacesTheNamedEasing) {
    auto& p = Probe("p");
    p.TweenSettings.EaseType = engine::tween::Ease::InQuad;
    p.TweenSettings.EaseAmplitude = 9;
    p.TweenSettings.UseAnimationCurve = true;
    p.TweenSettings.EaseCurve = engine::tween::AnimationCurve::Linear(0, 0, 1, 1);
    p.PlayTween();
    Advance(0.5f);
    EXPECT_FLOAT_EQ(p.value, 5);
}

TEST_F(TweenManagerTest, PlaysByItselfAtTheMomentItsSettingsName) {
    // Awake and OnEnable play while the object is still being built, Start only with the first
    // frame. The second count also shows that the first frame does not play the earlier two again.
    struct Case {
        InitMethod method;
        int afterCreation, afterFirstFrame;
    } cases[] = {{InitMethod::None, 0, 0}, {InitMethod::Awake, 1, 1}, {InitMethod::OnEnable, 1, 1}, {InitMethod::Start, 0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.method));
        log.clear();
        auto& p = Build<ProbeTween>("p", [&](ProbeTween& t, engine::GameObject&) {
            t.label = "p";
            t.log = &log;
            t.value = 3;
            t.TweenSettings.InitializeMethod = c.method;
        });
        EXPECT_EQ(Count("play p"), c.afterCreation);
        EXPECT_EQ(p.stored, 3);  // stored at creation whatever the method
        eng.Step(0.01f);
        EXPECT_EQ(Count("play p"), c.afterFirstFrame);
        // Destroying the object ends the case's tween too, since the disposing method is left at
        // its default, OnDestroy.
        engine::DestroyImmediate(&p.gameObject());
    }
}

TEST_F(TweenManagerTest, OnEnablePlaysAgainAfterStoppingTheRunningTween) {
    auto& p = Build<ProbeTween>("p", [&](ProbeTween& t, engine::GameObject&) {
        t.label = "p";
        t.log = &log;
        t.TweenSettings.InitializeMethod = InitMethod::OnEnable;
        // With Manual, disabling leaves the tween running, so the second "reset p" can only come
        // from the stop that precedes the new play.
        t.TweenSettings.DisposingMethod = DisposeMethod::Manual;
        t.TweenSettings.LastTweenCompleteMode = TweenCompleteMode::Reset;
    });
    p.SetEnabled(false);
    p.SetEnabled(true);
    // The first pair comes from creation: the stop before a play resets even when no tween has run
    // yet. Disabling adds nothing, and enabling adds the second pair.
    EXPECT_EQ(log, (Log{"reset p", "play p", "reset p", "play p"}));
}

TEST_F(TweenManagerTest, StopsByItselfAtTheMomentItsSettingsName) {
    struct Case {
        DisposeMethod method;
        bool aliveAfterDisable, aliveAfterDestroy;
    } cases[] = {{DisposeMethod::Manual, true, true},
                 {DisposeMethod::OnDisable, false, false},
                 {DisposeMethod::OnDestroy, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.method));
        // The probe's tween writes into the component: keep its value outside for the manual case.
        auto& p = Probe("p");
        p.TweenSettings.DisposingMethod = c.method;
        // If the hooks did follow this mode, the stop would raise "finished p" and the zero count
        // below would fail.
        p.TweenSettings.LastTweenCompleteMode = TweenCompleteMode::Finish;  // the hooks always use Default
        LogEvents(p.TweenSettings, "p");
        p.PlayTween();
        // The handle is copied out because `p` is a dangling reference once its object is
        // destroyed, while the tween's state still has to be asked for.
        engine::tween::Tween t = p.MainTween();
        p.SetEnabled(false);
        EXPECT_EQ(t.IsActive(), c.aliveAfterDisable);
        p.SetEnabled(true);
        engine::DestroyImmediate(&p.gameObject());
        EXPECT_EQ(t.IsActive(), c.aliveAfterDestroy);
        EXPECT_EQ(Count("finished p"), 0);
        // In the Manual case the tween is still alive and its setter points into the destroyed
        // probe, so it has to go before any update could run it.
        t.Kill();
    }
}

// Runs one probe through the stop modes in turn, so each step starts from the value the previous
// one left. The bool overload maps false to Default and true to Finish.
TEST_F(TweenManagerTest, StopModes) {
    auto& p = Probe("p", 2);
    p.PlayTween();
    Advance(0.5f);
    p.StopTween(false);  // Default: killed where it stands
    // Half of the way from 2 to 10.
    EXPECT_FLOAT_EQ(p.value, 6);
    EXPECT_FALSE(p.IsTweenPlaying());

    LogEvents(p.TweenSettings, "p");
    // Starts from 6, since the killed tween left the value there; Finish then jumps from 8 to 10.
    p.PlayTween();
    Advance(0.5f);
    p.StopTween(true);  // Finish: sent to its end
    EXPECT_FLOAT_EQ(p.value, 10);
    EXPECT_EQ(Count("finished p"), 1);

    p.TweenSettings.LoopAmount = -1;
    // This play runs from 10 to 10, so the value alone cannot tell how it ended; the unchanged
    // "finished" count and the inactive handle do.
    p.PlayTween();
    Advance(0.5f);
    p.StopTween(TweenCompleteMode::Finish);  // endless: no end, killed where it stands
    EXPECT_FLOAT_EQ(p.value, 10);
    EXPECT_EQ(Count("finished p"), 1);
    EXPECT_FALSE(p.MainTween().IsActive());

    // No tween is running any more, yet Reset still restores the stored value.
    p.StopTween(TweenCompleteMode::Reset);
    EXPECT_FLOAT_EQ(p.value, 2);  // the value stored at creation
}

TEST_F(TweenManagerTest, ResetBeforeAnyPlayRestoresAndPassesDownTheChain) {
    auto& b = Probe("b", 1);
    auto& a = Probe("a", 5);
    a.SetChainedTweens({&b});
    // Moves both values away from the 5 and 1 stored at creation, so the reset has something to
    // undo. No play is involved, as the log confirms.
    a.value = 7;
    b.value = 8;
    a.StopTween(TweenCompleteMode::Reset);
    EXPECT_EQ(a.value, 5);
    EXPECT_EQ(b.value, 1);
    EXPECT_EQ(log, (Log{"reset a", "reset b"}));
}

// The mode has to be checked before anything is touched: a check made after the first kill would
// leave the chain half stopped. The message must name both the parameter and the bad value.
TEST_F(TweenManagerTest, UnknownModeIsRejectedAndStopsNothing) {
    auto& b = Probe("b");
    auto& a = Probe("a");
    a.SetChainedTweens({&b});
    a.PlayTween();
    try {
        a.StopTween(static_cast<TweenCompleteMode>(7));
        FAIL() << "no exception";
    } catch (const std::out_of_range& e) {
        EXPECT_NE(std::string(e.what()).find("completeMode"), std::string::npos);
        EXPECT_NE(std::string(e.what()).find('7'), std::string::npos);
    }
    EXPECT_TRUE(a.IsTweenPlaying());
    EXPECT_TRUE(b.IsTweenPlaying());
}

TEST_F(TweenManagerTest, AutomaticStopByLastTweenCompleteMode) {
    auto& fin = Probe("f");
    fin.TweenSettings.LastTweenCompleteMode = TweenCompleteMode::Finish;
    LogEvents(fin.TweenSettings, "f");
    fin.PlayTween();
    Advance(0.5f);
    fin.PlayTween();  // the interrupted tween completes first
    // Finishing early raises "finished f" but no "played f". The second play has not been advanced
    // yet, so it has no "started f" so far.
    EXPECT_EQ(log, (Log{"play f", "started f", "finished f", "play f"}));
    EXPECT_FLOAT_EQ(fin.value, 10);

    auto& rst = Probe("r", 1);
    rst.TweenSettings.LastTweenCompleteMode = TweenCompleteMode::Reset;
    rst.PlayTween();
    Advance(0.5f);
    rst.PlayTween();
    Advance(0.5f);
    // Half of the way from 1 to 10; without the reset the second play would start at 5.5 and stand
    // at 7.75.
    EXPECT_FLOAT_EQ(rst.value, 5.5f);  // started again from the stored 1

    auto& def = Probe("d", 0);
    def.PlayTween();
    Advance(0.5f);
    def.PlayTween();
    Advance(0.5f);
    // The first play stops at 5, and the second covers half of the remaining 5.
    EXPECT_FLOAT_EQ(def.value, 7.5f);  // from where the interrupted one left it
}

// AutoKillLastTween is true by default, and then both calls act as a stop: the extra quarter
// second leaves the value at 5.
TEST_F(TweenManagerTest, RestartAndRewindStopWithAutoKill) {
    auto& p = Probe("p");
    p.PlayTween();
    Advance(0.5f);
    p.RestartTween(false);
    EXPECT_FALSE(p.IsTweenPlaying());
    Advance(0.25f);
    EXPECT_FLOAT_EQ(p.value, 5);
    p.PlayTween();
    p.RewindTween(true);
    EXPECT_FALSE(p.IsTweenPlaying());
}

TEST_F(TweenManagerTest, RestartWithoutAutoKillRestartsTheLiveChain) {
    auto& b = Probe("b");
    auto& a = Probe("a");
    a.SetChainedTweens({&b});
    for (ProbeTween* p : {&a, &b}) {
        p->TweenSettings.AutoKillLastTween = false;
        p->TweenSettings.Delay = 0.5f;
        p->TweenSettings.LoopAmount = -1;
    }
    a.PlayTween();
    Advance(1.25f);
    // Of the 1.25 seconds, 0.5 went into the delay, which leaves 0.75 of the first cycle.
    EXPECT_FLOAT_EQ(a.value, 7.5f);
    a.RestartTween(false);
    Advance(0.25f);
    EXPECT_FLOAT_EQ(a.value, 2.5f);  // at once, without its delay
    EXPECT_FLOAT_EQ(b.value, 0);     // the chain waits for its delay again
    Advance(0.5f);
    // 0.75 seconds after the restart: 0.5 of delay, then a quarter of the cycle.
    EXPECT_FLOAT_EQ(b.value, 2.5f);

    a.RewindTween(false);
    EXPECT_FLOAT_EQ(a.value, 0);
    // Rewinding keeps the tween alive but paused at its start, so it can be resumed through its
    // handle.
    EXPECT_TRUE(a.MainTween().IsActive());
    EXPECT_FALSE(a.IsTweenPlaying());
}

TEST_F(TweenManagerTest, RewindWithoutAutoKillMakesTheChainWaitForItsDelayAgain) {
    auto& b = Probe("b");
    auto& a = Probe("a");
    a.SetChainedTweens({&b});
    for (ProbeTween* p : {&a, &b}) {
        p->TweenSettings.AutoKillLastTween = false;
        p->TweenSettings.Delay = 0.5f;
        p->TweenSettings.LoopAmount = -1;
    }
    a.PlayTween();
    Advance(1);
    a.RewindTween(false);
    EXPECT_FLOAT_EQ(b.value, 0);
    for (ProbeTween* p : {&a, &b}) {
        // Resumes the same rewound tweens through their handles, where PlayTween would be a new
        // play with its own handling of the last tween.
        engine::tween::Tween t = p->MainTween();
        t.Play();
    }
    Advance(0.25f);
    EXPECT_FLOAT_EQ(a.value, 2.5f);  // its own delay skipped, as asked
    EXPECT_FLOAT_EQ(b.value, 0);     // the chain always waits again
    Advance(0.5f);
    EXPECT_FLOAT_EQ(b.value, 2.5f);
}

TEST_F(TweenManagerTest, ChainStopsAndPlaysEachByItsOwnMode) {
    auto& b = Probe("b");
    auto& c = Probe("c");
    auto& a = Probe("a");
    a.SetChainedTweens({&b, &c});
    for (ProbeTween* p : {&a, &b, &c}) p->TweenSettings.LastTweenCompleteMode = TweenCompleteMode::Reset;
    log.clear();
    a.PlayTween();
    // The stop of `a` runs down the whole chain before anything plays. Then `b` and `c` are each
    // played in list order, and each first makes its own stop, which is why they are reset twice.
    EXPECT_EQ(log, (Log{"reset a", "reset b", "reset c", "play a", "reset b", "play b", "reset c", "play c"}));
    EXPECT_TRUE(b.IsTweenPlaying() && c.IsTweenPlaying());
}

TEST_F(TweenManagerTest, IsTweenPlayingFollowsTheMainTween) {
    auto& p = Probe("p");
    EXPECT_FALSE(p.IsTweenPlaying());
    p.PlayTween();
    EXPECT_TRUE(p.IsTweenPlaying());
    Advance(1);
    EXPECT_FALSE(p.IsTweenPlaying());
    p.PlayTween();
    p.Dispose();
    EXPECT_FALSE(p.IsTweenPlaying());
}

TEST_F(TweenManagerTest, TweenOutlivingItsComponentRaisesNothing) {
    float outside = 0;
    auto& p = Build<ProbeTween>("p", [&](ProbeTween& t, engine::GameObject&) {
        t.TweenSettings.DisposingMethod = DisposeMethod::Manual;
        t.TweenSettings.Update = engine::tween::UpdateType::Manual;
    });
    LogEvents(p.TweenSettings, "p");
    // The tween writes to a local variable and not to the probe, so it can safely run on after the
    // component is gone. Only the callbacks attached by ApplyTweenSettings still relate to the
    // destroyed component, and they must stay silent.
    auto tween = engine::tween::To<float>([&] { return outside; }, [&](const float& v) { outside = v; }, 1, 1);
    tween.SetUpdate(engine::tween::UpdateType::Manual);
    p.TweenSettings.ApplyTweenSettings(tween);
    engine::DestroyImmediate(&p.gameObject());
    Advance(1);
    EXPECT_FLOAT_EQ(outside, 1);
    EXPECT_TRUE(log.empty());
}

// The callbacks read the record's lists when they fire: a list put in after the play is raised, one
// taken out raises nothing.
TEST_F(TweenManagerTest, CallbacksRaiseTheListsTheRecordHoldsWhenTheyFire) {
    auto& p = Probe("p");
    p.TweenSettings.LoopAmount = 2;
    LogEvents(p.TweenSettings, "old");
    p.PlayTween();
    // Swapped after the play but before the first update, which is when "started" fires, so the
    // new list gets it and the old one does not.
    p.TweenSettings.OnTweenStarted = std::make_shared<engine::FeedbackList<>>();
    p.TweenSettings.OnTweenStarted->Add([this] { log.push_back("started new"); });
    // A null list is allowed and simply raises nothing when a cycle ends.
    p.TweenSettings.OnTweenPlayed = nullptr;
    Advance(1);
    // One of the two cycles is over here, so "finished" is still to come and goes to this list.
    p.TweenSettings.OnTweenFinished = std::make_shared<engine::FeedbackList<>>();
    p.TweenSettings.OnTweenFinished->Add([this] { log.push_back("finished new"); });
    Advance(1);
    EXPECT_EQ(log, (Log{"play p", "started new", "finished new"}));
}
