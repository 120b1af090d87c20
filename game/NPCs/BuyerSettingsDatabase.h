#pragma once
#include <vector>

#include "NPCs/BuyerSpawningCapUpgradeProgression.h"
#include "engine/assets/AssetStore.h"

// The buyer cap by level; the level rises by itself as lifetime earnings pass each row's threshold.
class BuyerSettingsDatabase : public engine::Asset {
public:
    std::vector<BuyerSpawningCapUpgradeProgression> BuyerSpawningCapUpgrades;

    template <class F>
    void Fields(F& f) {
        f("BuyerSpawningCapUpgrades", BuyerSpawningCapUpgrades, engine::FieldRule::NonEmpty());
    }
};
