/*
 * Checks the path of a single contact: the hit box finds the hurt box, which raises its own event,
 * passes the damage to its receiver and starts a pause, and then the hit box reports the hit. The
 * shared log records these steps in order. Most tests move a hit box into reach and step the
 * physics, while others call TryTriggering directly to test its answer alone.
 */
#include "CombatFixture.h"
#include "LogCheck.h"

namespace combat_test {
namespace {

// The pointers stay null until SetUpHit runs. It is not part of SetUp because the direction test
// builds its own objects.
class HitboxHurtboxTest : public CombatTest {
protected:
    // A receiver, its hurt box at the origin, a dealer at (-1, 0) and one hit box placed away from it.
    void SetUpHit() {
        receiver = &GameObject::Create("Receiver").AddComponent<ReceiverStub>();
        receiver->log = &log;
        hurtbox = &MakeHurtbox("Hurt", {0, 0, 0}, receiver->gameObject());
        hurtbox->OnHurtboxTriggered.Add([this](Hitbox2D&, IDamageDealer*) { log.push_back("hurtbox"); });
        dealer = &MakeDealer({-1, 0, 0});
        hitbox = &MakeHitbox("Hit", {10, 0, 0}, dealer->gameObject());
        hitbox->OnHitboxTriggered.Add([this](Hurtbox2D& hb, IDamageDealer*, IDamageReceiver*) {
            log.push_back(std::string("report, pausing=") + (hb.IsReactivating() ? "yes" : "no"));
        });
        // One step with everything apart, so a later move starts a new contact.
        Frames(1);
    }
    void MoveTo(Component& c, Vector3 p) { c.transform().SetPosition(p); }
    int Reports() const {
        int n = 0;
        for (const auto& l : log) n += l.rfind("report", 0) == 0;
        return n;
    }

