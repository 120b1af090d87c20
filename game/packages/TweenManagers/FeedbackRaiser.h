#pragma once
#include <functional>
#include <memory>

#include "engine/core/Event.h"

namespace Quorvane::TweenManagers {

// Alive exactly as long as the object that holds it, at that address: a copy or a move gets a token of
// its own, and an assignment keeps the one it has.
class LifeToken {
public:
    LifeToken() = default;
    LifeToken(const LifeToken&) {}
    LifeToken& operator=(const LifeToken&) { return *this; }
    ~LifeToken() = default;
    std::weak_ptr<const void> Watch() const { return alive; }

private:
    std::shared_ptr<const char> alive = std::make_shared<const char>();
};

// A tween callback that raises the record's list as the record holds it when the callback fires (a list
// put in after the tween was made is the one raised; none raises nothing). Tweens may outlive the
// record that made them: once it is gone, the callback does nothing.
template <class Record>
std::function<void()> Raiser(const Record& record, std::shared_ptr<engine::FeedbackList<>> Record::*list) {
    return [watch = record.Life.Watch(), owner = &record, list] {
        if (watch.expired()) return;
        // Held here, so that a listener that destroys the record leaves the list alive until it is done.
        if (std::shared_ptr<engine::FeedbackList<>> current = owner->*list) current->Invoke();
    };
}

}  // namespace Quorvane::TweenManagers
