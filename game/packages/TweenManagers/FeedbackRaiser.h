#pragma once
#include <functional>
#include <memory>

#include "engine/core/Event.h"

namespace Quorvane::TweenManagers {

// A tween callback that raises `list` when it fires, if the list still exists: tweens may outlive
// the settings record that made them.
inline std::function<void()> Raiser(const std::shared_ptr<engine::FeedbackList<>>& list) {
    std::weak_ptr<engine::FeedbackList<>> weak = list;
    return [weak] {
        if (auto l = weak.lock()) l->Invoke();
    };
}

}  // namespace Quorvane::TweenManagers
