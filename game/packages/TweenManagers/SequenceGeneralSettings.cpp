/*
 * Copies the record's timing and loop values to a sequence and ties its callbacks to the record's
 * event lists.
 */
#include "packages/TweenManagers/SequenceGeneralSettings.h"

#include "packages/TweenManagers/FeedbackRaiser.h"

namespace Quorvane::TweenManagers {

void SequenceGeneralSettings::ApplySequenceSettings(engine::tween::Sequence& sequence) const {
    // Goes in front of the members already appended, delaying the first of them.
    sequence.PrependInterval(PrependInterval);
    sequence.SetLoops(LoopAmount, Loop);
    sequence.SetInverted(IsInverted);
    sequence.OnStart(Raiser(*this, &SequenceGeneralSettings::OnSequenceStarted));
    sequence.OnStepComplete(Raiser(*this, &SequenceGeneralSettings::OnSequenceStepComplete));
    sequence.OnComplete(Raiser(*this, &SequenceGeneralSettings::OnSequenceFinished));
}

}  // namespace Quorvane::TweenManagers
