#pragma once
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "packages/TweenManagers/TweenCompleteMode.h"
#include "packages/TweenManagers/TweenGeneralSettings.h"

namespace Quorvane::TweenManagers {

// Base of the tween components: stores the target's value at creation, plays and stops its tween
// at the moments its settings name, and passes every play, restart, rewind and stop on to its chain.
class TweenManager : public engine::Behaviour {
public:
    TweenGeneralSettings TweenSettings;

    // The tween made last (possibly dead); empty before the first play.
    const engine::tween::Tween& MainTween() const { return mainTween; }
    bool IsTweenPlaying() const { return mainTween.IsPlaying(); }

    virtual void PlayTween();
    virtual void RestartTween(bool includeDelay);
    virtual void RewindTween(bool includeDelay);
    virtual void StopTween(bool completeTween);
    virtual void StopTween(TweenCompleteMode completeMode);

    void Dispose();
    // Waits on the main tween; without one they end at once.
    engine::tween::TweenWait WaitForStart() const { return mainTween.WaitForStart(); }
    engine::tween::TweenWait WaitForCompletion() const { return mainTween.WaitForCompletion(); }
    engine::tween::TweenWait WaitForKill() const { return mainTween.WaitForKill(); }

    // Editor data: the components that follow this one.
    void SetChainedTweens(std::vector<engine::Ref<TweenManager>> chain) { chainedTweens = std::move(chain); }
    const std::vector<engine::Ref<TweenManager>>& ChainedTweens() const { return chainedTweens; }

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Makes a new tween of the target over TweenSettings.Duration, turned into a from-tween for the
    // From orientation; the base applies the other settings.
    virtual engine::tween::Tween TriggerTween() = 0;
    virtual void StoreTween() {}
    virtual void ResetTween() {}

private:
    engine::tween::Tween mainTween;
    std::vector<engine::Ref<TweenManager>> chainedTweens;
};

}  // namespace Quorvane::TweenManagers
