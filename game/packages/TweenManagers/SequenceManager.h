#pragma once
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "packages/TweenManagers/SequenceGeneralSettings.h"
#include "packages/TweenManagers/TweenManager.h"

namespace Quorvane::TweenManagers {

// Plays its tween components one after another as one sequence. A running sequence goes on when
// the component is disabled or destroyed.
class SequenceManager : public engine::Behaviour {
public:
    SequenceGeneralSettings& SequenceSettings() { return sequenceSettings; }
    const SequenceGeneralSettings& SequenceSettings() const { return sequenceSettings; }
    // The sequence made last (possibly dead); empty before the first call.
    const engine::tween::Sequence& MainSequence() const { return mainSequence; }

    // Builds a new sequence from the members and plays it; the one made before is left running.
    void CallSequence();
    // Kills the sequence made last, without completing it, and its members with it.
    void StopSequence();

    // Editor data: the members in playing order.
    void SetTweenManagers(std::vector<engine::Ref<TweenManager>> members) { tweenManagers = std::move(members); }
    const std::vector<engine::Ref<TweenManager>>& TweenManagers() const { return tweenManagers; }

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;

private:
    SequenceGeneralSettings sequenceSettings;
    std::vector<engine::Ref<TweenManager>> tweenManagers;
    engine::tween::Sequence mainSequence;
};

}  // namespace Quorvane::TweenManagers
