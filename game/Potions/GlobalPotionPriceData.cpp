/*
 * Stores the two prices as plain ints without a range check, so a negative value is kept as given.
 * Default construction delegates to the two-argument constructor, so both start at 0.
 */
#include "Potions/GlobalPotionPriceData.h"

GlobalPotionPriceData::GlobalPotionPriceData() : GlobalPotionPriceData(0, 0) {}
GlobalPotionPriceData::GlobalPotionPriceData(int purplePotionPrice, int orangePotionPrice)
    : purplePotionPrice_(purplePotionPrice), orangePotionPrice_(orangePotionPrice) {}

int GlobalPotionPriceData::PurplePotionPrice() const { return purplePotionPrice_; }
void GlobalPotionPriceData::SetPurplePotionPrice(int value) { purplePotionPrice_ = value; }
int GlobalPotionPriceData::OrangePotionPrice() const { return orangePotionPrice_; }
void GlobalPotionPriceData::SetOrangePotionPrice(int value) { orangePotionPrice_ = value; }
