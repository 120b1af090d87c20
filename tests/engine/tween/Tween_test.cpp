/*
 * Checks a single tween from its first update to its kill: start value, delay, loops, from and
 * inverted runs, requests on its handle, and callbacks. Most tests run the fixture's value from 0
 * to 10 over 1 s, so the value is ten times the linear progress and a leftover or skipped part of
 * a frame shows up directly. Where order matters, Record fills the log and the whole list is
 * compared. A completed tween is killed, so IsActive() turning false marks the end.
 */
#include "LogCheck.h"
#include "TweenFixture.h"

using namespace engine::tween;
using Log = std::vector<std::string>;

TEST_F(TweenTest, StartsByItselfAtTheNextUpdate) {
    // The start is 2, so a quarter of the way to 10 is 2 + 8 x 0.25 = 4.
    value = 2;
    Tween t = Float(10, 1);
    EXPECT_FLOAT_EQ(value, 2);
    EXPECT_TRUE(t.IsPlaying());
    EXPECT_FALSE(t.HasStarted());
    Advance(0.25f);
    EXPECT_FLOAT_EQ(value, 4);  // start value read at the first update
    EXPECT_TRUE(t.HasStarted());
}

TEST_F(TweenTest, DelayComesFirstAndItsLeftoverMoves) {
    Tween t = Float(10, 1);
    Record(t);
    t.SetDelay(0.5f);
    // Still inside the delay: neither the value nor the start callback may have happened.
    Advance(0.4f);
    EXPECT_FLOAT_EQ(value, 0);
    EXPECT_TRUE(log.empty());
    Advance(0.35f);  // 0.25 s past the delay
    EXPECT_NEAR(value, 2.5f, 1e-5f);
    EXPECT_EQ(log, Log{"start"});
}

// A step is logged at each cycle end, the last one included, and a complete once at the very end.
// For example, yoyo at 3.25 s has passed three ends and is a quarter of the way back down, at 7.5.
TEST_F(TweenTest, LoopsLandExactlyAfterLongFrames) {
    struct Case {
        int loops;
        LoopType type;
        float frame;
        int frames;
        float expected;
        int steps;
        int completes;
        bool active;
    } cases[] = {
        {3, LoopType::Restart, 3.0f, 1, 10, 3, 1, false},       // one frame runs all three cycles
        {3, LoopType::Restart, 10.0f, 1, 10, 3, 1, false},      // a frame past the end stops at it
        {-1, LoopType::Restart, 2.25f, 1, 2.5f, 2, 0, true},    // leftover carries into the third cycle
        {-5, LoopType::Restart, 0.5f, 9, 5, 4, 0, true},        // below -1 counts as endless
        {2, LoopType::Yoyo, 1.5f, 1, 5, 1, 0, true},            // running back
        {2, LoopType::Yoyo, 2.0f, 1, 0, 2, 1, false},           // back at the start
        {-1, LoopType::Yoyo, 3.25f, 1, 7.5f, 3, 0, true},
        {3, LoopType::Incremental, 2.5f, 1, 25, 2, 0, true},    // each cycle adds the change
        {3, LoopType::Incremental, 1.0f, 3, 30, 3, 1, false},
        {0, LoopType::Restart, 1.0f, 1, 10, 1, 1, false},       // 0 plays once, like 1
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.loops);
        SCOPED_TRACE(static_cast<int>(c.type));
        value = 0;
        log.clear();
        Tween t = Float(10, 1);
        Record(t);
        t.SetLoops(c.loops, c.type);
        for (int i = 0; i < c.frames; ++i) Advance(c.frame);
        EXPECT_NEAR(value, c.expected, 1e-4f);
        EXPECT_EQ(Count("step"), c.steps);
        EXPECT_EQ(Count("complete"), c.completes);
        EXPECT_EQ(t.IsActive(), c.active);
        // An endless case would otherwise go on writing value during the cases after it.
        t.Kill();
    }
}

TEST_F(TweenTest, CallbacksComeInOrder) {
    Tween t = Float(10, 1);
    Record(t);
    t.SetLoops(3);
    // The half-second frames put every second one exactly on a cycle end; the last cycle logs its
    // step before the completion.
    for (int i = 0; i < 6; ++i) Advance(0.5f);
    EXPECT_EQ(log, (Log{"start", "step", "step", "step", "complete", "kill"}));
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, FromSetsTheTargetAtOnceAndRunsBack) {
    value = 3;
    Tween t = Float(10, 1);
    // From swaps the ends: value jumps to 10 and runs back to the 3 it had, passing 6.5 halfway.
    // Because both ends are fixed by this call, the later SetRelative changes nothing.
    t.From();
    EXPECT_FLOAT_EQ(value, 10);
    t.SetRelative(true);  // the start values are read already
    Advance(0.5f);
    EXPECT_FLOAT_EQ(value, 6.5f);
    Advance(0.5f);
    EXPECT_FLOAT_EQ(value, 3);

    value = 3;
    Float(2, 1).From(2.0f, true);  // relative from: current + 2
    EXPECT_FLOAT_EQ(value, 5);
}

