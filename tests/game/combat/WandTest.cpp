/*
 * Checks the wand itself: showing and hiding on area contact, the values it offers as a damage
 * dealer, the reporting of melee hits, and connecting and removing its handlers. Each test builds
 * a rig through the fixture, moves its player or stick, steps frames and then reads the wand, the
 * recorded tweens or the hit reports. A probe behaviour in the wand's kind records when the wand
 * calls it, which shows whether behaviours run.
 */
#include "CombatFixture.h"
#include "LogCheck.h"

namespace combat_test {
namespace {

// Logs the wand's calls into a behaviour.
struct ProbeBehaviour : WandBehaviour {
    std::vector<std::string> calls;
    void ExecuteInitializationBehaviour(WandManager&) override { calls.push_back("init"); }
    void ExecuteUpdateBehaviour(WandManager&) override { calls.push_back("update"); }
    // Counts updates apart from the "init" entry, so tests can compare the number before and after
    // a few frames.
    int Updates() const { return static_cast<int>(std::count(calls.begin(), calls.end(), "update")); }
};

class WandTest : public CombatTest {
protected:
    void MovePlayer(WandRig& rig, Vector3 p) {
        rig.player->transform().SetPosition(p);
        // Contacts are worked out while a frame runs, so the move has no effect on the wand before
        // this.
        Frames(1);
    }
};

TEST_F(WandTest, CreationPlaysTheStartTweenAndHidesTheWandItsEffectsAndItsBehaviours) {
    auto probe = std::make_shared<ProbeBehaviour>();
    auto rig = MakeWand(WandKind(4, WandType::Melee, {probe}));
    Frames(3);
    EXPECT_EQ(rig->tweens, (std::vector<std::string>{"start"}));
    EXPECT_TRUE(rig->wand->IsWandHidden());
    EXPECT_FALSE(rig->effect->activeSelf());
    // Initialization reaches the behaviour although the wand is hidden, but three hidden frames
    // bring no update.
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"init"}));
    EXPECT_EQ(rig->hitbox->OnHitboxTriggered.Count(), 1u);
}

TEST_F(WandTest, EveryAreaEntryShowsTheWandAndEveryExitHidesItWithoutCounting) {
    auto probe = std::make_shared<ProbeBehaviour>();
    auto rig = MakeWand(WandKind(4, WandType::Melee, {probe}));
    MakeArea("AreaA", {10, 0, 0}, {4, 4});
    MakeArea("AreaB", {12, 0, 0}, {4, 4});
    Frames(1);

    struct Step {
        const char* where;
        Vector3 player;
        bool hidden;
        const char* lastTween;
    };
    // Area A covers x from 8 to 12 and B from 10 to 14. The steps build on each other: at 13.2 the
    // player has left A but stands in B, and the wand hides all the same, because any exit hides
    // it.
    const Step steps[] = {
        {"inside A", {8.8f, 0, 0}, false, "enter"},
        {"inside A and B", {11, 0, 0}, false, "enter"},
        {"left A, still inside B", {13.2f, 0, 0}, true, "exit"},
        {"left B", {20, 0, 0}, true, "exit"},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.where);
        MovePlayer(*rig, s.player);
        Frames(1);
        EXPECT_EQ(rig->wand->IsWandHidden(), s.hidden);
        EXPECT_EQ(rig->effect->activeSelf(), !s.hidden);
        EXPECT_EQ(rig->tweens.back(), s.lastTween);
        // The behaviours run every frame while shown, never while hidden.
        const int before = probe->Updates();
        Frames(3);
        EXPECT_EQ(probe->Updates() - before, s.hidden ? 0 : 3);
    }
    // Entering B while already shown plays "enter" again, and leaving B while already hidden plays
    // "exit" again.
    EXPECT_EQ(rig->tweens, (std::vector<std::string>{"start", "enter", "enter", "exit", "exit"}));
}

TEST_F(WandTest, ACollidersWithoutEnemyAreaChangesNothing) {
    auto rig = MakeWand(WandKind(4));
    MakeArea("Plain", {10, 0, 0}, {4, 4}, false);
    Frames(1);
    MovePlayer(*rig, {10, 0, 0});
    MovePlayer(*rig, {20, 0, 0});
    Frames(2);
    EXPECT_TRUE(rig->wand->IsWandHidden());
    EXPECT_EQ(rig->tweens, (std::vector<std::string>{"start"}));
}

