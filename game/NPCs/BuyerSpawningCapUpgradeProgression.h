#pragma once
#include "engine/assets/AssetStore.h"

// One level of the cap on buyers present at once.
struct BuyerSpawningCapUpgradeProgression {
    int SpawningCap = 0;   // the most buyers present at once
    int PriceUpgrade = 0;  // lifetime earnings at which this level is reached; nothing is paid

    template <class F>
    void Fields(F& f) {
        f("SpawningCap", SpawningCap, engine::FieldRule::NonNegative(50));
        f("PriceUpgrade", PriceUpgrade, engine::FieldRule::NonNegative(1000000000));
    }
};
