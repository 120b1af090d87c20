/*
 * Keeps both potion prices in memory behind the interface, one int per kind, so setting one price
 * leaves the other unchanged.
 */
#pragma once
#include "Potions/IGlobalPotionPriceData.h"

class GlobalPotionPriceData final : public IGlobalPotionPriceData {
public:
    GlobalPotionPriceData();
    GlobalPotionPriceData(int purplePotionPrice, int orangePotionPrice);

    int PurplePotionPrice() const override;
    void SetPurplePotionPrice(int value) override;
    int OrangePotionPrice() const override;
    void SetOrangePotionPrice(int value) override;

private:
    int purplePotionPrice_;
    int orangePotionPrice_;
};
