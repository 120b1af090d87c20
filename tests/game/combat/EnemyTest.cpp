/*
 * Follows an enemy through its life: it walks a changing heading, is slowed and pushed by hits,
 * dies once and leaves the scene 10 s later. Tests either hit it directly through TryReceiveDamage
 * or move a hit box onto its hurt box, which also exercises the reporting. The root object stays
 * where it was spawned while the body, which carries the hurt box, moves and is hidden on death.
 * Order matters in a death, so callbacks write to a shared log that is compared as a whole.
 */
#include "CombatFixture.h"

namespace combat_test {
namespace {

class EnemyTest : public CombatTest {
protected:
    // Logs the enemy's feedback lists and its death report, noting whether the body was still shown.
    void Watch(EnemyManager& enemy) {
        enemy.EnemyHitFeedbacks.Add([this](Vector2 d) { log.push_back("hit " + Dir(d)); });
        enemy.EnemyDeathFeedbacks.Add([this](Vector2 d) { log.push_back("death " + Dir(d)); });
        enemy.OnEnemyDestroyed.Add([this](EnemyManager& e) {
            // The body's state is read during the callback, which shows whether the death report
            // comes before or after the hiding.
            log.push_back(std::string("destroyed, body ") + (BodyOf(e).activeSelf() ? "shown" : "hidden"));
        });
    }
    // Rounds to whole numbers, so the logged text does not depend on float noise; it suits
    // directions along an axis.
    static std::string Dir(Vector2 d) {
        return "(" + std::to_string(static_cast<int>(std::lround(d.x))) + "," +
               std::to_string(static_cast<int>(std::lround(d.y))) + ")";
    }
    // A wait of 1000 s keeps the first heading for the whole test, so velocities can be predicted.
    static void FixedHeading(EnemyManager&, EnemyMovement& m) {
        m.minDirectionChangeInterval = 1000;
        m.maxDirectionChangeInterval = 1000;
    }
    int Count(const std::string& prefix) const {
        int n = 0;
        // rfind with position 0 matches only at the start of the line, so "death" does not count a
        // line that merely contains it.
        for (const auto& l : log) n += l.rfind(prefix, 0) == 0;
        return n;
    }

