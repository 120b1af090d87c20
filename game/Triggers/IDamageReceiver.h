#pragma once
#include "Triggers/IDamageDealer.h"
#include "engine/math/Math.h"

// What takes a hit (an enemy).
class IDamageReceiver {
public:
    virtual ~IDamageReceiver() = default;
    // Remaining health; 0 or below means dead.
    virtual float Health() const = 0;
    // Applies one hit; `hitDirection` is the unit direction from the dealer to the hurt box. Returns
    // whether the hit was taken.
    virtual bool TryReceiveDamage(IDamageDealer& damageSource, engine::Vector2 hitDirection) = 0;
};
