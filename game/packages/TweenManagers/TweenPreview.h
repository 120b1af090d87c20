#pragma once
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "packages/TweenManagers/SequenceManager.h"
#include "packages/TweenManagers/TweenManager.h"

namespace Quorvane::TweenManagers {

// Editor lists of tween and sequence components to preview; the running game does nothing with it.
class TweenPreview : public engine::Behaviour {
public:
    const std::vector<engine::Ref<TweenManager>>& PreviewableTweens() const { return previewableTweens; }
    const std::vector<engine::Ref<SequenceManager>>& PreviewableSequences() const { return previewableSequences; }
    void SetPreviewableTweens(std::vector<engine::Ref<TweenManager>> v) { previewableTweens = std::move(v); }
    void SetPreviewableSequences(std::vector<engine::Ref<SequenceManager>> v) { previewableSequences = std::move(v); }

private:
    std::vector<engine::Ref<TweenManager>> previewableTweens;
    std::vector<engine::Ref<SequenceManager>> previewableSequences;
};

}  // namespace Quorvane::TweenManagers
