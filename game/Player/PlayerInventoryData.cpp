/*
 * Keeps the four carried counts as separate ints behind plain getters and setters. Values are
 * stored as given: PlayerInventoryManager applies the shared capacity and the saturating sums
 * before it writes.
 */
#include "Player/PlayerInventoryData.h"

PlayerInventoryData::PlayerInventoryData() : PlayerInventoryData(0, 0, 0, 0) {}
// Essence comes first, then potions, with purple before orange in each pair; all four are ints, so
// swapped arguments would still compile.
PlayerInventoryData::PlayerInventoryData(int currentPurpleEssence, int currentOrangeEssence, int currentPurplePotions,
                                         int currentOrangePotions)
    : currentPurpleEssence_(currentPurpleEssence),
      currentOrangeEssence_(currentOrangeEssence),
      currentPurplePotions_(currentPurplePotions),
      currentOrangePotions_(currentOrangePotions) {}

int PlayerInventoryData::CurrentPurpleEssence() const { return currentPurpleEssence_; }
void PlayerInventoryData::SetCurrentPurpleEssence(int value) { currentPurpleEssence_ = value; }
int PlayerInventoryData::CurrentOrangeEssence() const { return currentOrangeEssence_; }
void PlayerInventoryData::SetCurrentOrangeEssence(int value) { currentOrangeEssence_ = value; }
int PlayerInventoryData::CurrentPurplePotions() const { return currentPurplePotions_; }
void PlayerInventoryData::SetCurrentPurplePotions(int value) { currentPurplePotions_ = value; }
int PlayerInventoryData::CurrentOrangePotions() const { return currentOrangePotions_; }
void PlayerInventoryData::SetCurrentOrangePotions(int value) { currentOrangePotions_ = value; }
