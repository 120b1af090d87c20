#pragma once
#include <memory>

#include "Enemy/EnemyMovement.h"
#include "Enemy/UniqueEnemyDatabase.h"
#include "Triggers/IDamageReceiver.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/physics/Rigidbody2D.h"

// An enemy: takes the wand's hits with slowdown and knockback, tells its spawner when it dies, hides its
// body at once and removes itself 10 s later. It dies once.
class EnemyManager : public engine::Behaviour, public IDamageReceiver {
public:
    engine::Event<EnemyManager&> OnEnemyDestroyed;
    engine::FeedbackList<engine::Vector2> EnemyHitFeedbacks;    // with the hit direction, enemy alive
    engine::FeedbackList<engine::Vector2> EnemyDeathFeedbacks;  // with the hit direction, killing hit

    // IDamageReceiver
    float Health() const override { return health; }
    bool TryReceiveDamage(IDamageDealer& damageSource, engine::Vector2 hitDirection) override;

    int EssenceGiven() const { return enemyDatabase->EssenceGiven; }
    ::EssenceType EssenceType() const { return enemyDatabase->EssenceType; }

    // Editor data
    std::shared_ptr<const UniqueEnemyDatabase> enemyDatabase;
    engine::Ref<EnemyMovement> movement;
    engine::Ref<engine::Rigidbody2D> enemyRigidbody;  // its object is the body hidden at death

    // Whether the killing hit has landed; later hits are refused.
    bool IsDead() const { return isDead; }
    // True once, for the first claim after the death: the one kill whose essence the player gets. Hit
    // reports also come for refused hits and for a hurt box that outlives the body, whatever the health.
    bool TakeKillCredit() {
        if (!isDead || killCredited) return false;
        killCredited = true;
        return true;
    }

    void Awake() override;

    static constexpr float EXPIRE_DELAY = 10;  // seconds of scaled game time from the death to the removal

private:
    void Die();
    void ApplyKnockback(const engine::Vector3& targetPosition, float knockbackValue);
    engine::Routine EnemyExpireRoutine();

    float health = 0;
    bool isDead = false;
    bool killCredited = false;
};
