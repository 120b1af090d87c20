#pragma once
#include "Constructions/UnlockArea.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

// A part of the shop bought by standing in its fill bar: on purchase its unlocked object shows, and
// OnUnlock tells the areas that depend on it.
class ConstructionUnlockArea : public UnlockArea<ConstructionUnlockArea> {
public:
    ConstructionUnlockArea() : UnlockArea(250) {}

    engine::Event<> OnUnlock;

    bool IsUnlocked() const { return HasUnlockedArea(); }

    // Editor data
    bool areaAlwaysActive = false;  // the flag of a newly added record: unlocked without payment
    engine::Ref<engine::GameObject> unlockedAreaObj;

private:
    friend class UnlockArea<ConstructionUnlockArea>;
    bool InitialFlag() const { return areaAlwaysActive; }
    void ShowUnlocked();
    void ShowPurchase();
    void AnnounceUnlock();
};
