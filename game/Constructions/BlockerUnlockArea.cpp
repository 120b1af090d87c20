#include "Constructions/BlockerUnlockArea.h"

void BlockerUnlockArea::ShowUnlocked() {
    areaFillBar->gameObject().SetActive(false);
    blocker->SetActive(false);
}

void BlockerUnlockArea::ShowPurchase() {
    StartRoutine(BlockerDeactivateRoutine());
    areaFillBar->gameObject().SetActive(false);
}

engine::Routine BlockerUnlockArea::BlockerDeactivateRoutine() {
    co_await engine::WaitForSeconds{blockerDeactivateDelay};
    blocker->SetActive(false);
}
