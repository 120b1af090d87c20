#pragma once
#include <memory>

#include "engine/core/Event.h"
#include "engine/tween/Tween.h"
#include "packages/TweenManagers/FeedbackRaiser.h"

namespace Quorvane::TweenManagers {

// A sequence component's own start moment, loops, inversion and events (read when the callbacks fire,
// as in TweenGeneralSettings).
struct SequenceGeneralSettings {
    enum class InitMethod { None = 0, OnEnable = 1, Awake = 2, Start = 3 };

    // Settings
    InitMethod InitializeMethod = InitMethod::None;
    // Values
    float PrependInterval = 0;
    // Loops
    int LoopAmount = 0;
    engine::tween::LoopType Loop = engine::tween::LoopType::Restart;
    // Misc
    bool IsInverted = false;
    // Events
    std::shared_ptr<engine::FeedbackList<>> OnSequenceStarted = std::make_shared<engine::FeedbackList<>>();
    std::shared_ptr<engine::FeedbackList<>> OnSequenceStepComplete = std::make_shared<engine::FeedbackList<>>();
    std::shared_ptr<engine::FeedbackList<>> OnSequenceFinished = std::make_shared<engine::FeedbackList<>>();
    // Tells the callbacks whether this record still exists.
    LifeToken Life;

    // Hands the record's values to a sequence whose members have all been appended.
    void ApplySequenceSettings(engine::tween::Sequence& sequence) const;
};

}  // namespace Quorvane::TweenManagers
