/*
 * Delivers a hit when a trigger contact begins: the dealer found in Start goes with this hit box
 * to the other object's hurt box, and listeners are told only if that hurt box accepts.
 */
#include "Triggers/Hitbox2D.h"

#include <stdexcept>

#include "Triggers/Hurtbox2D.h"

void Hitbox2D::Start() {
    connectedDamageDealer =
        connectedDamageDealerObj ? connectedDamageDealerObj->GetComponent<IDamageDealer>() : nullptr;
}

void Hitbox2D::OnTriggerEnter2D(engine::Collider2D& other) {
    // Solid colliders and objects without a hurt box are passed over before the dealer is looked
    // at, so touching them never throws.
    if (!other.isTrigger()) return;
    Hurtbox2D* hurtbox = other.gameObject().GetComponent<Hurtbox2D>();
    if (!hurtbox) return;

    IDamageDealer* dealer = ConnectedDamageDealer();
    // A hit needs someone who deals it; without one the hurt box would aim from nowhere.
    if (!dealer)
        throw std::logic_error("Hitbox2D on '" + gameObject().name() +
                               "' has no damage dealer (set its dealer object before its first frame)");
    if (!hurtbox->TryTriggering(*this, dealer)) return;

    if (!OnHitboxTriggered.Empty()) OnHitboxTriggered.Raise(*hurtbox, dealer, hurtbox->ConnectedDamageReceiver());
}
