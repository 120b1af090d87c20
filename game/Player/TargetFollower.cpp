/*
 * Copies the target's world position onto the moved object at each Update.
 */
#include "Player/TargetFollower.h"

void TargetFollower::Update() { self->SetPosition(target->position()); }
