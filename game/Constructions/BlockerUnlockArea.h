#pragma once
#include "Constructions/ConstructionUnlockArea.h"
#include "Constructions/IAreaData.h"
#include "Player/AreaFillBar.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Graphic.h"

// A place opened by standing in its fill bar: once the bar is full the whole price is paid, the
// unlock flag of the area's save record is set and the blocking object goes shortly after. Its own
// object must stay active when the bar's object hides, since the delayed hiding runs on it.
class BlockerUnlockArea : public engine::Behaviour {
public:
    engine::FeedbackList<> AreaUnlockFeedbacks;

    // Editor data
    int areaId = 0;
    engine::Ref<AreaFillBar> areaFillBar;
    int moneyRequirement = 500;
    engine::Ref<engine::Text> requirementAmountText;
    engine::Ref<engine::GameObject> blocker;
    float blockerDeactivateDelay = 0.7f;  // seconds of game time between the purchase and hiding `blocker`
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
    void HandleDependentUnlockAreaUnlock();
    void HandleWalletUpdated(int valueDifference);
    void HandleMaxFill();
    engine::Routine BlockerDeactivateRoutine();

    IAreaData* areaData = nullptr;  // owned by the save data, which outlives the scene
};
