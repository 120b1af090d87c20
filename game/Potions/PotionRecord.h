#pragma once
#include "Potions/EssenceType.h"

// What a potion is apart from its scene object. Whoever takes a potion keeps this by value, so it
// stays readable after the shelf has destroyed the potion's object.
struct PotionRecord {
    EssenceType PotionEssenceType = EssenceType::Purple;
};
