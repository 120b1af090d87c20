/*
 * Holds the carried essence and potions in memory behind the interface through which
 * PlayerInventoryManager reads and writes them.
 */
#pragma once
#include "Player/IPlayerInventoryData.h"

class PlayerInventoryData final : public IPlayerInventoryData {
public:
    /* Delegates to the constructor below, because the fields have no default values and would
       otherwise start indeterminate. */
    PlayerInventoryData();
    PlayerInventoryData(int currentPurpleEssence, int currentOrangeEssence, int currentPurplePotions,
                        int currentOrangePotions);

    int CurrentPurpleEssence() const override;
    void SetCurrentPurpleEssence(int value) override;
    int CurrentOrangeEssence() const override;
    void SetCurrentOrangeEssence(int value) override;
    int CurrentPurplePotions() const override;
    void SetCurrentPurplePotions(int value) override;
    int CurrentOrangePotions() const override;
    void SetCurrentOrangePotions(int value) override;

private:
    int currentPurpleEssence_;
    int currentOrangeEssence_;
    int currentPurplePotions_;
    int currentOrangePotions_;
};
