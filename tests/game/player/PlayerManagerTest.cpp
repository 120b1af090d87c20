#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "FighterFixture.h"
#include "Wands/WandCameraChanger.h"

using namespace player_test;

namespace {

// A receiver that is not an enemy.
struct Dummy : Behaviour, IDamageReceiver {
    float health = 0;
    float Health() const override { return health; }
    bool TryReceiveDamage(IDamageDealer&, Vector2) override { return true; }
};

// A dealer that always deals its damage.
struct Blow : Behaviour, IDamageDealer {
    float damage = 1;
    Vector3 Position() const override { return {30, 29, 0}; }
    float Damage() const override { return damage; }
    float KnockbackValue() const override { return 0; }
    bool CanDamage() const override { return true; }
};

class PlayerManagerTest : public FighterTest {
protected:
    // Logs the hub's lists and the inventory's credit feedback in the order they run.
    void Listen(Fighter& f) {
        f.player.inventory->InventoryCollectFeedbacks.Add([this] { log.push_back("credit"); });
        f.hub->PlayerKillFeedbacks.Add([this](Hurtbox2D& h) { log.push_back("kill " + h.gameObject().name()); });
        f.hub->PlayerDealDamageFeedbacks.Add([this](Hurtbox2D& h) { log.push_back("deal " + h.gameObject().name()); });
    }
    std::vector<std::string> log;
};

TEST_F(PlayerManagerTest, EachReportedHitCreditsSlowsAndRaisesItsFeedbackInOrder) {
    enum class Receiver { Enemy, Dummy };
    const struct {
        const char* name;
        WandType wand;
        Receiver receiver;
        float health;  // after the hit
        Counts start;
        Counts expected;
        float slowdown;
        std::vector<std::string> log;
    } cases[] = {
        {"melee kill", WandType::Melee, Receiver::Enemy, 0, {}, {0, 2, 0, 0}, 1,
         {"credit", "kill EnemyBody", "deal EnemyBody"}},
        {"ranged kill below zero", WandType::Ranged, Receiver::Enemy, -3, {}, {0, 2, 0, 0}, 1,
         {"credit", "kill EnemyBody", "deal EnemyBody"}},
        {"melee hit, enemy alive", WandType::Melee, Receiver::Enemy, 0.5f, {}, {}, 0.9f, {"deal EnemyBody"}},
        {"ranged hit, enemy alive", WandType::Ranged, Receiver::Enemy, 0.5f, {}, {}, 1, {"deal EnemyBody"}},
        {"kill with a full inventory", WandType::Melee, Receiver::Enemy, 0, {24, 0, 0, 0}, {24, 0, 0, 0}, 1,
         {"kill EnemyBody", "deal EnemyBody"}},
        {"a receiver that is no enemy", WandType::Melee, Receiver::Dummy, 0, {}, {}, 1,
         {"kill DummyBody", "deal DummyBody"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        SetCounts(c.start);
        Fighter f = MakeFighter({0, 0}, WandKind(c.wand, 1));
        Listen(f);
        Hurtbox2D* hurtbox = nullptr;
        IDamageReceiver* receiver = nullptr;
        GameObject* made = nullptr;
        if (c.receiver == Receiver::Enemy) {
            // The hit itself lands first, as the hurt box applies it before the wand reports it.
            EnemyManager& enemy = MakeEnemy(EnemyKind(c.health + 1, 2, EssenceType::Orange), {30, 30});
            Blow& blow = *Build("Blow", [](GameObject& go) { go.AddComponent<Blow>(); }).GetComponent<Blow>();
            EXPECT_TRUE(enemy.TryReceiveDamage(blow, {0, 1}));
            Destroy(blow.gameObject());
            hurtbox = &HurtboxOf(enemy);
            receiver = &enemy;
            made = &enemy.gameObject();
        } else {
            Build("DummyBody", [&](GameObject& go) {
                go.transform().SetPosition({30, 30, 0});
                go.AddComponent<CircleCollider2D>().SetIsTrigger(true);
                hurtbox = &go.AddComponent<Hurtbox2D>();
                receiver = &go.AddComponent<Dummy>();
                made = &go;
            });
        }

        f.wand->OnWandHit.Raise(*hurtbox, f.wand, receiver);

        EXPECT_EQ(log, c.log);
        EXPECT_EQ(Record(), c.expected);
        EXPECT_NEAR(f.player.movement->SlowdownRate(), c.slowdown, 1e-6f);
        Destroy(f.player.root);
        Destroy(f.wand->gameObject());
        Destroy(made);
        Frames(1);
    }
}

// A melee wand whose stick is centred cannot damage, yet its hit is reported: the enemy stays alive, so
// the player slows and the deal-damage list runs.
TEST_F(PlayerManagerTest, AHitThatDealtNoDamageStillSlowsThePlayerAndRaisesTheFeedback) {
    Fighter f = MakeFighter({0, 0}, WandKind(WandType::Melee, 4));
    Listen(f);
    float slowdownAtHit = -1;
    f.hub->PlayerDealDamageFeedbacks.Add([&](Hurtbox2D&) { slowdownAtHit = f.player.movement->SlowdownRate(); });
    // With the stick centred the head stays 0.6 units to the player's left.
    EnemyManager& enemy = MakeEnemy(EnemyKind(10, 1, EssenceType::Purple), {-0.6f, 0});
    Frames(3);
    EXPECT_FALSE(f.wand->CanDamage());
    EXPECT_FLOAT_EQ(enemy.Health(), 10);
    EXPECT_EQ(log, (std::vector<std::string>{"deal EnemyBody"}));
    EXPECT_NEAR(slowdownAtHit, 0.9f, 1e-6f);
    EXPECT_EQ(Record(), (Counts{}));
}

// Essence comes once for each death, whatever the enemy's layout: not for hits that an enemy at 0 health
// refuses (it never dies), and not for the reports that a hurt box beside the body, left in play after
// the death, keeps making under a wand that rests on it.
TEST_F(PlayerManagerTest, AnEnemyCreditsItsEssenceOnceForItsDeathWhateverItsLayout) {
    const struct {
        const char* name;
        float health;
        bool hurtWhenStatic;  // else the resting wand's hits are refused
        bool hurtboxBesideBody;
        Counts expected;
        bool dead;
        int reports;  // at least; a hurt box hidden with the body reports the killing hit alone
    } cases[] = {
        {"health 0 from the start, hits refused", 0, false, false, {}, false, 5},
        {"hurt box beside the body", 1, true, true, {0, 2, 0, 0}, true, 5},
        {"hurt box under the body", 1, true, false, {0, 2, 0, 0}, true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        SetCounts({});
        auto wandKind = WandKind(WandType::Melee, 5);
        wandKind->HurtWhenStatic = c.hurtWhenStatic;
        Fighter f = MakeFighter({0, 0}, wandKind);
        Listen(f);
        int deals = 0;
        f.hub->PlayerDealDamageFeedbacks.Add([&](Hurtbox2D&) { ++deals; });
        // With the stick centred the head stays 0.6 units to the player's left, on the enemy.
        EnemyManager* enemy = nullptr;
        Build("Enemy", [&](GameObject& root) {
            root.transform().SetPosition({-0.6f, 0, 0});
            BuildEnemy(root, EnemyKind(c.health, 2, EssenceType::Orange));
            if (c.hurtboxBesideBody) {
                Transform& body = root.GetComponent<EnemyManager>()->enemyRigidbody->transform();
                GameObject& beside = GameObject::Create("EnemyHurtbox", &root.transform());
                beside.AddComponent<CircleCollider2D>().SetIsTrigger(true);
                beside.AddComponent<Hurtbox2D>().connectedDamageReceiverObj = root;
                DestroyImmediate(body.GetComponent<Hurtbox2D>());
            }
            enemy = root.GetComponent<EnemyManager>();
        });

        Seconds(1);

        EXPECT_GE(deals, c.reports);
        EXPECT_EQ(enemy->IsDead(), c.dead);
        EXPECT_EQ(std::count(log.begin(), log.end(), "credit"), c.dead ? 1 : 0);
        EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const std::string& l) { return l.starts_with("kill"); }),
                  c.dead ? 1 : 0);
        EXPECT_EQ(Record(), c.expected);
        Destroy(f.player.root);
        Destroy(f.wand->gameObject());
        Destroy(enemy->gameObject());
        Frames(1);
    }
}

TEST_F(PlayerManagerTest, IsRunningIsSetForAnyStickMagnitudeAboveZero) {
    Fighter f = MakeFighter({0, 0}, WandKind(WandType::Melee, 1));
    const struct {
        Vector2 raw;
        bool running;
    } cases[] = {
        {{100, 0}, true},
        {{0.05f, 0}, true},  // below the movement's floor factor
        {{1e-7f, 0}, true},  // too short to give a direction, but not zero
        {{0, 0}, false},     // released: false in the very next frame
        {{0, -3}, true},
    };
    for (const auto& c : cases) {
        f.player.input->SetInput(c.raw);
        Frames(1);
        EXPECT_EQ(f.animator->GetBool("IsRunning"), c.running) << c.raw.x << "," << c.raw.y;
    }
}

TEST_F(PlayerManagerTest, TheCameraMarkersDistanceFollowsTheWandType) {
    for (WandType type : {WandType::Melee, WandType::Ranged}) {
        Fighter f = MakeFighter({0, 0}, WandKind(type, 1));
        EXPECT_EQ(f.hub->CurrentWandType(), type);
        InputOrbiter* marker = nullptr;
        Build("CameraMarker", [&](GameObject& go) {
            marker = &go.AddComponent<InputOrbiter>();
            marker->input = f.player.input;
            marker->player = f.player.root->transform();
            marker->orbitingObject = go.transform();
            auto& changer = go.AddComponent<WandCameraChanger>();
            changer.inputOrbiter = *marker;
            changer.playerManager = f.hub;
            changer.offsetMelee = 3;
            changer.offsetRanged = 7;
        });
        EXPECT_FLOAT_EQ(marker->offsetDistance, type == WandType::Ranged ? 7 : 3);
        Destroy(f.player.root);
        Destroy(f.wand->gameObject());
        Destroy(marker->gameObject());  // it follows the player it was given
        Frames(1);
    }
}

TEST_F(PlayerManagerTest, AHubThatGoesBeforeItsWandIsNoLongerCalled) {
    Fighter f = MakeFighter({0, 0}, WandKind(WandType::Melee, 1));
    EXPECT_EQ(f.wand->OnWandHit.Count(), 1u);
    DestroyImmediate(f.hub);
    EXPECT_EQ(f.wand->OnWandHit.Count(), 0u);
}

}  // namespace
