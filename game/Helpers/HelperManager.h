#pragma once
#include "engine/core/Event.h"
#include "engine/core/Object.h"

// The tutorial: its progress is HelperIndex of the save data, advanced one step at a time by the
// four step operations, which need no HelperManager in the scene. The component shows the group of
// helper objects that belongs to the current step.
class HelperManager : public engine::Behaviour {
public:
    // Raised by every step operation, whether or not the step moved.
    static engine::Event<>& OnHelpersUpdated();

    static void CallEssenceGathered();  // step 0 -> 1
    static void CallTentGathered();     // step 1 -> 2
    static void CallShelfUpdated();     // step 2 -> 3
    static void CallCashierUpdated();   // step 3 -> 4

    // Editor data
    engine::Ref<engine::GameObject> essenceGatheringHelpers;
    engine::Ref<engine::GameObject> tentGatheringHelpers;
    engine::Ref<engine::GameObject> shelfPlacingHelpers;
    engine::Ref<engine::GameObject> cashierHelpers;

    void Awake() override;
    void OnDestroy() override;

private:
    static int HelperIndex();
    static void SetHelperIndex(int value);
    static void CallStep(int expectedStep);
    void ActivateHelpers();
    engine::GameObject* GetHelperByIndex(int index) const;
    void AddListeners();
    void RemoveListeners();
    void HandleHelpersUpdated();
};
