/*
 * Passes the configured velocity to the impulse source on each call.
 */
#include "Misc/ImpulseCaller.h"

void ImpulseCaller::CallImpulse() { impulseSource->GenerateImpulse(velocity); }
