#include "Constructions/AreaData.h"

AreaData::AreaData(bool hasUnlockedArea) : hasUnlockedArea_(hasUnlockedArea) {}

bool AreaData::HasUnlockedArea() const { return hasUnlockedArea_; }
void AreaData::SetHasUnlockedArea(bool value) { hasUnlockedArea_ = value; }
