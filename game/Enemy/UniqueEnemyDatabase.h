#pragma once
#include "Potions/EssenceType.h"
#include "engine/assets/AssetStore.h"

// One enemy kind; every enemy of the kind refers to the same asset and only reads it.
class UniqueEnemyDatabase : public engine::Asset {
public:
    int EnemyId = 0;
    float Health = 0;          // health at creation
    float MovementSpeed = 20;  // tenths of a world unit per second
    int EssenceGiven = 1;      // essence the player gets for a kill
    ::EssenceType EssenceType = ::EssenceType::Purple;

    template <class F>
    void Fields(F& f) {
        f("EnemyId", EnemyId, engine::FieldRule::Between(0, 9999));
        // A kind with no health would be "dead" before any hit.
        f("Health", Health, engine::FieldRule::Positive(1000000));
        f("MovementSpeed", MovementSpeed, engine::FieldRule::NonNegative(1000));
        f("EssenceGiven", EssenceGiven, engine::FieldRule::NonNegative(100));
        f("EssenceType", EssenceType);
    }
};
