/*
 * Builds one sequence from the member tweens, either on a direct call or in the lifecycle method
 * that InitializeMethod names.
 */
#include "packages/TweenManagers/SequenceManager.h"

namespace Quorvane::TweenManagers {

using InitMethod = SequenceGeneralSettings::InitMethod;

void SequenceManager::Awake() {
    if (sequenceSettings.InitializeMethod == InitMethod::Awake) CallSequence();
}

void SequenceManager::OnEnable() {
    if (sequenceSettings.InitializeMethod == InitMethod::OnEnable) CallSequence();
}

void SequenceManager::Start() {
    if (sequenceSettings.InitializeMethod == InitMethod::Start) CallSequence();
}

void SequenceManager::CallSequence() {
    mainSequence = engine::tween::NewSequence();
    for (auto& member : tweenManagers) {
        if (!member) continue;
        // Must come before the append, since PlayTween creates the tween that MainTween is to
        // return. Tweens chained to the member start too, but are not appended here.
        member->PlayTween();
        mainSequence.Append(member->MainTween());
    }
    sequenceSettings.ApplySequenceSettings(mainSequence);
}

void SequenceManager::StopSequence() { mainSequence.Kill(false); }

}  // namespace Quorvane::TweenManagers
