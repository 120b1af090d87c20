#pragma once
#include <functional>

#include "engine/core/Event.h"

class Hurtbox2D;
class Hitbox2D;
class IDamageDealer;
class IDamageReceiver;

// A hit a hurt box accepted: the hurt box, the dealer and the receiver (either may be none). The
// pointers are valid for the call only.
using OnHitboxEnterHandler = std::function<void(Hurtbox2D& hurtbox, IDamageDealer* damageSource,
                                                IDamageReceiver* damageReceiver)>;
using OnHitboxEnterEvent = engine::Event<Hurtbox2D&, IDamageDealer*, IDamageReceiver*>;

// A contact a hurt box accepted, before its hit is applied.
using OnHurtboxEnterHandler = std::function<void(Hitbox2D& hitbox, IDamageDealer* damageSource)>;
using OnHurtboxEnterEvent = engine::Event<Hitbox2D&, IDamageDealer*>;
