/*
 * Static calls advance a saved step index and raise one shared event. A live component answers by
 * reading the index back and showing the matching helper group. The event carries no value, so a
 * component created later catches up from the save data in Awake.
 */
#include "Helpers/HelperManager.h"

#include "Game/GameManager.h"

engine::Event<>& HelperManager::OnHelpersUpdated() {
    static engine::Event<> event;
    return event;
}

int HelperManager::HelperIndex() { return GameManager::SaveData().HelperIndex(); }
void HelperManager::SetHelperIndex(int value) { GameManager::SaveData().SetHelperIndex(value); }

// Not saved here: the index reaches the file with the next save of the session.
void HelperManager::CallStep(int expectedStep) {
    // A repeated or early call moves nothing: at index 2, CallStep(0) leaves 2 and CallStep(2)
    // stores 3. The store comes before the raise because the listener reads the index back.
    if (HelperIndex() == expectedStep) SetHelperIndex(expectedStep + 1);
    if (!OnHelpersUpdated().Empty()) OnHelpersUpdated().Raise();
}

void HelperManager::CallEssenceGathered() { CallStep(0); }
void HelperManager::CallTentGathered() { CallStep(1); }
void HelperManager::CallShelfUpdated() { CallStep(2); }
void HelperManager::CallCashierUpdated() { CallStep(3); }

void HelperManager::Awake() {
    ActivateHelpers();
    AddListeners();
}

// The static event outlives this component, so the handler has to be taken out here.
void HelperManager::OnDestroy() { RemoveListeners(); }

engine::GameObject* HelperManager::GetHelperByIndex(int index) const {
    switch (index) {
        case 0: return essenceGatheringHelpers.get();
        case 1: return tentGatheringHelpers.get();
        case 2: return shelfPlacingHelpers.get();
        case 3: return cashierHelpers.get();
        // Index 4, reached after the cashier step, lands here and leaves all four groups hidden.
        default: return nullptr;
    }
}

void HelperManager::ActivateHelpers() {
    // Hiding first means the current group goes through a disable and an enable on every update.
    for (const auto* group : {&essenceGatheringHelpers, &tentGatheringHelpers, &shelfPlacingHelpers, &cashierHelpers})
        (*group)->SetActive(false);
    if (engine::GameObject* current = GetHelperByIndex(HelperIndex())) current->SetActive(true);
}

void HelperManager::AddListeners() { OnHelpersUpdated().Add(this, &HelperManager::HandleHelpersUpdated); }
void HelperManager::RemoveListeners() { OnHelpersUpdated().Remove(this, &HelperManager::HandleHelpersUpdated); }
void HelperManager::HandleHelpersUpdated() { ActivateHelpers(); }
