/*
 * Checks what a wand's behaviours do: firing projectiles, adding spin damage and playing spin
 * feedback. The fixture registers a projectile prefab and builds two ShootBehaviours, one that
 * fires and one that the fired projectiles take their speed from. Some tests call a behaviour's
 * Execute methods by hand while nothing else runs it; others put it in the wand's kind and step
 * frames, so that the wand runs it while an area shows it. Spin tests turn the stick by equal
 * steps per frame, which gives a known number of turns per minute to hold against RpmMin.
 */
#include <cmath>

#include "CombatFixture.h"
#include "Wands/ShootBehaviour.h"
#include "Wands/SpinDamageBehaviour.h"
#include "Wands/SpinWandFeedbackManager.h"

namespace combat_test {
namespace {

class WandBehaviourTest : public CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        flight = std::make_shared<ShootBehaviour>();
        flight->ProjectileSpeed = 2;
        // A projectile: its manager on the root, a hit box below it, and a hit box on an inactive child,
        // which is left out.
        PrefabRegistry::Register(Prefab{"Projectile", [this](GameObject& root) {
                                            root.AddComponent<Rigidbody2D>();
                                            auto& pm = root.AddComponent<ProjectileManager>();
                                            pm.shootBehaviour = flight;
                                            // Read through `this` when a projectile is built, not
                                            // when the prefab is registered, so a test sets
                                            // timeToExpire after SetUp but before the shot.
                                            pm.timeToExpire = timeToExpire;
                                            GameObject& bolt = GameObject::Create("Bolt", &root.transform());
                                            auto& c = bolt.AddComponent<CircleCollider2D>();
                                            c.SetRadius(0.2f);
                                            c.SetIsTrigger(true);
                                            bolt.AddComponent<Hitbox2D>();
                                            GameObject& spare = GameObject::Create("Spare", &root.transform());
                                            spare.AddComponent<Hitbox2D>();
                                            spare.SetActive(false);
                                        }});
        shoot = std::make_shared<ShootBehaviour>();
        shoot->ProjectilePrefab = PrefabRef("Projectile");
    }

    static std::vector<ProjectileManager*> Projectiles() { return FindObjectsOfType<ProjectileManager>(); }
    static float Z(const Component& c) { return c.transform().eulerAngles().z; }
    // The remainder lies between -180 and 180, so headings on both sides of 0 compare as close:
    // 350 against -10 gives 0, and 350 against 15 gives 25.
    static float AngleGap(float a, float b) { return std::fabs(std::remainder(a - b, 360.0f)); }

    // Turns the stick by `degreesPerFrame` for `frames` frames; the orbiter follows at once, so the spin
    // is degreesPerFrame / 0.02 s / 6 turns per minute.
    void Spin(WandRig& rig, float degreesPerFrame, int frames) {
        for (int i = 0; i < frames; ++i) {
            stickAngle += degreesPerFrame;
            Stick(*rig.input, stickAngle);
            Frames(1);
        }
    }

    std::shared_ptr<ShootBehaviour> flight;  // the projectiles' own behaviour, for their speed
    std::shared_ptr<ShootBehaviour> shoot;   // the wand's
    float timeToExpire = 5;
    // Carried over from one Spin call to the next, so a second spin goes on from the last angle
    // instead of jumping back, which would show up as a burst of speed.
    float stickAngle = 0;
};

