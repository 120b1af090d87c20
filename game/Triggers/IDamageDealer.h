#pragma once
#include "engine/math/Math.h"

// What deals a hit (the wand).
class IDamageDealer {
public:
    virtual ~IDamageDealer() = default;
    // World position the hit comes from; the hit direction and the knockback point away from it.
    virtual engine::Vector3 Position() const = 0;
    virtual float Damage() const = 0;
    virtual float KnockbackValue() const = 0;
    // Whether a hit deals damage at this moment.
    virtual bool CanDamage() const = 0;
};
