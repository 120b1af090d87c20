#pragma once

// What the player carries, written through by the inventory on every change.
class IPlayerInventoryData {
public:
    virtual ~IPlayerInventoryData() = default;
    virtual int CurrentPurpleEssence() const = 0;
    virtual void SetCurrentPurpleEssence(int value) = 0;
    virtual int CurrentOrangeEssence() const = 0;
    virtual void SetCurrentOrangeEssence(int value) = 0;
    virtual int CurrentPurplePotions() const = 0;
    virtual void SetCurrentPurplePotions(int value) = 0;
    virtual int CurrentOrangePotions() const = 0;
    virtual void SetCurrentOrangePotions(int value) = 0;
};
