#pragma once
#include <memory>

#include "engine/core/Event.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Tween.h"
#include "packages/TweenManagers/FeedbackRaiser.h"
#include "packages/TweenManagers/TweenCompleteMode.h"

namespace Quorvane::TweenManagers {

// Everything about a component's tween but its target. A tween's callbacks read the event lists from
// the record when they fire, and do nothing once the record is gone; a copied record shares the lists.
struct TweenGeneralSettings {
    enum class InitMethod { None = 0, OnEnable = 1, Awake = 2, Start = 3 };
    enum class DisposeMethod { Manual = 0, OnDisable = 1, OnDestroy = 2 };
    enum class TweenOrientation { To = 0, From = 1 };

    // Settings
    InitMethod InitializeMethod = InitMethod::None;
    DisposeMethod DisposingMethod = DisposeMethod::OnDestroy;
    TweenOrientation Orientation = TweenOrientation::To;
    // Values
    float Duration = 1;
    float Delay = 0;
    // Easing
    engine::tween::Ease EaseType = engine::tween::Ease::OutQuad;
    float EaseAmplitude = 1.70158f;
    float EasePeriod = 0;
    bool UseAnimationCurve = false;
    engine::tween::AnimationCurve EaseCurve;
    // Loops
    int LoopAmount = 0;
    engine::tween::LoopType Loop = engine::tween::LoopType::Restart;
    // Update Types
    engine::tween::UpdateType Update = engine::tween::UpdateType::Normal;
    bool IgnoreTimeScale = false;
    // Misc
    bool IsRelative = false;
    bool IsInverted = false;
    bool IsSpeedBased = false;
    bool AutoKillLastTween = true;
    TweenCompleteMode LastTweenCompleteMode = TweenCompleteMode::Default;
    // Events
    std::shared_ptr<engine::FeedbackList<>> OnTweenStarted = std::make_shared<engine::FeedbackList<>>();
    std::shared_ptr<engine::FeedbackList<>> OnTweenPlayed = std::make_shared<engine::FeedbackList<>>();
    std::shared_ptr<engine::FeedbackList<>> OnTweenFinished = std::make_shared<engine::FeedbackList<>>();
    // Tells the callbacks whether this record still exists.
    LifeToken Life;

    // Hands the record's values to a tween just made, before its first update.
    void ApplyTweenSettings(engine::tween::Tween& tween) const;
};

}  // namespace Quorvane::TweenManagers
