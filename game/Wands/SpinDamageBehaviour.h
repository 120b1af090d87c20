#pragma once
#include "Wands/WandBehaviour.h"

// Makes a wand hit harder while it is spun faster than RpmMin turns per minute.
class SpinDamageBehaviour : public WandBehaviour {
public:
    float RpmMin = 80;
    float ExtraDamage = 2;

    template <class F>
    void Fields(F& f) {
        f("RpmMin", RpmMin, engine::FieldRule::NonNegative(10000));
        f("ExtraDamage", ExtraDamage, engine::FieldRule::NonNegative(10000));
    }

    void ExecuteInitializationBehaviour(WandManager& wandManager) override;
    void ExecuteUpdateBehaviour(WandManager& wandManager) override;
    bool HasAddedExtraDamage() const { return hasAddedExtraDamage; }

private:
    bool hasAddedExtraDamage = false;
};
