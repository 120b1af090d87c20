#pragma once
#include "engine/assets/AssetStore.h"

// One level of a tent's potion price.
struct PotionPriceUpgradeProgression {
    int PotionPrice = 0;      // money earned per potion of the tent's kind sold
    int PriceForUpgrade = 0;  // money that buying this level costs

    template <class F>
    void Fields(F& f) {
        f("PotionPrice", PotionPrice, engine::FieldRule::NonNegative(1000000));
        f("PriceForUpgrade", PriceForUpgrade, engine::FieldRule::NonNegative(1000000000));
    }
};