TEST_F(TweenTest, InvertedFromTweenRunsFromTheCurrentValueToTheConfiguredOne) {
    value = 3;
    Tween t = Float(10, 1);
    // The two reversals cancel out, so the run goes from 3 up to 10: 3 + 7 x 0.25 = 4.75 after a
    // quarter.
    t.From().SetInverted();
    EXPECT_FLOAT_EQ(value, 10);  // the from-jump is made all the same
    Advance(0.25f);
    EXPECT_FLOAT_EQ(value, 4.75f);
    Advance(0.75f);
    EXPECT_FLOAT_EQ(value, 10);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, RelativeInvertedAndSpeedBased) {
    value = 3;
    // Relative adds the given value to the start: 3 + 10 = 13.
    Float(10, 1).SetRelative();
    Advance(1);
    EXPECT_FLOAT_EQ(value, 13);

    value = 0;
    // Inverted without From starts at the end value and falls to the start, so a quarter of the
    // way is 7.5.
    Float(10, 1).SetInverted();
    Advance(0.25f);
    EXPECT_FLOAT_EQ(value, 7.5f);
    Advance(0.75f);
    EXPECT_FLOAT_EQ(value, 0);

    value = 0;
    Tween s = Float(10, 5);  // 5 units per second: 2 s
    s.SetSpeedBased();
    Advance(1);
    EXPECT_FLOAT_EQ(value, 5);
    // The duration argument was a speed, and once the tween has run Duration() gives the time
    // worked out from it: 10 / 5 = 2 s.
    EXPECT_FLOAT_EQ(s.Duration(), 2);
    Advance(1);
    EXPECT_FLOAT_EQ(value, 10);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, CompleteSendsToTheEndButNotAnEndlessLoop) {
    Tween t = Float(10, 1);
    Record(t);
    t.SetLoops(2, LoopType::Incremental).SetDelay(5);
    // The tween has not started and has 5 s of delay, yet Complete starts it and goes straight to
    // the end of the second cycle. No step is logged for the cycles jumped over.
    t.Complete();
    EXPECT_FLOAT_EQ(value, 20);
    EXPECT_EQ(log, (Log{"start", "complete", "kill"}));
    EXPECT_FALSE(t.IsActive());

    log.clear();
    value = 0;
    Tween endless = Float(10, 1);
    Record(endless);
    endless.SetLoops(-1);
    Advance(0.5f);
    // An endless loop has no last cycle, so the request is ignored and the tween plays on.
    endless.Complete();
    EXPECT_TRUE(endless.IsActive());
    endless.Kill(true);  // no end to go to: killed where it stands
    EXPECT_FLOAT_EQ(value, 5);
    EXPECT_EQ(log, (Log{"start", "kill"}));
}

// Handles outlive their tweens. Requests through a dead handle, or one that never had a tween, do
// nothing: the value stays at 5 and no second kill is logged.
TEST_F(TweenTest, KilledTweenIgnoresEveryLaterRequest) {
    Tween t = Float(10, 1);
    Record(t);
    Advance(0.5f);
    t.Kill();
    EXPECT_FLOAT_EQ(value, 5);
    t.Complete();
    t.Restart();
    t.Rewind();
    t.Play();
    t.Kill();
    Advance(1);
    EXPECT_FLOAT_EQ(value, 5);
    EXPECT_EQ(log, (Log{"start", "kill"}));
    EXPECT_FALSE(t.IsPlaying());
    Tween none;
    none.Kill();
    none.Complete();
    EXPECT_FALSE(none.IsActive());
}

TEST_F(TweenTest, RestartAndRewindWithOrWithoutTheDelay) {
    Tween t = Float(10, 1);
    t.SetDelay(1);
    Advance(1.5f);
    EXPECT_FLOAT_EQ(value, 5);

    // Without the delay, half a second is enough to reach 5; with it, the same half second leaves
    // the value at 0.
    t.Restart(false);
    EXPECT_FLOAT_EQ(value, 0);
    Advance(0.5f);
    EXPECT_FLOAT_EQ(value, 5);

    t.Restart(true);
    Advance(0.5f);
    EXPECT_FLOAT_EQ(value, 0);  // waiting for the delay again
    Advance(1.0f);
    EXPECT_FLOAT_EQ(value, 5);

    // Rewind also stops the tween, so time passes without effect until Play. The delay was left
    // out, so 0.25 s then gives 2.5.
    t.Rewind(false);
    EXPECT_FLOAT_EQ(value, 0);
    EXPECT_FALSE(t.IsPlaying());
    Advance(1);
    EXPECT_FLOAT_EQ(value, 0);
    t.Play();
    Advance(0.25f);
    EXPECT_FLOAT_EQ(value, 2.5f);
}

