/*
 * Implements the saved cap level as a single in-memory int, with no notification when it is
 * written.
 */
#pragma once
#include "NPCs/IBuyerSpawningData.h"

class BuyerSpawningData final : public IBuyerSpawningData {
public:
    BuyerSpawningData();
    explicit BuyerSpawningData(int spawningCapUpgradeLevel);

    int SpawningCapUpgradeLevel() const override;
    void SetSpawningCapUpgradeLevel(int value) override;

private:
    int spawningCapUpgradeLevel_;
};
