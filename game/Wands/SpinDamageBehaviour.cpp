#include "Wands/SpinDamageBehaviour.h"

#include "Wands/WandManager.h"

void SpinDamageBehaviour::ExecuteInitializationBehaviour(WandManager&) { hasAddedExtraDamage = false; }

// The bonus goes on once when the spin rises above RpmMin and comes off once when it falls back, so it
// is never on the wand twice.
void SpinDamageBehaviour::ExecuteUpdateBehaviour(WandManager& wandManager) {
    if (RpmMin < wandManager.WandOrbitRPM()) {
        if (!hasAddedExtraDamage) {
            wandManager.SetExtraDamage(wandManager.ExtraDamage() + ExtraDamage);
            hasAddedExtraDamage = true;
        }
    } else if (hasAddedExtraDamage) {
        wandManager.SetExtraDamage(wandManager.ExtraDamage() - ExtraDamage);
        hasAddedExtraDamage = false;
    }
}
