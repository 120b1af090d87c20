#include "packages/TweenManagers/SequenceGeneralSettings.h"

#include "packages/TweenManagers/FeedbackRaiser.h"

namespace Quorvane::TweenManagers {

void SequenceGeneralSettings::ApplySequenceSettings(engine::tween::Sequence& sequence) const {
    sequence.PrependInterval(PrependInterval);
    sequence.SetLoops(LoopAmount, Loop);
    sequence.SetInverted(IsInverted);
    sequence.OnStart(Raiser(OnSequenceStarted));
    sequence.OnStepComplete(Raiser(OnSequenceStepComplete));
    sequence.OnComplete(Raiser(OnSequenceFinished));
}

}  // namespace Quorvane::TweenManagers
