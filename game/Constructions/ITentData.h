/*
 * Lets a tent read and change its two upgrade levels without depending on how they are stored.
 */
#pragma once

// One tent's saved upgrade levels.
class ITentData {
public:
    virtual ~ITentData() = default;
    virtual int PotionPriceUpgradeLevel() const = 0;
    virtual void SetPotionPriceUpgradeLevel(int value) = 0;
    virtual int BrewingTimeUpgradeLevel() const = 0;
    virtual void SetBrewingTimeUpgradeLevel(int value) = 0;
};
