/*
 * Checks how a Sequence plays tweens as its members: turn order, intervals, delays, loops,
 * inversion, restart and kill. The tests build members, mostly with the fixture's Float, append
 * them to a sequence from Seq() and move time with Advance. Members write the fields a and b, so
 * the expected numbers are where linear tweens stand at a given sequence time. Callback order is
 * read from the fixture's log.
 */
#include "TweenFixture.h"

using namespace engine::tween;
using Log = std::vector<std::string>;

class SequenceTest : public TweenTest {
protected:
    float a = 0, b = 0;
    // The sequence needs manual update itself, so that it moves on the test's Advance calls and
    // not on engine frames.
    Sequence Seq() {
        Sequence s = NewSequence();
        s.SetUpdate(UpdateType::Manual);
        return s;
    }
};

TEST_F(SequenceTest, MembersPlayInTurnAfterTheIntervalAndTheirDelays) {
    Tween ta = Float(1, 1, &a);
    Tween tb = Float(1, 2, &b);
    tb.SetDelay(0.5f);
    Sequence s = Seq();
    // The total is 1 s of interval, 1 s for ta, 0.5 s of delay and 2 s for tb, so 4.5 s.
    // PrependInterval comes last in the chain, yet its second passes before ta moves.
    s.Append(ta).Append(tb).PrependInterval(1);
    s.OnComplete([this] { log.push_back("finished"); });
    struct Step {
        float a, b;
    } expected[] = {{0, 0}, {0, 0}, {0.5f, 0}, {1, 0}, {1, 0}, {1, 0.25f}, {1, 0.5f}, {1, 0.75f}, {1, 1}};
    for (int i = 0; i < 9; ++i) {  // 0.5 s frames: 0.5, 1.0, ... 4.5
        SCOPED_TRACE(i);
        // Checked before each advance, so a completion in one of the first eight frames fails the
        // test.
        EXPECT_TRUE(log.empty());
        Advance(0.5f);
        EXPECT_NEAR(a, expected[i].a, 1e-5f);
        EXPECT_NEAR(b, expected[i].b, 1e-5f);
    }
    EXPECT_EQ(log, Log{"finished"});
    EXPECT_FALSE(s.IsActive());
    EXPECT_FALSE(ta.IsActive());
}

TEST_F(SequenceTest, OneLongFrameRunsEveryMemberToItsEnd) {
    Tween ta = Float(1, 1, &a);
    Tween tb = Float(1, 2, &b);
    Record(ta, "a");
    Record(tb, "b");
    Sequence s = Seq();
    s.Append(ta).Append(tb);
    Record(s);
    Advance(10);
    EXPECT_FLOAT_EQ(a, 1);
    EXPECT_FLOAT_EQ(b, 1);
    // The sequence starts before its first member and completes after its last. The members' kills
    // wait for that and come before the sequence's own.
    EXPECT_EQ(log, (Log{"start", "astart", "astep", "acomplete", "bstart", "bstep", "bcomplete", "step", "complete",
                        "akill", "bkill", "kill"}));
}

TEST_F(SequenceTest, MemberBelongsToItsSequence) {
    Tween ta = Float(10, 1, &a);
    // If speed-based still counted, 10 units at 1 per second would take 10 s and a would be 0.5
    // after half a second, not 5.
    ta.SetLoops(-1).SetSpeedBased();
    Sequence s = Seq();
    s.Append(ta);
    EXPECT_EQ(ta.Loops(), kMaxLoops);
    EXPECT_TRUE(ta.IsInSequence());
    Advance(0.5f);
    EXPECT_FLOAT_EQ(a, 5);  // the duration stays seconds: speed-based is dropped
    // Requests on a member have no effect while the sequence owns it: a moves on to 7.5 at 0.75 s.
    // Killing the sequence ends the member too.
    ta.Kill();
    ta.Complete();
    ta.Pause();
    Advance(0.25f);
    EXPECT_FLOAT_EQ(a, 7.5f);
    EXPECT_TRUE(ta.IsPlaying());
    s.Kill();
    EXPECT_FALSE(ta.IsActive());
    EXPECT_EQ(Tweens().ActiveCount(), 0u);
}

TEST_F(SequenceTest, LoopsOfTheWholeSequence) {
    Tween ta = Float(10, 1, &a);
    Sequence s = Seq();
    s.Append(ta).SetLoops(2, LoopType::Restart);
    Record(s);
    Advance(1.5f);
    EXPECT_FLOAT_EQ(a, 5);  // the second cycle started again from 0
    EXPECT_EQ(Count("step"), 1);
    Advance(0.5f);
    EXPECT_FLOAT_EQ(a, 10);
    EXPECT_EQ(Count("step"), 2);
    EXPECT_EQ(Count("complete"), 1);

    // The first sequence ended at 2 s and no longer writes a, so the field can be used again.
    a = 0;
    Tween ty = Float(10, 1, &a);
    Sequence yoyo = Seq();
    yoyo.Append(ty).SetLoops(2, LoopType::Yoyo);
    Advance(1.5f);
    EXPECT_FLOAT_EQ(a, 5);
    Advance(0.5f);
    EXPECT_FLOAT_EQ(a, 0);
    EXPECT_FALSE(yoyo.IsActive());
}

