#pragma once
#include "Triggers/IDamageReceiver.h"
#include "Triggers/OnHitboxEnterHandler.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/physics/Collider2D.h"

class Hitbox2D;

// Sits on a collider that takes damage (an enemy's body). An accepted contact hands the hit to the
// receiver and switches the collider off for a short pause, so one contact counts once and a held
// contact counts again after each pause.
class Hurtbox2D : public engine::Behaviour {
public:
    // Raised when the hurt box accepts a contact, before the hit is applied.
    OnHurtboxEnterEvent OnHurtboxTriggered;

    IDamageReceiver* ConnectedDamageReceiver() const { return connectedDamageReceiver.get(); }
    // False while pausing; otherwise applies the hit and returns true (also when the receiver refused it).
    bool TryTriggering(Hitbox2D& hitbox, IDamageDealer* damageSource);
    bool IsReactivating() const { return isReactivating; }

    // Editor data
    engine::Ref<engine::GameObject> connectedDamageReceiverObj;
    float reactivateTriggerTimer = 0.1f;  // seconds of scaled game time

    void Awake() override;

private:
    engine::Routine ReactivateRoutine();

    engine::Ref<IDamageReceiver> connectedDamageReceiver;
    engine::Ref<engine::Collider2D> thisCollider;
    bool isReactivating = false;
};
