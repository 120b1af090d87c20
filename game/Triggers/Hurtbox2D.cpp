#include "Triggers/Hurtbox2D.h"

#include <stdexcept>

#include "Triggers/Hitbox2D.h"

void Hurtbox2D::Awake() {
    connectedDamageReceiver =
        connectedDamageReceiverObj ? connectedDamageReceiverObj->GetComponent<IDamageReceiver>() : nullptr;
    thisCollider = GetComponent<engine::Collider2D>();
    // The pause switches this collider; without one the first hit would fail halfway through.
    if (!thisCollider) throw std::logic_error("Hurtbox2D on '" + gameObject().name() + "' has no 2D collider");
}

bool Hurtbox2D::TryTriggering(Hitbox2D& hitbox, IDamageDealer* damageSource) {
    if (isReactivating) return false;
    // A contact that arrives after the hurt box was hidden (the hit that killed its receiver came first
    // in the same step) is stale: the body is out of play, so it counts neither as a hit nor as a report.
    if (!gameObject().activeInHierarchy()) return false;
    if (!damageSource)
        throw std::invalid_argument("Hurtbox2D on '" + gameObject().name() + "' was hit without a damage dealer");
    IDamageReceiver* receiver = ConnectedDamageReceiver();
    if (!receiver) throw std::logic_error("Hurtbox2D on '" + gameObject().name() + "' has no damage receiver");

    if (!OnHurtboxTriggered.Empty()) OnHurtboxTriggered.Raise(hitbox, damageSource);

    // Aimed from the dealer to this collider; 3D on purpose, so differing z shortens the 2D part.
    const engine::Vector3 d = thisCollider->transform().position() - damageSource->Position();
    const float length = d.magnitude();
    const engine::Vector3 direction = length > 0.00001f ? d / length : engine::Vector3::zero();
    receiver->TryReceiveDamage(*damageSource, engine::Vector2{direction.x, direction.y});

    // A killing hit hides this hurt box with the body; a hidden one makes no contacts and needs no pause.
    if (gameObject().activeInHierarchy()) StartRoutine(ReactivateRoutine());
    return true;
}

engine::Routine Hurtbox2D::ReactivateRoutine() {
    thisCollider->SetEnabled(false);
    isReactivating = true;
    co_await engine::WaitForSeconds{reactivateTriggerTimer};
    thisCollider->SetEnabled(true);
    isReactivating = false;
}