TEST_F(WandTest, DealerValuesComeFromTheAssetTheHeadAndTheOrbiter) {
    struct Case {
        bool hurtWhenStatic;
        bool stick;
        bool canDamage;
    };
    // Either the flag or a pushed stick is enough to allow damage; only a still wand without the
    // flag is refused.
    const Case cases[] = {{false, false, false}, {false, true, true}, {true, false, true}, {true, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "hurtWhenStatic=" << c.hurtWhenStatic << " stick=" << c.stick);
        auto db = WandKind(4);
        db->HurtWhenStatic = c.hurtWhenStatic;
        db->KnockbackValue = 7;
        auto rig = MakeWand(db, true, {30, 30, 0});
        if (c.stick) Stick(*rig->input, 90);
        Frames(1);
        EXPECT_EQ(rig->wand->CanDamage(), c.canDamage);
        EXPECT_FLOAT_EQ(rig->wand->KnockbackValue(), 7);
        EXPECT_EQ(rig->wand->Position(), rig->head->transform().position());
        EXPECT_EQ(rig->wand->WandType(), WandType::Melee);
        rig->wand->SetExtraDamage(2.5f);
        // The base 4 of the kind plus the extra 2.5.
        EXPECT_FLOAT_EQ(rig->wand->Damage(), 6.5f);
        Destroy(rig->player);
        Destroy(rig->wand->gameObject());
        // Lets both removals take effect, so the next case starts without this player and wand.
        Frames(1);
    }
}

TEST_F(WandTest, EveryMeleeHitIsReportedAlsoWhenTheStillWandDealsNoDamage) {
    auto rig = MakeWand(WandKind(4));
    int feedbacks = 0;
    rig->wand->WandHitFeedbacks.Add([&] { ++feedbacks; });
    std::vector<Report> reports;
    Record(rig->wand->OnWandHit, reports);
    // The head stands at (-0.6, 0) while the stick is centred.
    EnemyManager& enemy = MakeEnemy(EnemyKind(100, 0), {-0.6f, 0, 0});
    Frames(2);
    // A still wand without HurtWhenStatic cannot damage, yet the contact is reported and plays its
    // feedback; only the health stays at 100.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(feedbacks, 1);
    EXPECT_EQ(reports[0].hurtbox, &HurtboxOf(enemy));
    EXPECT_EQ(reports[0].dealer, rig->wand);
    EXPECT_EQ(reports[0].receiver, &enemy);
    EXPECT_FLOAT_EQ(enemy.Health(), 100);

    // Pointing the stick left keeps the head there and lets it damage; the bonus is read at the hit.
    Stick(*rig->input, 180);
    rig->wand->SetExtraDamage(2);
    Seconds(0.2f);
    ASSERT_GE(reports.size(), 2u);
    EXPECT_EQ(feedbacks, static_cast<int>(reports.size()));
    // The first report took nothing, so the second is the first to hurt: 4 plus the bonus of 2
    // leaves 94 of 100.
    EXPECT_FLOAT_EQ(reports[1].receiverHealth, 94);
}

TEST_F(WandTest, AWandMissingAPartFailsClearlyWhenCreated) {
    // Announces the one error this test causes on purpose; the capture then checks the full text,
    // which names the component, the object and the missing part.
    testing_support::ExpectLogError("WandHeadPivot is not set", 1);
    testing_support::LogCapture logs;
    Batch([&] {
        GameObject& go = Object("BareWand", {});
        go.AddComponent<WandManager>().SetThisWandDatabase(WandKind(1));
        return 0;
    });
    EXPECT_TRUE(logs.Contains("WandManager on 'BareWand': WandHeadPivot is not set"));
}

TEST_F(WandTest, DestroyingTheWandRemovesItsHandlers) {
    auto rig = MakeWand(WandKind(4));
    Frames(1);
    // Shows that a handler was connected, so the zeros below mean removal and not that nothing was
    // ever added.
    EXPECT_EQ(rig->detector->OnInteractionEnter.Count(), 1u);
    // Destroys the component only; the hit box and detector stay alive and their handler counts
    // can still be read.
    DestroyImmediate(rig->wand);
    EXPECT_EQ(rig->hitbox->OnHitboxTriggered.Count(), 0u);
    EXPECT_EQ(rig->detector->OnInteractionEnter.Count(), 0u);
    EXPECT_EQ(rig->detector->OnInteractionExit.Count(), 0u);
}

}  // namespace
}  // namespace combat_test
