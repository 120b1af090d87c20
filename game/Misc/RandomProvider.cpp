/*
 * Forwards each draw to the engine's static generator, so separate instances advance one common
 * sequence.
 */
#include "Misc/RandomProvider.h"

#include "engine/core/Random.h"

float RandomProvider::Value() { return engine::Random::value(); }
int RandomProvider::Range(int a, int b) { return engine::Random::Range(a, b); }
float RandomProvider::Range(float a, float b) { return engine::Random::Range(a, b); }
