#pragma once

// The current sale price of each potion kind; written by the tents, read by the cashier.
class IGlobalPotionPriceData {
public:
    virtual ~IGlobalPotionPriceData() = default;
    virtual int PurplePotionPrice() const = 0;
    virtual void SetPurplePotionPrice(int value) = 0;
    virtual int OrangePotionPrice() const = 0;
    virtual void SetOrangePotionPrice(int value) = 0;
};
