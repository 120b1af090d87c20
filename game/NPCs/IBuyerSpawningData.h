#pragma once

// The buyer cap's saved upgrade level.
class IBuyerSpawningData {
public:
    virtual ~IBuyerSpawningData() = default;
    virtual int SpawningCapUpgradeLevel() const = 0;
    virtual void SetSpawningCapUpgradeLevel(int value) = 0;
};
