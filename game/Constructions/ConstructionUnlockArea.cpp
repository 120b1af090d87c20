#include "Constructions/ConstructionUnlockArea.h"

void ConstructionUnlockArea::ShowUnlocked() {
    areaFillBar->gameObject().SetActive(false);
    unlockedAreaObj->SetActive(true);
}

void ConstructionUnlockArea::ShowPurchase() { ShowUnlocked(); }

void ConstructionUnlockArea::AnnounceUnlock() {
    if (!OnUnlock.Empty()) OnUnlock.Raise();  // dependent areas re-check here
}
