#pragma once
#include <string>
#include <vector>

#include "Constructions/PotionBrewingTimeUpgradeProgression.h"
#include "Constructions/PotionPriceUpgradeProgression.h"
#include "engine/assets/AssetStore.h"

// A tent's names, icon and its two upgrade tables, one row per level (row 0 is the starting value).
// Several tents may share one; each keeps its own levels in its save record.
class TentSettingsDatabase : public engine::Asset {
public:
    std::string CauldronName;
    std::string PotionName;
    const engine::Sprite* CauldronIcon = nullptr;
    std::vector<PotionPriceUpgradeProgression> PotionPriceUpgrades;
    std::vector<PotionBrewingTimeUpgradeProgression> PotionBrewingTimeUpgrades;

    template <class F>
    void Fields(F& f) {
        f("CauldronName", CauldronName);
        f("PotionName", PotionName);
        f("CauldronIcon", CauldronIcon);
        f("PotionPriceUpgrades", PotionPriceUpgrades, engine::FieldRule::NonEmpty());
        f("PotionBrewingTimeUpgrades", PotionBrewingTimeUpgrades, engine::FieldRule::NonEmpty());
    }
};
