#pragma once
#include "Constructions/UnlockArea.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

// A place opened by standing in its fill bar: on purchase the blocking object goes shortly after. Its
// own object must stay active when the bar's object hides, since the delayed hiding runs on it.
class BlockerUnlockArea : public UnlockArea<BlockerUnlockArea> {
public:
    BlockerUnlockArea() : UnlockArea(500) {}

    // Editor data
    engine::Ref<engine::GameObject> blocker;
    float blockerDeactivateDelay = 0.7f;  // seconds of game time between the purchase and hiding `blocker`

private:
    friend class UnlockArea<BlockerUnlockArea>;
    bool InitialFlag() const { return false; }
    void ShowUnlocked();
    void ShowPurchase();
    void AnnounceUnlock() {}
    engine::Routine BlockerDeactivateRoutine();
};
