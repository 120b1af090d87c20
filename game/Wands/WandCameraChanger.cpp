/*
 * Hands the orbiter offsetRanged for a Ranged wand and offsetMelee otherwise.
 */
#include "Wands/WandCameraChanger.h"

void WandCameraChanger::Awake() {
    const int offset = playerManager->CurrentWandType() == WandType::Ranged ? offsetRanged : offsetMelee;
    inputOrbiter->SetOffsetDistance(static_cast<float>(offset));
}