TEST_F(WandBehaviourTest, AShotAimsAFanToOneSideOfTheHeadingOrASingleProjectile) {
    struct Case {
        int burst;
        float spread;
        std::vector<float> aims;
    };
    // The first projectile flies along the heading and each further one adds the spread: 350, then
    // 375 which is 15, then 400 which is 40. A negative spread fans the other way, and a burst of
    // 1, 0 or less gives one projectile.
    const Case cases[] = {
        {3, 25, {350, 15, 40}}, {2, -10, {350, 340}}, {1, 25, {350}}, {0, 25, {350}}, {-2, 25, {350}},
    };
    auto rig = MakeWand(WandKind(3, WandType::Ranged), false);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "burst " << c.burst);
        shoot->ProjectileBurstCount = c.burst;
        shoot->ProjectileBurstSpread = c.spread;
        shoot->ExecuteInitializationBehaviour(*rig->wand);
        rig->wand->transform().SetEulerAngles({0, 0, 350});
        shoot->ExecuteUpdateBehaviour(*rig->wand);
        auto made = Projectiles();
        // Stops the test on a wrong count, because the loop below indexes `aims` by projectile.
        ASSERT_EQ(made.size(), c.aims.size());
        for (std::size_t i = 0; i < made.size(); ++i) {
            EXPECT_LT(AngleGap(Z(*made[i]), c.aims[i]), 1e-3f) << "projectile " << i << " at " << Z(*made[i]);
            EXPECT_EQ(made[i]->transform().position(), rig->head->transform().position());
        }
        // The search finds every projectile in the scene, so this case's must be gone before the
        // next one counts its own.
        for (auto* p : made) DestroyImmediate(&p->gameObject());
    }
}

TEST_F(WandBehaviourTest, ANewProjectilesHitBoxesDeliverTheWandsHits) {
    auto rig = MakeWand(WandKind(3, WandType::Ranged), false);
    shoot->ExecuteUpdateBehaviour(*rig->wand);
    ProjectileManager& p = *Projectiles().at(0);
    // Children come in the order the prefab creates them: 0 is the active bolt, 1 the inactive
    // spare.
    Hitbox2D& bolt = *p.gameObject().transform().GetChild(0)->gameObject().GetComponent<Hitbox2D>();
    Hitbox2D& spare = *p.gameObject().transform().GetChild(1)->gameObject().GetComponent<Hitbox2D>();
    EXPECT_EQ(bolt.OnHitboxTriggered.Count(), 1u);
    EXPECT_EQ(spare.OnHitboxTriggered.Count(), 0u);
    // The handler is there as soon as the shot is made, while the dealer is looked at one frame
    // later.
    Frames(1);
    EXPECT_EQ(bolt.ConnectedDamageDealer(), rig->wand);
}

TEST_F(WandBehaviourTest, ShotsComeOnceEveryIntervalAndOnlyWhileTheWandIsShown) {
    struct Case {
        float interval;
        int minShots, maxShots;  // in one second shown
    };
    // At 0.02 s a frame, 50 frames make the second. Intervals of 0 and below fire in each frame,
    // hence exactly 50; 0.25 s is 12.5 frames, so rounding to whole frames leaves 4 or 5.
    const Case cases[] = {{0.25f, 4, 5}, {0, 50, 50}, {-1, 50, 50}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "interval " << c.interval);
        shoot->ProjectileInterval = c.interval;
        // Far longer than the two seconds or so a case lasts, so that no projectile expires and
        // the number present equals the number fired.
        timeToExpire = 100;
        // Here the behaviour belongs to the wand's kind, so the wand itself runs it, and only in
        // frames where it is shown.
        auto rig = MakeWand(WandKind(3, WandType::Ranged, {shoot}), false);
        GameObject& area = MakeArea("Area", {}, {4, 4});
        Frames(1);
        ASSERT_FALSE(rig->wand->IsWandHidden());
        // The first shot comes at the first frame shown.
        EXPECT_EQ(Projectiles().size(), 1u);
        Frames(49);
        const auto shots = static_cast<int>(Projectiles().size());
        EXPECT_GE(shots, c.minShots);
        EXPECT_LE(shots, c.maxShots);

        // Removing the area hides the wand just as walking out does. `shots` was read before this,
        // so the frame that hides the wand must not fire either; at interval 0 a single extra shot
        // would show.
        DestroyImmediate(&area);
        Frames(1);
        ASSERT_TRUE(rig->wand->IsWandHidden());
        Seconds(1);
        EXPECT_EQ(static_cast<int>(Projectiles().size()), shots);

        for (auto* p : Projectiles()) DestroyImmediate(&p->gameObject());
        DestroyImmediate(rig->player);
        DestroyImmediate(&rig->wand->gameObject());
    }
}

