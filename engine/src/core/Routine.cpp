/*
 * Runs coroutines on behalf of components. StartRoutine takes the coroutine over and runs its
 * first step; an awaited wait is stored in the shared RoutineState, and ResumeRoutines later
 * resumes the routines whose wait is over. Component and engine each list the state, and both
 * lists drop it once finished. Stopping a routine from within its own step only records the
 * request, because destroying a coroutine that is not suspended is undefined behaviour.
 */
#include "engine/core/Routine.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

// Waits must not miss their frame by a rounding error of summed frame times.
static constexpr double kWaitTolerance = 1e-6;

class RoutineScheduler {
public:
    static void Finish(RoutineState& s) {
        if (s.root) {
            s.root.destroy();
            // With the handle cleared, a second Finish skips the destroy.
            s.root = {};
        }
        s.finished_ = true;
    }

    static void Resume(RoutineState& s) {
        if (!s.root || s.finished_) return;
        s.running = true;
        // Cleared before resuming, because the coroutine stores its next wait during resume();
        // clearing afterwards would lose it.
        s.wait = RoutineWait{};
        // top is the coroutine that last called SetWait, which need not be root.
        s.top.resume();
        s.running = false;
        if (s.error) {
            std::string where = "routine";
            if (s.owner && !s.owner->destroyed()) where += " of " + TypeNameOf(*s.owner);
            auto err = s.error;
            // The error is moved out and the coroutine destroyed first, so reporting code meets a
            // routine that is already finished.
            s.error = nullptr;
            Finish(s);
            ReportException(err, where);
        } else if (s.finished_ || s.stopRequested) {
            Finish(s);
        }
    }

    static bool Ready(RoutineState& s) {
        const RoutineWait& w = s.wait;
        // SetWait stamps the current frame, so a wait made in frame 10 is first tested in frame
        // 11, even for zero seconds or a condition that already holds.
        if (Time::frameCount() <= w.frame) return false;
        switch (w.kind) {
            case RoutineWait::Kind::None:
            case RoutineWait::Kind::NextFrame: return true;
            case RoutineWait::Kind::ScaledUntil: return Time::timeAsDouble() + kWaitTolerance >= w.until;
            case RoutineWait::Kind::RealtimeUntil: return Time::realtimeSinceStartup() + kWaitTolerance >= w.until;
            // An empty condition counts as met; calling an empty std::function would throw.
            case RoutineWait::Kind::Condition: return !w.condition || w.condition();
        }
        return true;
    }

    static void SetWait(Routine::Handle h, RoutineWait w) {
        RoutineState* s = h.promise().state;
        if (!s) return;
        s->top = h;
        w.frame = Time::frameCount();
        s->wait = std::move(w);
    }
};

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!routine) return {};
    if (destroyed() || !gameObject().activeInHierarchy()) {
        Log::Error("Routine couldn't be started because the object '" + name() + "' is inactive or destroyed");
        return {};
    }
    Engine& e = Engine::Current();
    auto h = routine.release();
    auto state = std::make_shared<RoutineState>();
    state->root = h;
    state->top = h;
    state->owner = this;
    // SetWait finds the state through this plain pointer; the shared pointers in the lists keep it
    // alive.
    h.promise().state = state.get();
    routines_.push_back(state);
    e.routines_.push_back(state);
    ++e.callDepth_;
    RoutineScheduler::Resume(*state);  // the first step runs at once
    --e.callDepth_;
    std::erase_if(routines_, [](const auto& r) { return r->finished(); });
    return state;
}

void Component::StopRoutine(const RoutineHandle& handle) {
    auto s = handle.lock();
    if (!s || s->owner != this || s->finished()) return;
    if (s->running)
        s->stopRequested = true;  // ends when it next suspends
    else
        RoutineScheduler::Finish(*s);
}

void Component::StopAllRoutines() {
    // Iterates over a copy: destroying a coroutine runs the destructors of its locals, and those
    // may start or stop routines and so change routines_.
    auto list = routines_;
    for (auto& s : list) {
        if (s->finished()) continue;
        if (s->running)
            s->stopRequested = true;
        else
            RoutineScheduler::Finish(*s);
    }
    std::erase_if(routines_, [](const auto& r) { return r->finished(); });
}

void Engine::ResumeRoutines() {
    // Routines started during this pass wait for the next frame.
    auto lease = routineSnapshots_.Take();
    std::vector<std::shared_ptr<RoutineState>>& snapshot = *lease;
    // The copied shared pointers also keep each state alive while a resumed routine changes the
    // engine's list.
    snapshot.assign(routines_.begin(), routines_.end());
    for (auto& s : snapshot) {
        if (s->finished() || s->stopRequested || !s->root) continue;
        bool ready = false;
        try {
            ready = RoutineScheduler::Ready(*s);
        } catch (...) {
            // A condition that throws ends its own routine; the pass goes on with the others.
            RoutineScheduler::Finish(*s);
            ReportException(std::current_exception(), "routine wait condition");
            continue;
        }
        if (!ready) continue;
        ++callDepth_;
        RoutineScheduler::Resume(*s);
        --callDepth_;
    }
    std::erase_if(routines_, [](const auto& r) { return r->finished(); });
    for (auto& s : snapshot)
        if (s->finished() && s->owner && !s->owner->destroyed())
            std::erase_if(s->owner->routines_, [](const auto& r) { return r->finished(); });
}

void WaitForSeconds::await_suspend(Routine::Handle h) const {
    RoutineWait w;
    w.kind = RoutineWait::Kind::ScaledUntil;
    // A deadline in scaled time: waiting 0.5 at time 2.0 gives 2.5, and a frame at 2.4999995
    // already passes thanks to kWaitTolerance.
    w.until = Time::timeAsDouble() + seconds;
    RoutineScheduler::SetWait(h, std::move(w));
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
    RoutineWait w;
    w.kind = RoutineWait::Kind::RealtimeUntil;
    w.until = Time::realtimeSinceStartup() + seconds;
    RoutineScheduler::SetWait(h, std::move(w));
}

void NextFrame::await_suspend(Routine::Handle h) const {
    RoutineWait w;
    w.kind = RoutineWait::Kind::NextFrame;
    RoutineScheduler::SetWait(h, std::move(w));
}

void WaitUntil::await_suspend(Routine::Handle h) const {
    RoutineWait w;
    w.kind = RoutineWait::Kind::Condition;
    w.condition = condition;
    RoutineScheduler::SetWait(h, std::move(w));
}

}  // namespace engine
