#pragma once
#include "Triggers/IDamageDealer.h"
#include "Triggers/OnHitboxEnterHandler.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider2D.h"

// Sits on a collider that deals damage (a melee wand's head, a projectile). When its contact with a
// hurt box begins, the hurt box applies the hit; the hit box then reports it.
class Hitbox2D : public engine::Behaviour {
public:
    // Raised after each hit that a hurt box accepted.
    OnHitboxEnterEvent OnHitboxTriggered;

    // The dealer whose hits this box delivers, looked up before the first frame; none once destroyed.
    IDamageDealer* ConnectedDamageDealer() const { return connectedDamageDealer.get(); }
    // Must be called before the hit box's first frame.
    void SetDamageDealerObj(engine::GameObject& obj) { connectedDamageDealerObj = obj; }

    // Editor data
    engine::Ref<engine::GameObject> connectedDamageDealerObj;

    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    engine::Ref<IDamageDealer> connectedDamageDealer;
};