TEST_F(WandBehaviourTest, AProjectileFliesAlongItsAimAtItsOwnSpeedAndExpires) {
    timeToExpire = 0.5f;
    shoot->ProjectileSpeed = 50;  // the firing behaviour's speed is not the one it flies at
    auto rig = MakeWand(WandKind(3, WandType::Ranged), false);
    rig->wand->transform().SetEulerAngles({0, 0, 90});
    shoot->ExecuteUpdateBehaviour(*rig->wand);
    ProjectileManager& p = *Projectiles().at(0);
    // The reference turns false once the object is destroyed; `p` would dangle then, so it is not
    // used after the flight is measured.
    Ref<GameObject> obj = p.gameObject();
    const Vector3 start = p.transform().position();
    Frames(10);
    // Up rotated by 90 degrees is -x; 2 units per second for 0.2 s.
    const Vector3 moved = p.transform().position() - start;
    EXPECT_NEAR(moved.x, -0.4f, 1e-3f);
    EXPECT_NEAR(moved.y, 0, 1e-3f);

    // 24 frames so far are 0.48 s of a 0.5 s life. Three more make 0.54 s, which leaves room for
    // the rounding of many 0.02 s steps.
    Frames(14);
    EXPECT_TRUE(obj);
    Frames(3);
    EXPECT_FALSE(obj) << "removed at the first frame after its life";
}

// Frames of a quarter second bring the timer to 0 exactly, and a timer at 0 has expired: the projectile
// goes in the next frame.
TEST_F(WandBehaviourTest, AProjectileWhoseTimerReachesZeroExactlyExpiresInTheNextFrame) {
    timeToExpire = 0.5f;
    auto rig = MakeWand(WandKind(3, WandType::Ranged), false);
    shoot->ExecuteUpdateBehaviour(*rig->wand);
    ProjectileManager& p = *Projectiles().at(0);
    Ref<GameObject> obj = p.gameObject();
    const Vector3 start = p.transform().position();
    // 0.5 and 0.25 have exact binary values, so the timer runs 0.5, 0.25, 0 without rounding. The
    // projectile still exists at 0 and can be measured.
    eng->StepFrames(2, 0.25f);
    EXPECT_NEAR(Vector3::Distance(p.transform().position(), start), 2 * 0.5f, 1e-4f) << "two frames of flight";
    eng->StepFrames(1, 0.25f);
    EXPECT_FALSE(obj);
}

TEST_F(WandBehaviourTest, AProjectilePassesThroughAndHitsAgainAfterEachPauseForTheRangedWand) {
    flight->ProjectileSpeed = 0;  // stays inside the enemy
    auto db = WandKind(3, WandType::Ranged);
    // The stick stays centred in this test, and without this flag a still wand deals no damage.
    db->HurtWhenStatic = true;
    auto rig = MakeWand(db, false);
    std::vector<Report> reports;
    Record(rig->wand->OnWandHit, reports);
    EnemyManager& enemy = MakeEnemy(EnemyKind(100, 0), rig->head->transform().position() + Vector3{0, -0.1f, 0});
    shoot->ExecuteUpdateBehaviour(*rig->wand);
    Ref<GameObject> projectile = Projectiles().at(0)->gameObject();
    Seconds(0.3f);
    ASSERT_GE(reports.size(), 2u);
    EXPECT_TRUE(projectile);
    EXPECT_EQ(reports[0].dealer, rig->wand);
    EXPECT_EQ(reports[0].receiver, &enemy);
    // Each hit takes the wand's 3: 100, 97, then 94 at the second report.
    EXPECT_FLOAT_EQ(reports[1].receiverHealth, 94);
}

