/*
 * Plays probe tweens as members of a SequenceManager, steps the engine by fixed frames and
 * compares the probes' values and the event log with a timeline worked out by hand. Members run
 * one after another, behind an optional interval. The Sequence helper puts them on normal updates,
 * so eng.Step drives them, and subscribes the log to the sequence's three events. Unless a test
 * changes it, a member runs for one second and ends at 10.
 */
#include "TweenManagerFixture.h"

#include "packages/TweenManagers/SequenceManager.h"
#include "packages/TweenManagers/TweenPreview.h"

using namespace tm_test;
using namespace Quorvane::TweenManagers;
using Log = std::vector<std::string>;

class SequenceManagerTest : public TweenManagerTest {
protected:
    // Members on normal updates, linear; the sequence component holds them in order.
    SequenceManager& Sequence(std::vector<ProbeTween*> members) {
        // Passed by reference to the callback of Build, which works because that callback is used
        // while this method is still running.
        std::vector<engine::Ref<TweenManager>> refs;
        for (auto* m : members) {
            m->TweenSettings.Update = engine::tween::UpdateType::Normal;
            refs.emplace_back(m);
        }
        auto& s = Build<SequenceManager>("seq", [&](SequenceManager& c, engine::GameObject&) { c.SetTweenManagers(refs); });
        auto& settings = s.SequenceSettings();
        // The listeners go into the lists that the settings hold at this moment. A test that swaps
        // a list for another one leaves these listeners behind.
        settings.OnSequenceStarted->Add([this] { log.push_back("seq started"); });
        settings.OnSequenceStepComplete->Add([this] { log.push_back("seq step"); });
        settings.OnSequenceFinished->Add([this] { log.push_back("seq finished"); });
        return s;
    }
};

TEST_F(SequenceManagerTest, MembersDelayAndIntervalLineUp) {
    auto& a = Probe("a", 0, 1);
    auto& b = Probe("b", 0, 1);
    b.TweenSettings.Duration = 2;
    b.TweenSettings.Delay = 0.5f;
    auto& s = Sequence({&a, &b});
    // In seconds: the interval ends at 1, a runs from 1 to 2, the delay of b lasts until 2.5, and
    // b runs from there to 4.5.
    s.SequenceSettings().PrependInterval = 1;
    s.CallSequence();
    struct Mark {
        // Frame 6 is 1.5 s, halfway through a. Frame 10 is the end of b's delay, so b is still 0.
        // Frame 17 is 4.25 s, where b has done 1.75 of its 2 seconds, or 0.875.
        int frame;  // of 0.25 s
        float a, b;
    } marks[] = {{4, 0, 0}, {6, 0.5f, 0}, {8, 1, 0}, {10, 1, 0}, {14, 1, 0.5f}, {17, 1, 0.875f}, {18, 1, 1}};
    int frame = 0;
    for (const auto& m : marks) {
        SCOPED_TRACE(m.frame);
        while (frame < m.frame) {
            // Checked before each step, so the finish cannot come earlier than the last frame,
            // number 18.
            EXPECT_EQ(Count("seq finished"), 0);
            eng.Step(0.25f);
            ++frame;
        }
        EXPECT_NEAR(a.value, m.a, 1e-5f);
        EXPECT_NEAR(b.value, m.b, 1e-5f);
    }
    EXPECT_EQ(Count("seq finished"), 1);  // at 4.5 s
    EXPECT_FALSE(s.MainSequence().IsActive());
}

TEST_F(SequenceManagerTest, LoopsOfTheSequence) {
    auto& a = Probe("a");
    LogEvents(a.TweenSettings, "a");
    auto& s = Sequence({&a});
    s.SequenceSettings().LoopAmount = 2;
    s.CallSequence();
    // 1.25 s, a quarter into the second cycle, hence 2.5 of 10.
    eng.StepFrames(5, 0.25f);
    EXPECT_NEAR(a.value, 2.5f, 1e-4f);  // second cycle, from the start again
    // Reaches 2.25 s, past the end of both cycles at 2 s. The step event comes once per cycle, the
    // finish event once for the whole run.
    eng.StepFrames(4, 0.25f);
    EXPECT_EQ(Count("seq step"), 2);
    EXPECT_EQ(Count("seq finished"), 1);
    EXPECT_EQ(Count("finished a"), 2);
    EXPECT_EQ(log.back(), "seq finished");
}