// One cycle lasts 2 s, ta and then tb. At 2.5 s a is 10 from the first cycle plus half of the next
// 10, so 15, while b still holds 5. Inverted, tb plays first: b falls from 5 to 0, a from 10 to 0,
// then b goes on to -2.5 at 2.5 s.
TEST_F(SequenceTest, IncrementalLoopsGoOnFromWhereTheLastCycleEnded) {
    struct Case {
        const char* name;
        bool inverted;
        float frame;
        int frames;
        float a, b;
        bool active;
    } cases[] = {
        {"second cycle, first member", false, 0.5f, 5, 15, 5, true},
        {"second cycle, second member", false, 3.5f, 1, 20, 7.5f, true},
        {"one long frame", false, 10, 1, 30, 15, false},
        {"inverted: from the end down, then on below the start", true, 2.5f, 1, 0, -2.5f, true},
        {"inverted to its end", true, 1, 6, -20, -10, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        a = 0;
        b = 0;
        log.clear();
        Tween ta = Float(10, 1, &a);
        Tween tb = Float(5, 1, &b);
        Sequence s = Seq();
        s.Append(ta).Append(tb).SetLoops(3, LoopType::Incremental);
        s.SetInverted(c.inverted);
        Record(s);
        for (int i = 0; i < c.frames; ++i) Advance(c.frame);
        EXPECT_NEAR(a, c.a, 1e-4f);
        EXPECT_NEAR(b, c.b, 1e-4f);
        EXPECT_EQ(s.IsActive(), c.active);
        s.Kill();
    }

    // Complete lands on the end of the last cycle; a restart brings back the first.
    a = 0;
    Tween t = Float(10, 1, &a);
    Sequence s = Seq();
    s.Append(t).SetLoops(2, LoopType::Incremental);
    Advance(1.5f);
    EXPECT_FLOAT_EQ(a, 15);
    s.Restart();
    EXPECT_FLOAT_EQ(a, 0);
    Advance(0.5f);
    EXPECT_FLOAT_EQ(a, 5);
    // Called half a second into the first cycle, Complete still counts both cycles: 2 x 10.
    s.Complete();
    EXPECT_FLOAT_EQ(a, 20);

    // Rotations go on by their turn as well, in every mode.
    for (RotateMode mode : {RotateMode::Fast, RotateMode::FastBeyond360, RotateMode::LocalAxisAdd}) {
        SCOPED_TRACE(static_cast<int>(mode));
        engine::Quaternion q = engine::Quaternion::identity();
        Tween r = ToRotation([&q] { return q; }, [&q](const engine::Quaternion& v) { q = v; }, {0, 0, 60}, 1, mode);
        r.SetEase(Ease::Linear).SetUpdate(UpdateType::Manual);
        Sequence rs = Seq();
        // Each cycle turns 60 degrees, so 1.5 cycles make 90 and all three make 180.
        rs.Append(r).SetLoops(3, LoopType::Incremental);
        Advance(1.5f);
        EXPECT_NEAR(engine::Quaternion::Angle(q, engine::Quaternion::Euler(0, 0, 90)), 0, 1e-2f);
        Advance(1.5f);
        EXPECT_NEAR(engine::Quaternion::Angle(q, engine::Quaternion::Euler(0, 0, 180)), 0, 1e-2f);
    }
}

TEST_F(SequenceTest, LaterMembersStartFromWhereEarlierOnesLeft) {
    Tween t1 = Float(10, 1, &a);
    Tween t2 = Float(20, 1, &a);
    Sequence s = Seq();
    s.Append(t1).Append(t2);
    Advance(1.5f);
    EXPECT_FLOAT_EQ(a, 15);
    s.Kill();

    a = 0;
    Tween u1 = Float(10, 1, &a);
    Tween u2 = Float(20, 1, &a);
    Sequence inv = Seq();
    // Played backwards, u2 comes first and must run from 20 down to 10, although u1 has not yet
    // brought a to 10. Then u1 runs from 10 to 0.
    inv.Append(u1).Append(u2).SetInverted();
    Advance(0.5f);
    EXPECT_FLOAT_EQ(a, 15);
    Advance(1.0f);
    EXPECT_FLOAT_EQ(a, 5);
    Advance(0.5f);
    EXPECT_FLOAT_EQ(a, 0);
    EXPECT_FALSE(inv.IsActive());
}

TEST_F(SequenceTest, IntervalOnlyAndRestart) {
    Sequence empty = Seq();
    empty.PrependInterval(1);
    Record(empty);
    Advance(0.5f);
    EXPECT_EQ(Count("complete"), 0);
    Advance(0.5f);
    EXPECT_EQ(Count("complete"), 1);

    Tween t = Float(10, 1, &a);
    Sequence s = Seq();
    s.Append(t).SetDelay(1);
    Advance(1.5f);
    EXPECT_FLOAT_EQ(a, 5);
    // Passing false leaves out the 1 s delay: a quarter of a second later a is already 2.5.
    s.Restart(false);
    EXPECT_FLOAT_EQ(a, 0);
    Advance(0.25f);
    EXPECT_FLOAT_EQ(a, 2.5f);
    s.Rewind();
    EXPECT_FLOAT_EQ(a, 0);
    EXPECT_FALSE(t.IsPlaying());
}

TEST_F(SequenceTest, StopFromAMemberCallback) {
    Tween t1 = Float(10, 1, &a);
    Tween t2 = Float(10, 1, &b);
    Sequence s = Seq();
    // The kill falls in the middle of a 5 s frame that would have covered t2 as well. That b stays
    // 0 shows the rest of the frame is dropped.
    t1.OnComplete([&] { s.Kill(); });
    s.Append(t1).Append(t2);
    Advance(5);
    EXPECT_FLOAT_EQ(a, 10);
    EXPECT_FLOAT_EQ(b, 0);
    EXPECT_FALSE(t2.IsActive());
}
