#pragma once
#include <memory>

#include "Wands/SpinDamageBehaviour.h"
#include "Wands/WandManager.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

// Runs feedback when the wand's spin speed crosses a spin behaviour's threshold, once per crossing.
// It runs also while the wand is hidden and reads only the threshold, not the behaviour's bonus.
class SpinWandFeedbackManager : public engine::Behaviour {
public:
    engine::FeedbackList<> OnRPMPassedFeedbacks;  // the spin rose above RpmMin
    engine::FeedbackList<> OnRPMReturnFeedbacks;  // the spin fell back to RpmMin or below

    bool HasPassedRpm() const { return hasPassedRpm; }

    // Editor data
    std::shared_ptr<const SpinDamageBehaviour> connectedBehaviour;
    engine::Ref<WandManager> wand;

    void Awake() override;
    void Update() override;

private:
    bool hasPassedRpm = false;
};
