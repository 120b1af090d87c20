#include "packages/TweenManagers/SequenceGeneralSettings.h"

namespace Quorvane::TweenManagers {
namespace {

std::function<void()> Raiser(const std::shared_ptr<engine::FeedbackList<>>& list) {
    std::weak_ptr<engine::FeedbackList<>> weak = list;
    return [weak] {
        if (auto l = weak.lock()) l->Invoke();
    };
}

}  // namespace

void SequenceGeneralSettings::ApplySequenceSettings(engine::tween::Sequence& sequence) const {
    sequence.PrependInterval(PrependInterval);
    sequence.SetLoops(LoopAmount, Loop);
    sequence.SetInverted(IsInverted);
    sequence.OnStart(Raiser(OnSequenceStarted));
    sequence.OnStepComplete(Raiser(OnSequenceStepComplete));
    sequence.OnComplete(Raiser(OnSequenceFinished));
}

}  // namespace Quorvane::TweenManagers
