#pragma once

namespace Quorvane::TweenManagers {

// How a stop ends a running tween.
enum class TweenCompleteMode {
    Default = 0,  // killed where it stands
    Finish = 1,   // sent to its end (raising its completion) and killed
    Reset = 2,    // killed where it stands; the target gets back the value stored at creation
};

}  // namespace Quorvane::TweenManagers