    std::vector<std::string> log;
    ReceiverStub* receiver = nullptr;
    Hurtbox2D* hurtbox = nullptr;
    DealerStub* dealer = nullptr;
    Hitbox2D* hitbox = nullptr;
};

TEST_F(HitboxHurtboxTest, OneHitRunsInOrderThenPausesForTheTimer) {
    SetUpHit();
    EXPECT_EQ(hitbox->ConnectedDamageDealer(), dealer);
    EXPECT_EQ(hurtbox->ConnectedDamageReceiver(), receiver);

    MoveTo(*hitbox, {0.2f, 0, 0});
    Frames(1);
    // The pause is already on when the report goes out, so a listener sees the hurt box as closed.
    EXPECT_EQ(log, (std::vector<std::string>{"hurtbox", "receive", "report, pausing=yes"}));
    EXPECT_FLOAT_EQ(receiver->health, 9);
    const Collider2D& collider = *hurtbox->GetComponent<Collider2D>();
    // During the pause the collider itself is off. Switching it on again makes a hit box that
    // never left count as a new contact.
    EXPECT_FALSE(collider.enabled());

    // Paused for 0.1 s of game time (the routine resumes on the first frame at or after it); the held hit
    // box hits anew in the next step.
    int frames = 0;
    while (hurtbox->IsReactivating() && frames < 20) {
        Frames(1);
        ++frames;
    }
    // 0.1 s is 5 frames of 0.02 s, or 6 where the float sum falls just short.
    EXPECT_GE(frames, 5);
    EXPECT_LE(frames, 6);
    EXPECT_TRUE(collider.enabled());
    // Reopening does not hit by itself; the new contact is found in the following step.
    EXPECT_EQ(Reports(), 1);
    Frames(1);
    EXPECT_EQ(Reports(), 2);
}

TEST_F(HitboxHurtboxTest, AHeldHitBoxHitsAgainAfterEveryPauseAndOneThatLeftDoesNot) {
    SetUpHit();
    MoveTo(*hitbox, {0.2f, 0, 0});
    Seconds(1.0f);
    // One hit per pause (0.1 s) plus the step until the new contact is reported.
    const int held = Reports();
    // A cycle is 5 or 6 paused frames plus one step, so 50 frames hold 8 or 9 hits. The bounds
    // leave one to spare on each side.
    EXPECT_GE(held, 7);
    EXPECT_LE(held, 10);

    MoveTo(*hitbox, {10, 0, 0});
    Seconds(1.0f);
    EXPECT_EQ(Reports(), held);
}

TEST_F(HitboxHurtboxTest, ARefusedHitIsStillReportedAndStillPauses) {
    SetUpHit();
    receiver->accept = false;
    MoveTo(*hitbox, {0.2f, 0, 0});
    Frames(1);
    // The report follows from the contact, not from the receiver's answer, so listeners must not
    // take a report as proof of damage.
    EXPECT_EQ(Reports(), 1);
    EXPECT_FLOAT_EQ(receiver->health, 10);
    EXPECT_TRUE(hurtbox->IsReactivating());
}

TEST_F(HitboxHurtboxTest, AColliderThatIsNotATriggerIsIgnoredEvenWithAHurtBox) {
    SetUpHit();
    hurtbox->GetComponent<Collider2D>()->SetIsTrigger(false);
    MoveTo(*hitbox, {0.2f, 0, 0});
    Frames(3);
    EXPECT_TRUE(log.empty());
}

TEST_F(HitboxHurtboxTest, TwoHitBoxesInOneStepCountOnce) {
    SetUpHit();
    // The second hit box belongs to the same dealer but reports to its own list, so the two lists
    // are added up below.
    Hitbox2D& second = MakeHitbox("Hit2", {10, 5, 0}, dealer->gameObject());
    std::vector<Report> secondReports;
    Record(second.OnHitboxTriggered, secondReports);
    Frames(1);

    MoveTo(*hitbox, {0.2f, 0, 0});
    MoveTo(second, {-0.2f, 0, 0});
    Frames(1);
    // The first contact starts the pause at once, which turns the second one away within the same
    // step.
    EXPECT_EQ(receiver->directions.size(), 1u);
    EXPECT_EQ(Reports() + static_cast<int>(secondReports.size()), 1);
    EXPECT_TRUE(hurtbox->IsReactivating());
}

TEST_F(HitboxHurtboxTest, HitDirectionPointsFromTheDealerToTheHurtBoxIn3D) {
    struct Case {
        const char* name;
        Vector3 hurtbox, dealer;
        Vector2 expected;
    };
    // The difference is normalized in 3D and z is dropped afterwards: (3, 0, -4) has length 5, so
    // x is 3 / 5 = 0.6. Points only 0.000001 apart give a zero direction, not a division by almost
    // nothing.
    const Case cases[] = {
        {"from the left", {0, 0, 0}, {-4, 0, 0}, {1, 0}},
        {"diagonal", {1, 1, 0}, {0, 0, 0}, {0.70710677f, 0.70710677f}},
        {"same place", {2, 2, 0}, {2, 2.000001f, 0}, {0, 0}},
        {"differing z shortens it", {3, 0, 0}, {0, 0, 4}, {0.6f, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& r = GameObject::Create("R").AddComponent<ReceiverStub>();
        Hurtbox2D& hb = MakeHurtbox("H", c.hurtbox, r.gameObject());
        DealerStub& d = MakeDealer(c.dealer);
        // Placed far off, because the call below passes the contact by hand and the hit box's own
        // position must not matter.
        Hitbox2D& source = MakeHitbox("S", {50, 50, 0}, d.gameObject());
        ASSERT_TRUE(hb.TryTriggering(source, &d));
        ASSERT_EQ(r.directions.size(), 1u);
        EXPECT_NEAR(r.directions[0].x, c.expected.x, 1e-5f);
        EXPECT_NEAR(r.directions[0].y, c.expected.y, 1e-5f);
        EXPECT_FALSE(hb.TryTriggering(source, &d)) << "pausing";
        EXPECT_EQ(r.directions.size(), 1u);
    }
}

TEST_F(HitboxHurtboxTest, AHitThatHidesTheHurtBoxStartsNoPauseAndLaterContactsAreRefused) {
    SetUpHit();
    // Runs while the hit is being handled, as when a killing hit hides the body that carries the
    // hurt box.
    receiver->onHit = [this] { hurtbox->gameObject().SetActive(false); };
    MoveTo(*hitbox, {0.2f, 0, 0});
    Frames(1);
    EXPECT_EQ(Reports(), 1);
    EXPECT_FALSE(hurtbox->IsReactivating());
    // A pause would have switched the collider off, and it is still on.
    EXPECT_TRUE(hurtbox->GetComponent<Collider2D>()->enabled());

    // A contact that still arrives for the hidden hurt box is neither applied nor reported.
    log.clear();
    EXPECT_FALSE(hurtbox->TryTriggering(*hitbox, dealer));
    EXPECT_TRUE(log.empty());
}

TEST_F(HitboxHurtboxTest, AHitBoxWithoutADealerFailsClearlyAndLeavesTheHurtBoxReady) {
    testing_support::ExpectLogError("Hitbox2D on 'Orphan' has no damage dealer", 1);
    testing_support::LogCapture logs;
    SetUpHit();
    // Its own object and no dealer given: the lookup fails only when a contact needs one.
    Hitbox2D& orphan = Batch([&]() -> Hitbox2D& {
        GameObject& go = Object("Orphan", {10, 10, 0});
        Body(go);
        return go.AddComponent<Hitbox2D>();
    });
    Frames(1);
    MoveTo(orphan, {0.2f, 0, 0});
    Frames(1);
    EXPECT_TRUE(logs.Contains("Hitbox2D on 'Orphan' has no damage dealer"));
    EXPECT_FALSE(hurtbox->IsReactivating());
    // An empty log shows that the failure comes before the hurt box's event, so no damage is
    // passed on and no pause begins.
    EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace combat_test
