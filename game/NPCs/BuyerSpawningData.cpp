/*
 * Holds the upgrade level in one int; the default constructor delegates with 0, and the setter
 * stores its argument as given.
 */
#include "NPCs/BuyerSpawningData.h"

BuyerSpawningData::BuyerSpawningData() : BuyerSpawningData(0) {}
BuyerSpawningData::BuyerSpawningData(int spawningCapUpgradeLevel) : spawningCapUpgradeLevel_(spawningCapUpgradeLevel) {}

int BuyerSpawningData::SpawningCapUpgradeLevel() const { return spawningCapUpgradeLevel_; }
void BuyerSpawningData::SetSpawningCapUpgradeLevel(int value) { spawningCapUpgradeLevel_ = value; }
