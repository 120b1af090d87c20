#pragma once
#include "Constructions/IAreaData.h"
#include "Player/AreaFillBar.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"

// A part of the shop bought by standing in its fill bar: once the bar is full the whole price is paid,
// the unlocked object shows and the unlock flag of the area's save record is set. Announces the
// purchase through OnUnlock, so other areas can depend on it.
class ConstructionUnlockArea : public engine::Behaviour {
public:
    engine::Event<> OnUnlock;
    engine::FeedbackList<> AreaUnlockFeedbacks;

    bool IsUnlocked() const { return HasUnlockedArea(); }

    // Editor data
    int areaId = 0;
    bool areaAlwaysActive = false;  // the flag of a newly added record: unlocked without payment
    engine::Ref<AreaFillBar> areaFillBar;
    int moneyRequirement = 250;
    engine::Ref<engine::Text> requirementAmountText;
    engine::Ref<engine::GameObject> unlockedAreaObj;
    engine::Ref<ConstructionUnlockArea> dependentUnlockArea;  // may be empty

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    bool HasUnlockedArea() const { return areaData && areaData->HasUnlockedArea(); }
    void SetHasUnlockedArea(bool value) { areaData->SetHasUnlockedArea(value); }
    void InitializeAreaSave();
    void CheckFillRequirement();
    void AddListeners();
    void RemoveListeners();
    void CheckDependentUnlockArea();
    void HandleDependentAreaUnlock();
    void HandleWalletUpdated(int valueDifference);
    void HandleMaxFill();

    IAreaData* areaData = nullptr;  // owned by the save data, which outlives the scene
};
