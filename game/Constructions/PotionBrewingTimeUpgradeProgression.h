#pragma once
#include "engine/assets/AssetStore.h"

// One level of a tent's brewing time.
struct PotionBrewingTimeUpgradeProgression {
    float BrewingTime = 0;    // seconds to brew one potion
    int PriceForUpgrade = 0;  // money that buying this level costs

    template <class F>
    void Fields(F& f) {
        f("BrewingTime", BrewingTime, engine::FieldRule::Positive(3600));
        f("PriceForUpgrade", PriceForUpgrade, engine::FieldRule::NonNegative(1000000000));
    }
};