TEST_F(TweenTest, KillInsideACallbackStopsTheAdvance) {
    Tween t = Float(10, 1);
    Record(t);
    // This replaces the step callback from Record. The kill leaves value at the first cycle's end,
    // and the remaining 1.5 s of the frame are not played.
    t.SetLoops(3).OnStepComplete([&] {
        log.push_back("step");
        t.Kill();
    });
    Advance(2.5f);  // crosses two cycle ends, the first one kills
    EXPECT_FLOAT_EQ(value, 10);
    EXPECT_EQ(log, (Log{"start", "step", "kill"}));

    log.clear();
    value = 0;
    Tween r = Float(10, 1);
    Record(r);
    // The frame ends exactly on the completion. The restart made there must win over the kill that
    // normally follows, and it puts value back to 0.
    r.SetLoops(2).OnComplete([&] {
        log.push_back("complete");
        r.Restart();  // a restart from the completion keeps it alive
    });
    Advance(2);
    EXPECT_TRUE(r.IsActive());
    EXPECT_FLOAT_EQ(value, 0);
}

// A callback runs from outside its slot: it may replace or clear itself, or set another callback,
// and what it leaves is what runs next.
TEST_F(TweenTest, CallbackMaySetCallbacksWhileItRuns) {
    Tween t = Float(10, 1);
    // All four cycle ends fall in one frame, so the replacement has to take effect within that
    // same advance. The inner lambda uses only the fixture, so it does not depend on the outer one
    // it replaces.
    t.SetLoops(4).OnStepComplete([&] {
        log.push_back("first");
        t.OnStepComplete([&] { log.push_back("then"); });
    });
    Advance(4);
    EXPECT_EQ(log, (Log{"first", "then", "then", "then"}));

    log.clear();
    Tween cleared = Float(10, 1);
    cleared.SetLoops(3).OnStepComplete([&] {
        log.push_back("once");
        cleared.OnStepComplete(nullptr);
    });
    Advance(3);
    EXPECT_EQ(log, Log{"once"});

    log.clear();
    Tween other = Float(10, 1);
    // OnComplete is set three times, once at each step, but logs one entry: a new callback
    // replaces the old one and is not added to it.
    other.SetLoops(3).OnStepComplete([&] {
        log.push_back("step");
        other.OnComplete([&] { log.push_back("complete"); });
    });
    Advance(3);
    EXPECT_EQ(log, (Log{"step", "step", "step", "complete"}));
}

TEST_F(TweenTest, ZeroDurationCompletesAtTheFirstUpdate) {
    Tween t = Float(10, 0);
    Record(t);
    // Even a frame of no length is enough, and the full run of callbacks still comes, with one
    // step.
    Advance(0);
    EXPECT_FLOAT_EQ(value, 10);
    EXPECT_EQ(log, (Log{"start", "step", "complete", "kill"}));
}

TEST_F(TweenTest, DiesWithItsTarget) {
    auto& obj = engine::GameObject::Create("target");
    Tween t = Float(10, 1);
    Record(t);
    t.SetTarget(obj.lifeToken());
    Advance(0.5f);
    // The next advance finds the target gone, so value stays where it was at 5 and the tween ends
    // with its kill callback.
    engine::DestroyImmediate(&obj);
    Advance(0.5f);
    EXPECT_FLOAT_EQ(value, 5);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(Count("kill"), 1);
}

TEST_F(TweenTest, CallbackExceptionIsLoggedAndTheTweenGoesOn) {
    // The expected error is announced before the callback throws. The frame that threw still moves
    // the value to 5.
    testing_support::ExpectLogError("std::runtime_error: boom", 1);
    Tween t = Float(10, 1);
    t.OnStart([] { throw std::runtime_error("boom"); });
    Advance(0.5f);
    EXPECT_FLOAT_EQ(value, 5);
    EXPECT_TRUE(t.IsActive());
}

// Components move separately: x goes from 1 to 3 and z from 3 to 1, so they meet at 2 halfway. The
// colour takes 2 s, so the same half second is only a quarter.
TEST_F(TweenTest, VectorAndColourValues) {
    engine::Vector3 v{1, 2, 3};
    To<engine::Vector3>([&] { return v; }, [&](const engine::Vector3& x) { v = x; }, {3, 2, 1}, 1)
        .SetEase(Ease::Linear)
        .SetUpdate(UpdateType::Manual);
    engine::Color c{0, 0, 0, 0};
    To<engine::Color>([&] { return c; }, [&](const engine::Color& x) { c = x; }, {1, 1, 1, 1}, 2)
        .SetEase(Ease::Linear)
        .SetUpdate(UpdateType::Manual);
    Advance(0.5f);
    EXPECT_EQ(v, engine::Vector3(2, 2, 2));
    EXPECT_FLOAT_EQ(c.a, 0.25f);
}
