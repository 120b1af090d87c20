#pragma once
#include <memory>
#include <vector>

#include "Wands/WandBehaviour.h"
#include "Wands/WandType.h"
#include "engine/assets/AssetStore.h"

// One wand's settings; the wand only reads it.
class UniqueWandDatabase : public engine::Asset {
public:
    int WandId = 0;
    float Damage = 0;           // damage of one hit before the wand's ExtraDamage
    float KnockbackValue = 0;   // speed given to a hit enemy
    bool HurtWhenStatic = false;  // damages also while the stick is centred
    ::WandType WandType = ::WandType::Melee;
    std::vector<std::shared_ptr<WandBehaviour>> MainWandBehaviours;  // run in this order

    template <class F>
    void Fields(F& f) {
        f("WandId", WandId, engine::FieldRule::Between(0, 9999));
        f("Damage", Damage, engine::FieldRule::NonNegative(10000));
        f("KnockbackValue", KnockbackValue, engine::FieldRule::NonNegative(500));
        f("HurtWhenStatic", HurtWhenStatic);
        f("WandType", WandType);
        f("MainWandBehaviours", MainWandBehaviours);
    }
};
