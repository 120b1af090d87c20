/*
 * Keeps the two levels in memory: the setters store the value as given, with no range check and no
 * write to disk.
 */
#include "Constructions/TentData.h"

TentData::TentData(int potionPriceUpgradeLevel, int brewingTimeUpgradeLevel)
    : potionPriceUpgradeLevel_(potionPriceUpgradeLevel), brewingTimeUpgradeLevel_(brewingTimeUpgradeLevel) {}

int TentData::PotionPriceUpgradeLevel() const { return potionPriceUpgradeLevel_; }
void TentData::SetPotionPriceUpgradeLevel(int value) { potionPriceUpgradeLevel_ = value; }
int TentData::BrewingTimeUpgradeLevel() const { return brewingTimeUpgradeLevel_; }
void TentData::SetBrewingTimeUpgradeLevel(int value) { brewingTimeUpgradeLevel_ = value; }