// As for a tween: the callbacks raise the lists the record holds when they fire.
TEST_F(SequenceManagerTest, CallbacksRaiseTheListsTheRecordHoldsWhenTheyFire) {
    auto& a = Probe("a");
    auto& s = Sequence({&a});
    s.CallSequence();
    auto& settings = s.SequenceSettings();
    // Swapped after CallSequence but before the first step, when no event has been raised yet. A
    // null list is allowed and simply raises nothing.
    settings.OnSequenceStarted = nullptr;
    settings.OnSequenceFinished = std::make_shared<engine::FeedbackList<>>();
    settings.OnSequenceFinished->Add([this] { log.push_back("seq finished new"); });
    eng.StepFrames(5, 0.25f);
    EXPECT_EQ(Count("seq started"), 0);
    EXPECT_EQ(Count("seq step"), 1);
    EXPECT_EQ(Count("seq finished"), 0);
    EXPECT_EQ(Count("seq finished new"), 1);
}

// A sequence that outlives its component raises nothing.
TEST_F(SequenceManagerTest, ASequenceOutlivingItsComponentRaisesNothing) {
    auto& a = Probe("a");
    auto& s = Sequence({&a});
    // Made by hand and given the component's settings, so it stays alive when the component is
    // destroyed. Its callbacks must notice that the component is gone.
    auto sequence = engine::tween::NewSequence();
    s.SequenceSettings().ApplySequenceSettings(sequence);
    engine::DestroyImmediate(&s.gameObject());
    eng.StepFrames(2, 0.25f);
    EXPECT_TRUE(log.empty());
}

TEST_F(SequenceManagerTest, InvertedSequencePlaysFromItsEnd) {
    auto& a = Probe("a");
    auto& b = Probe("b");
    auto& s = Sequence({&a, &b});
    s.SequenceSettings().IsInverted = true;
    s.CallSequence();
    // The whole run is 2 s and plays backwards, so this step lands at 1.75 s: a is complete at 10
    // and b is at 7.5.
    eng.Step(0.25f);
    EXPECT_NEAR(a.value, 10, 1e-4f);
    EXPECT_NEAR(b.value, 7.5f, 1e-4f);
    // 1.5 s have passed in all, which leaves the position at 0.5 s: b is back at its start and a
    // is halfway.
    eng.StepFrames(5, 0.25f);
    EXPECT_NEAR(a.value, 5, 1e-4f);
    EXPECT_NEAR(b.value, 0, 1e-4f);
}

TEST_F(SequenceManagerTest, EmptySequenceHoldsOnlyTheInterval) {
    auto& s = Sequence({});
    s.StopSequence();  // before any call: nothing
    s.SequenceSettings().PrependInterval = 0.5f;
    s.CallSequence();
    eng.Step(0.25f);
    EXPECT_EQ(Count("seq finished"), 0);
    eng.Step(0.25f);
    // Compares the whole log, so even without members each event comes exactly once and in this
    // order.
    EXPECT_EQ(log, (Log{"seq started", "seq step", "seq finished"}));
}

TEST_F(SequenceManagerTest, MembersBelongToTheSequenceUntilItStops) {
    auto& a = Probe("a", 2);
    auto& s = Sequence({&a});
    s.CallSequence();
    eng.Step(0.25f);
    // The member plays on the sequence's clock, and stopping it alone has no lasting effect: the
    // next step writes over the value.
    a.StopTween(TweenCompleteMode::Reset);  // cannot kill it, but writes the stored value
    EXPECT_FLOAT_EQ(a.value, 2);
    EXPECT_TRUE(a.IsTweenPlaying());
    s.SetEnabled(false);  // disabling the component leaves the sequence running
    eng.Step(0.25f);
    // Halfway from 2 to 10.
    EXPECT_NEAR(a.value, 6, 1e-4f);  // the member's start value came before the reset
    s.StopSequence();
    EXPECT_FALSE(a.MainTween().IsActive());
    eng.Step(0.25f);
    EXPECT_NEAR(a.value, 6, 1e-4f);
}

TEST_F(SequenceManagerTest, PlaysByItselfAtItsInitializeMethod) {
    auto& a = Probe("a");
    std::vector<engine::Ref<TweenManager>> refs{&a};
    auto& s = Build<SequenceManager>("seq", [&](SequenceManager& c, engine::GameObject&) {
        c.SetTweenManagers(refs);
        c.SequenceSettings().InitializeMethod = SequenceGeneralSettings::InitMethod::Start;
    });
    // Creation alone does not play it; the first frame does, however short it is.
    EXPECT_FALSE(s.MainSequence().IsActive());
    eng.Step(0.01f);
    EXPECT_TRUE(s.MainSequence().IsActive());
    EXPECT_TRUE(a.MainTween().IsInSequence());

    auto& preview = Build<TweenPreview>("preview", [&](TweenPreview& p, engine::GameObject&) {
        p.SetPreviewableTweens({&a});
        p.SetPreviewableSequences({&s});
    });
    EXPECT_EQ(preview.PreviewableTweens().size(), 1u);
    EXPECT_EQ(preview.PreviewableSequences().size(), 1u);
}
