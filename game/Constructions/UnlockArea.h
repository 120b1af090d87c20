#pragma once
#include "Constructions/IAreaData.h"
#include "Player/AreaFillBar.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"

class ConstructionUnlockArea;

// What both kinds of unlock area share: a place bought by standing in its fill bar while the money
// covers its price and its dependency is unlocked. Once the bar is full the whole price is paid and the
// unlock flag of the area's save record is set. `Kind` (the derived class) supplies what differs:
//   bool InitialFlag() const;   the flag of a newly added record
//   void ShowUnlocked();        the unlocked look, for an area already unlocked when it is created
//   void ShowPurchase();        the look change of a purchase, before the flag is set
//   void AnnounceUnlock();      after the flag is set and saved
template <class Kind>
class UnlockArea : public engine::Behaviour {
public:
    engine::FeedbackList<> AreaUnlockFeedbacks;  // invoked on purchase

    // Editor data
    int areaId = 0;
    engine::Ref<AreaFillBar> areaFillBar;
    int moneyRequirement;
    engine::Ref<engine::Text> requirementAmountText;
    engine::Ref<ConstructionUnlockArea> dependentUnlockArea;  // may be empty

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

protected:
    explicit UnlockArea(int defaultMoneyRequirement) : moneyRequirement(defaultMoneyRequirement) {}
    bool HasUnlockedArea() const { return areaData && areaData->HasUnlockedArea(); }

private:
    Kind& Self() { return static_cast<Kind&>(*this); }
    void SetHasUnlockedArea(bool value) { areaData->SetHasUnlockedArea(value); }
    void InitializeAreaSave();
    void CheckFillRequirement();
    void AddListeners();
    void RemoveListeners();
    void CheckDependentUnlockArea();
    void HandleDependencyUnlock();
    void HandleWalletUpdated(int valueDifference);
    void HandleMaxFill();

    IAreaData* areaData = nullptr;  // owned by the save data, which outlives the scene
};