    std::vector<std::string> log;
};

TEST_F(EnemyTest, AHitTakesHealthAndEitherSlowsAndPushesOrKills) {
    struct Case {
        const char* name;
        float health, damage;
        bool canDamage;
        bool taken;
        float healthAfter;
        // The exact log in order. A killing hit gives the death feedback without a hit feedback.
        std::vector<std::string> feedback;
        float slowdown;
        Vector2 velocity;
        bool dead;
    };
    // The dealer stands at x = -2 with a knockback of 5, so a survivor at the origin is pushed to
    // (5, 0). Death comes at 0 or below: 10 - 10 = 0 kills, and so does 0 - 0. A killing hit
    // neither slows nor pushes.
    const Case cases[] = {
        {"survives", 10, 4, true, true, 6, {"hit (1,0)"}, 0.9f, {5, 0}, false},
        {"exactly zero kills", 10, 10, true, true, 0, {"death (1,0)", "destroyed, body shown"}, 1, {0, 0}, true},
        {"default health dies at a hit of 0",
         0,
         0,
         true,
         true,
         0,
         {"death (1,0)", "destroyed, body shown"},
         1,
         {0, 0},
         true},
        {"dealer that cannot damage is refused", 10, 4, false, false, 10, {}, 1, {0, 0}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        EnemyManager& enemy = MakeEnemy(EnemyKind(c.health, 0), {0, 0, 0});
        Watch(enemy);
        DealerStub& dealer = MakeDealer({-2, 0, 0});
        dealer.damage = c.damage;
        dealer.knockback = 5;
        dealer.canDamage = c.canDamage;

        EXPECT_EQ(enemy.TryReceiveDamage(dealer, {1, 0}), c.taken);
        EXPECT_FLOAT_EQ(enemy.Health(), c.healthAfter);
        EXPECT_EQ(log, c.feedback);
        EXPECT_FLOAT_EQ(enemy.movement->SlowdownRate(), c.slowdown);
        EXPECT_EQ(enemy.enemyRigidbody->velocity(), c.velocity);
        EXPECT_EQ(enemy.IsDead(), c.dead);
        EXPECT_EQ(BodyOf(enemy).activeSelf(), !c.dead);
        DestroyImmediate(&enemy.gameObject());
        DestroyImmediate(&dealer.gameObject());
    }
}

TEST_F(EnemyTest, KnockbackPointsFromTheDealerToTheBodyAndLastsOneStep) {
    EnemyManager& enemy = MakeEnemy(EnemyKind(100), {0, 0, 0}, FixedHeading);
    Frames(1);
    Rigidbody2D& rb = *enemy.enemyRigidbody;
    const Vector2 walking = rb.velocity();
    ASSERT_NEAR(walking.magnitude(), 2, 1e-4f);  // speed 20 is 2 units per second

    // The body has already walked a step away from the enemy's root, so the dealer is placed 3
    // above the body itself to make the push point straight down.
    DealerStub& dealer = MakeDealer(rb.transform().position() + Vector3{0, 3, 0});
    dealer.knockback = 4;
    enemy.TryReceiveDamage(dealer, {0, -1});
    // The push replaces the walking velocity; it is not added to it.
    EXPECT_EQ(rb.velocity(), Vector2(0, -4));

    // A knockback of 0 stops the body until the movement sets the velocity again.
    dealer.knockback = 0;
    enemy.TryReceiveDamage(dealer, {0, -1});
    EXPECT_EQ(rb.velocity(), Vector2::zero());
    Frames(1);
    // The movement sets the velocity anew on the next step, at the walking speed of 2 times the
    // slowdown left by the two hits.
    EXPECT_NEAR(rb.velocity().magnitude(), 2 * enemy.movement->SlowdownRate(), 1e-4f);
}

TEST_F(EnemyTest, SlowdownFallsPerHitToItsFloorAndClimbsBackPerStep) {
    EnemyManager& enemy = MakeEnemy(EnemyKind(1000), {}, FixedHeading);
    EnemyMovement& m = *enemy.movement;
    DealerStub& dealer = MakeDealer({-1, 0, 0});
    enemy.TryReceiveDamage(dealer, {1, 0});
    EXPECT_FLOAT_EQ(m.SlowdownRate(), 0.9f);
    Frames(10);
    // Ten steps bring 0.05 back, so the rate climbs by 0.005 per step.
    EXPECT_NEAR(m.SlowdownRate(), 0.95f, 1e-5f);
    Frames(15);
    // 25 steps would give 0.9 + 0.125 = 1.025, so the rate is held at 1.
    EXPECT_FLOAT_EQ(m.SlowdownRate(), 1);

    // No step runs between these hits, so nothing is recovered and the rate stops at its floor.
    for (int i = 0; i < 20; ++i) enemy.TryReceiveDamage(dealer, {1, 0});
    EXPECT_FLOAT_EQ(m.SlowdownRate(), 0.33f);
    Frames(1);
    EXPECT_NEAR(m.SlowdownRate(), 0.335f, 1e-5f);
    // The velocity already uses 0.335, not 0.33: within a step the rate climbs before the velocity
    // is set.
    EXPECT_NEAR(enemy.enemyRigidbody->velocity().magnitude(), 2 * 0.335f, 1e-4f);
}

TEST_F(EnemyTest, TheEnemyWalksItsHeadingAndFacesItOnEveryOtherStep) {
    EnemyManager& enemy = MakeEnemy(EnemyKind(10, 30), {}, FixedHeading);
    EnemyMovement& m = *enemy.movement;
    const Vector2 heading = m.MoveDirection();
    // The facing follows the sign of x, so a heading straight up or down would leave nothing to
    // check.
    ASSERT_NE(heading.x, 0);
    Frames(1);
    // Speed 30 is 3 units per second. The heading is normalized first, so its length does not
    // change the pace.
    EXPECT_EQ(enemy.enemyRigidbody->velocity(), heading.normalized() * 3);
    EXPECT_FLOAT_EQ(BodyOf(enemy).transform().localScale().x, heading.x > 0 ? 1 : -1);

    // The facing is written on the odd steps only: a flipped scale survives the even one.
    BodyOf(enemy).transform().SetLocalScale({heading.x > 0 ? -1.0f : 1.0f, 1, 1});
    Frames(1);
    EXPECT_FLOAT_EQ(BodyOf(enemy).transform().localScale().x, heading.x > 0 ? -1 : 1);
    Frames(1);
    EXPECT_FLOAT_EQ(BodyOf(enemy).transform().localScale().x, heading.x > 0 ? 1 : -1);
}

TEST_F(EnemyTest, TheHeadingChangesAfterEachWaitOfAFewTenthsOfASecond) {
    EnemyManager& enemy = MakeEnemy(EnemyKind(10));
    std::vector<int> changes;
    Vector2 last = enemy.movement->MoveDirection();
    for (int frame = 1; frame <= 1000; ++frame) {
        Frames(1);
        const Vector2 now = enemy.movement->MoveDirection();
        if (now.x != last.x || now.y != last.y) changes.push_back(frame);
        last = now;
        // Each component is bounded on its own; the heading need not have length 1.
        EXPECT_LE(std::fabs(now.x), 1);
        EXPECT_LE(std::fabs(now.y), 1);
    }
    // The middle of the range is 15 frames, which gives about 66 changes in 1000 frames.
    ASSERT_GE(changes.size(), 40u);
    // Waits of 0.1 to 0.5 s are 5 to 25 frames, one more where the float sum lands just short.
    EXPECT_GE(changes[0], 5);
    EXPECT_LE(changes[0], 26);
    int shortest = changes[0], longest = changes[0];
    for (std::size_t i = 1; i < changes.size(); ++i) {
        EXPECT_GE(changes[i] - changes[i - 1], 5);
        EXPECT_LE(changes[i] - changes[i - 1], 26);
        shortest = std::min(shortest, changes[i] - changes[i - 1]);
        longest = std::max(longest, changes[i] - changes[i - 1]);
    }
    // Over some sixty waits both ends of the range come up: waits near 0.1 s and near 0.5 s.
    EXPECT_LE(shortest, 7);
    EXPECT_GE(longest, 23);
}

TEST_F(EnemyTest, AKillingHitTellsTheSpawnerHidesTheBodyThenIsReportedAndTheEnemyGoes10sLater) {
    auto& wandStub = MakeDealer({-1, 0, 0});
    wandStub.damage = 10;
    EnemyManager& enemy = MakeEnemy(EnemyKind(10, 0));
    Watch(enemy);
    // Starts out of reach, so that the contact begins in a known step after the move.
    Hitbox2D& hitbox = MakeHitbox("Hit", {5, 0, 0}, wandStub.gameObject());
    hitbox.OnHitboxTriggered.Add([this](Hurtbox2D& hb, IDamageDealer*, IDamageReceiver* r) {
        log.push_back(std::string("report, health ") + (r->Health() <= 0 ? "<= 0" : "> 0") + ", body " +
                      (hb.gameObject().activeSelf() ? "shown" : "hidden"));
    });
    Frames(1);
    hitbox.transform().SetPosition({0.3f, 0, 0});
    Frames(1);
    // The push direction is (1,0) although the hit box sits at x = 0.3: it is taken from the
    // dealer at x = -1, not from the hit box. The report comes last and can therefore read the
    // final health.
    EXPECT_EQ(log,
              (std::vector<std::string>{"death (1,0)", "destroyed, body shown", "report, health <= 0, body hidden"}));
    // The hurt box is hidden along with the body, so the hit starts no pause.
    EXPECT_FALSE(HurtboxOf(enemy).IsReactivating());
    EXPECT_TRUE(enemy.gameObject().activeSelf());

    // The Ref turns false once the object is destroyed; the plain reference to the enemy must not
    // be used after that.
    Ref<GameObject> root = enemy.gameObject();
    Seconds(9.9f);
    EXPECT_TRUE(root);
    Seconds(0.2f);
    EXPECT_FALSE(root);
}

// Two hit boxes (the melee head and a projectile, say) touch one enemy in one step, and a late contact
// still reaches it: the enemy dies once, and only the killing hit is reported.
TEST_F(EnemyTest, AnEnemyDiesOnceAndALateHitIsNeitherAppliedNorReported) {
    auto& wandStub = MakeDealer({-1, 0, 0});
    wandStub.damage = 10;
    EnemyManager& enemy = MakeEnemy(EnemyKind(10, 0));
    Watch(enemy);
    Hitbox2D& melee = MakeHitbox("Melee", {5, 0, 0}, wandStub.gameObject());
    Hitbox2D& bolt = MakeHitbox("Bolt", {-5, 0, 0}, wandStub.gameObject());
    std::vector<Report> reports;
    Record(melee.OnHitboxTriggered, reports);
    Record(bolt.OnHitboxTriggered, reports);
    Frames(1);

    melee.transform().SetPosition({0.3f, 0, 0});
    bolt.transform().SetPosition({-0.3f, 0, 0});
    Frames(1);
    // What a hub credits: reports whose receiver is at 0 health or below.
    auto credits = [&] {
        // The lambda reads the list at each call, so it counts whatever has been reported by then.
        return std::count_if(reports.begin(), reports.end(), [](const Report& r) { return r.receiverHealth <= 0; });
    };
    EXPECT_EQ(credits(), 1);
    EXPECT_EQ(Count("death"), 1);
    EXPECT_EQ(Count("destroyed"), 1);

    // A contact for the same enemy that still arrives after the death.
    EXPECT_FALSE(HurtboxOf(enemy).TryTriggering(bolt, &wandStub));
    EXPECT_FALSE(enemy.TryReceiveDamage(wandStub, {1, 0}));
    Frames(3);
    EXPECT_EQ(reports.size(), 1u);
    // Still 0, not -10: the second hit was never subtracted.
    EXPECT_FLOAT_EQ(enemy.Health(), 0);
    EXPECT_EQ(Count("death"), 1);
    EXPECT_EQ(Count("destroyed"), 1);
}

TEST_F(EnemyTest, TheHurtBoxIsATriggerThatMovesWithTheBody) {
    auto& wandStub = MakeDealer({});
    EnemyManager& enemy = MakeEnemy(EnemyKind(100, 30), {}, FixedHeading);
    Seconds(1);
    const Vector3 body = BodyOf(enemy).transform().position();
    // At 3 units per second the body is about 3 units from the root after 1 s, far enough for a
    // hit box to touch one place and not the other.
    ASSERT_GT((body - enemy.transform().position()).magnitude(), 2.5f);

    Hitbox2D& atSpawn = MakeHitbox("AtSpawn", enemy.transform().position(), wandStub.gameObject());
    Hitbox2D& atBody = MakeHitbox("AtBody", body, wandStub.gameObject());
    std::vector<Report> spawnReports, bodyReports;
    Record(atSpawn.OnHitboxTriggered, spawnReports);
    Record(atBody.OnHitboxTriggered, bodyReports);
    Frames(2);
    EXPECT_TRUE(spawnReports.empty());
    // One report in two frames, since the pause after a hit lasts at least five.
    EXPECT_EQ(bodyReports.size(), 1u);
    EXPECT_TRUE(HurtboxOf(enemy).GetComponent<Collider2D>()->isTrigger());
}

}  // namespace
}  // namespace combat_test
