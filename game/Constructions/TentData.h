/*
 * Holds both levels of one tent; there is no default constructor, so whoever creates a record must
 * state its starting levels.
 */
#pragma once
#include "Constructions/ITentData.h"

class TentData final : public ITentData {
public:
    TentData(int potionPriceUpgradeLevel, int brewingTimeUpgradeLevel);

    int PotionPriceUpgradeLevel() const override;
    void SetPotionPriceUpgradeLevel(int value) override;
    int BrewingTimeUpgradeLevel() const override;
    void SetBrewingTimeUpgradeLevel(int value) override;

private:
    int potionPriceUpgradeLevel_;
    int brewingTimeUpgradeLevel_;
};
