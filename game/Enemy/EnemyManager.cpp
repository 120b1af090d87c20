#include "Enemy/EnemyManager.h"

#include <stdexcept>

void EnemyManager::Awake() {
    if (!enemyDatabase)
        throw std::logic_error("EnemyManager on '" + gameObject().name() + "': enemyDatabase is not set");
    if (!movement) throw std::logic_error("EnemyManager on '" + gameObject().name() + "': movement is not set");
    if (!enemyRigidbody)
        throw std::logic_error("EnemyManager on '" + gameObject().name() + "': enemyRigidbody is not set");
    health = enemyDatabase->Health;
}

bool EnemyManager::TryReceiveDamage(IDamageDealer& damageSource, engine::Vector2 hitDirection) {
    // One death per enemy: a hit that still arrives after the killing one (another contact in the same
    // step) would otherwise die again, run the death feedback again and count as another kill.
    if (isDead) return false;
    if (!damageSource.CanDamage()) return false;

    health -= damageSource.Damage();
    if (health > 0) {
        EnemyHitFeedbacks.Invoke(hitDirection);
        movement->HitSlowdown();
        ApplyKnockback(damageSource.Position(), damageSource.KnockbackValue());
    } else {
        EnemyDeathFeedbacks.Invoke(hitDirection);
        Die();
    }
    return true;
}

void EnemyManager::Die() {
    isDead = true;
    // The spawner counts the enemy as gone from here, before the body leaves play.
    if (!OnEnemyDestroyed.Empty()) OnEnemyDestroyed.Raise(*this);
    enemyRigidbody->gameObject().SetActive(false);
    StartRoutine(EnemyExpireRoutine());
}

void EnemyManager::ApplyKnockback(const engine::Vector3& targetPosition, float knockbackValue) {
    // Away from the dealer, measured from the body (the hit direction is measured from the hurt box).
    const engine::Vector3 d = enemyRigidbody->transform().position() - targetPosition;
    const float length = d.magnitude();
    const engine::Vector3 direction = length > 0.00001f ? d / length : engine::Vector3::zero();
    // Holds only until the movement sets the velocity again at its next physics step.
    enemyRigidbody->SetVelocity(engine::Vector2{direction.x, direction.y} * knockbackValue);
}

engine::Routine EnemyManager::EnemyExpireRoutine() {
    co_await engine::WaitForSeconds{EXPIRE_DELAY};
    engine::Destroy(gameObject());
}