TEST_F(WandBehaviourTest, SpinDamageIsAddedOnceAboveTheThresholdAndRemovedAtOrBelowIt) {
    auto spin = std::make_shared<SpinDamageBehaviour>();
    auto rig = MakeWand(WandKind(4, WandType::Melee, {spin}));
    Spin(*rig, 12, 3);  // 100 turns per minute; the wand is hidden, so only these calls run the behaviour
    // The thresholds below are built from the measured value, not from 100, so that the "exactly
    // at" step compares equal numbers despite rounding in the spin.
    const float rpm = rig->wand->WandOrbitRPM();
    ASSERT_NEAR(rpm, 100, 0.1f);

    struct Step {
        const char* what;
        float rpmMin;
        float extra;
    };
    // The steps share one behaviour and run in order, since each depends on whether the bonus is
    // already on. With a base of 4 the damage goes 6, 6, 4, 4, 6, 4.
    const Step steps[] = {
        {"above adds", rpm - 1, 2},
        {"still above adds nothing more", rpm - 1, 2},
        {"exactly at the threshold is not above", rpm, 0},
        {"below stays off", rpm + 1, 0},
        {"above again", rpm - 1, 2},
        {"below removes", rpm + 50, 0},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        spin->RpmMin = s.rpmMin;
        spin->ExecuteUpdateBehaviour(*rig->wand);
        EXPECT_FLOAT_EQ(rig->wand->ExtraDamage(), s.extra);
        EXPECT_FLOAT_EQ(rig->wand->Damage(), 4 + s.extra);
    }
}

TEST_F(WandBehaviourTest, ASpinningShownWandKeepsOneBonusAndACentredStickKeepsIt) {
    auto spin = std::make_shared<SpinDamageBehaviour>();  // above 80 turns per minute: +2
    auto rig = MakeWand(WandKind(4, WandType::Melee, {spin}));
    MakeArea("Area", {}, {6, 6});
    Frames(1);
    ASSERT_FALSE(rig->wand->IsWandHidden());
    // 100 turns per minute for 20 frames: the behaviour runs in each of them, yet the bonus is 2
    // and not a multiple of it.
    Spin(*rig, 12, 20);
    EXPECT_FLOAT_EQ(rig->wand->ExtraDamage(), 2);
    rig->input->SetInput({0, 0});
    // Centring the stick leaves the last measured spin in place, so the wand still counts as above
    // 80.
    Frames(10);
    EXPECT_FLOAT_EQ(rig->wand->ExtraDamage(), 2);
    Spin(*rig, 6, 3);  // 50 turns per minute
    EXPECT_FLOAT_EQ(rig->wand->ExtraDamage(), 0);
}

TEST_F(WandBehaviourTest, SpinFeedbackRunsOncePerCrossingAlsoWhileTheWandIsHidden) {
    auto spin = std::make_shared<SpinDamageBehaviour>();
    auto rig = MakeWand(WandKind(4, WandType::Melee, {spin}));
    std::vector<std::string> log;
    SpinWandFeedbackManager& feedback = Batch([&]() -> SpinWandFeedbackManager& {
        auto& f = Object("SpinFeedback", {}).AddComponent<SpinWandFeedbackManager>();
        f.connectedBehaviour = spin;
        f.wand = rig->wand;
        f.OnRPMPassedFeedbacks.Add([&] { log.push_back("passed"); });
        f.OnRPMReturnFeedbacks.Add([&] { log.push_back("return"); });
        return f;
    });
    ASSERT_TRUE(rig->wand->IsWandHidden());
    // Ten frames of fast spin log one "passed", as only the change of side counts. The feedback
    // compares the spin itself and does not need the behaviour to run.
    Spin(*rig, 12, 10);
    EXPECT_EQ(log, (std::vector<std::string>{"passed"}));
    EXPECT_TRUE(feedback.HasPassedRpm());
    EXPECT_FLOAT_EQ(rig->wand->ExtraDamage(), 0) << "the hidden wand's behaviour did not run";

    // A centred stick keeps the last spin: nothing crosses until the threshold meets it exactly.
    rig->input->SetInput({0, 0});
    Frames(5);
    EXPECT_EQ(log.size(), 1u);
    // Equal is not above, so this counts as falling back even though the spin has not changed.
    spin->RpmMin = rig->wand->WandOrbitRPM();
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"passed", "return"}));
    Frames(3);
    spin->RpmMin = 80;
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"passed", "return", "passed"}));
}

}  // namespace
}  // namespace combat_test
