/*
 * Runs the time line of single tweens and sequences. Tick works off the delay, starts the tween up
 * and calls MoveTo, which plays the cycles and fires callbacks; Seek and SeekEnd set a position
 * silently. A sequence is itself a tween whose ApplyCycle moves its members through Goto, so
 * sequences can nest. Callbacks may kill, restart or complete the tween that runs them: such calls
 * raise epoch, and code that has fired a callback compares it and stops if it changed.
 */
#include "engine/tween/detail/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Event.h"
#include "engine/tween/TweenSystem.h"

namespace engine::tween::detail {

double TweenCore::Total() const {
    // Infinity lets an endless tween go through the same comparisons and clamps as a finite one.
    if (loops < 0) return std::numeric_limits<double>::infinity();
    return duration * loops;
}

// Net progress of a full run, in units of one cycle's change. With a linear ease, three
// incremental cycles give 2 + 1 - 0 = 3, while two yoyo cycles end where they began and give 0.
double TweenCore::RunTurns() const {
    auto edge = [this](int cycle, bool atEnd) {
        const bool back = (loopType == LoopType::Yoyo && (cycle & 1) != 0) != inverted;
        return static_cast<double>(ease(atEnd != back ? 1.0f : 0.0f));
    };
    const int last = loops < 0 ? kMaxLoops - 1 : std::max(0, loops - 1);
    const double turns = loopType == LoopType::Incremental ? last : 0;
    return turns + edge(last, true) - edge(0, false);
}

void TweenCore::Fire(std::function<void()>& slot) {
    if (!slot) return;
    // The callback runs from a local, as it may replace or clear itself; moved out and back, it
    // costs no allocation where a copy would. While it runs, its slot is empty: it does not run itself again.
    std::function<void()> call = std::move(slot);
    // A moved-from std::function has an unspecified state, so it is emptied explicitly.
    slot = nullptr;
    // A callback can cause another one to fire; the outer call's markers are saved here and put
    // back afterwards.
    std::function<void()>* const outer = firing_;
    const bool outerSet = firingSet_;
    firing_ = &slot;
    firingSet_ = false;
    try {
        call();
    } catch (...) {
        // The exception stops here, so one failing callback does not break off the update.
        ReportCallbackException(std::current_exception(), "tween callback");
    }
    const bool set = firingSet_;
    firing_ = outer;
    firingSet_ = outerSet;
    // A killed tween has let go of its callbacks.
    if (!set && !dead) slot = std::move(call);
}

// If the slot's own callback is running, the mark tells Fire not to put the old function back over
// the new one, even when the new one is empty.
void TweenCore::SetCallback(std::function<void()>& slot, std::function<void()> fn) {
    if (&slot == firing_) firingSet_ = true;
    slot = std::move(fn);
}

// The order matters: Startup captures the values that Distance needs, and onStart comes last so
// that it sees the final duration. With callbacks off the tween still counts as started, so its
// onStart does not fire later.
void TweenCore::DoStartup(bool callbacks) {
    if (!initialized) {
        Startup();
        initialized = true;
    }
    if (speedBased) {
        // The duration was a speed: it becomes the time that the distance takes at that speed.
        const double speed = duration;
        // A distance of 180 at speed 90 takes 2 seconds. Clearing the flag keeps a restart from
        // converting again.
        duration = speed > 0 ? Distance() / speed : 0;
        speedBased = false;
    }
    if (!started) {
        started = true;
        if (callbacks) Fire(onStart);
    }
}

// Plays forward to an absolute position and returns false if the tween died or a callback took
// control. Silent or backward moves are handed to Seek.
bool TweenCore::MoveTo(double target, bool callbacks) {
    if (finished || dead) return !dead;
    const double total = Total();
    if (target > total) target = total;
    if (!callbacks || target < position) {
        Seek(target);
        return !dead;
    }
    const std::uint32_t ep = epoch;
    auto broken = [&] { return dead || epoch != ep; };

    if (duration <= 0) {
        // Cycles of no length: a finite tween runs all of them at once, an endless one raises one
        // cycle per advance.
        if (loops < 0) {
            ApplyCycle(1, completedLoops, true);
            if (broken()) return false;
            if (completedLoops < kMaxLoops) ++completedLoops;
            Fire(onStepComplete);
            return !broken();
        }
        // State is set before the callbacks, so they already see the tween as complete.
        position = total;
        completedLoops = loops;
        finished = completed = true;
        ApplyCycle(1, loops - 1, true);
        if (broken()) return false;
        Fire(onStepComplete);
        if (broken()) return false;
        Fire(onComplete);
        return !broken();
    }

    // One pass per cycle, so a long frame skips no step. With duration 1 and three loops, going
    // from 0.5 to 2.5 finishes two cycles, fires onStepComplete twice and leaves 0.5 for the
    // third.
    for (;;) {
        const int cycle = completedLoops;
        const double cycleStart = static_cast<double>(cycle) * duration;
        const double cycleEnd = cycleStart + duration;
        if (target < cycleEnd) {
            position = target;
            ApplyCycle(target - cycleStart, cycle, true);
            return !broken();
        }
        // The cycle ends inside this advance; the rest of the time goes on into the next one.
        position = cycleEnd;
        // Shows the exact end of the cycle before onStepComplete runs.
        ApplyCycle(duration, cycle, true);
        if (broken()) return false;
        const bool last = loops >= 0 && cycle + 1 >= loops;
        if (last) {
            completedLoops = loops;
            finished = completed = true;
        } else if (cycle < kMaxLoops) {
            completedLoops = cycle + 1;
        }
        Fire(onStepComplete);
        if (broken()) return false;
        if (last) {
            Fire(onComplete);
            return !broken();
        }
        // Landing exactly on a boundary belongs to the next cycle's start, as it does in Seek.
        if (target == cycleEnd) {
            ApplyCycle(0, completedLoops, true);
            return !broken();
        }
    }
}

// Jumps to a position in either direction without callbacks. It clears finished unless it lands on
// the end, which lets a rewound tween play again.
void TweenCore::Seek(double target) {
    const double total = Total();
    // A tween of zero total length is left out here, so that seeking it to 0 shows its start and
    // not its end.
    if (loops >= 0 && target >= total && total > 0) {
        SeekEnd();
        return;
    }
    target = std::clamp(target, 0.0, total);
    position = target;
    finished = false;
    if (target <= 0) {
        completedLoops = 0;
        ApplyCycle(0, 0, false);
        return;
    }
    // Only endless tweens get here without a duration: a finite one has total 0 and returned
    // above.
    if (duration <= 0) {
        ApplyCycle(1, completedLoops, false);
        return;
    }
    const double q = std::floor(target / duration);
    // Compared as a double first, because converting a value too large for int is undefined. With
    // duration 2, target 5 gives cycle 2 and 1 second into it.
    int cycle = q >= static_cast<double>(kMaxLoops) ? kMaxLoops : static_cast<int>(q);
    // Rounding just below the total could otherwise give a cycle past the last one.
    if (loops >= 0 && cycle > loops - 1) cycle = loops - 1;
    completedLoops = cycle;
    ApplyCycle(target - static_cast<double>(cycle) * duration, cycle, false);
}

// Needs a finite loop count. Complete and Seek check for it, and sequence members are made finite
// when appended.
void TweenCore::SeekEnd() {
    position = Total();
    completedLoops = loops;
    finished = completed = true;
    ApplyCycle(duration > 0 ? duration : 1, loops - 1, false);
}

void TweenCore::Tick(double dt) {
    // Members are moved by their sequence; ticking them too would advance them twice.
    if (dead || !playing || parent) return;
    if (liveness && !liveness->alive) {
        KillNow();
        return;
    }
    if (!delayDone) {
        elapsedDelay += dt;
        if (elapsedDelay < delay) return;
        // With delay 0.5 and two ticks of 0.3, the second leaves 0.1 for the motion.
        dt = elapsedDelay - delay;  // the delay's leftover goes into the motion
        delayDone = true;
    }
    const std::uint32_t ep = epoch;
    if (!started) {
        DoStartup(true);
        if (dead || epoch != ep) return;
    }
    MoveTo(position + dt, true);
    // A tween that reaches its end is killed, unless a callback restarted it.
    if (!dead && epoch == ep && finished) KillNow();
}

// Skips the remaining delay and time. onStart fires if it has not yet, then onComplete, but not
// onStepComplete for the cycles skipped. An endless tween has no end to go to and is left alone.
void TweenCore::Complete() {
    if (dead || parent || loops < 0) return;
    // Raising epoch makes a MoveTo that is running further up the stack stop, if this was called
    // from a callback.
    const std::uint32_t ep = ++epoch;
    delayDone = true;
    if (!started) {
        DoStartup(true);
        if (dead || epoch != ep) return;
    }
    SeekEnd();
    Fire(onComplete);
    if (dead || epoch != ep) return;
    KillNow();
}

void TweenCore::Kill(bool complete) {
    if (dead || parent) return;
    if (complete) Complete();
    // Does nothing if Complete has killed the tween already; still needed for an endless one, or
    // one restarted in onComplete.
    KillNow();
}

void TweenCore::KillNow() {
    if (dead) return;
    // Set first, so a kill from within onKill or a member's callback returns at once.
    dead = true;
    playing = false;
    ++epoch;
    OnKilled();
    Fire(onKill);
    // Nothing can fire any more: let go of what the callbacks hold.
    onStart = onStepComplete = onComplete = onKill = nullptr;
}

void TweenCore::Restart(bool includeDelay) {
    if (dead || parent) return;
    ++epoch;
    // Shows the start values, if there are any yet. The fields are then reset here as well, since
    // an uninitialized tween skips Seek. started stays set, so onStart does not fire a second
    // time.
    if (initialized) Seek(0);
    position = 0;
    completedLoops = 0;
    finished = false;
    elapsedDelay = 0;
    delayDone = !includeDelay;
    playing = true;
}

void TweenCore::Rewind(bool includeDelay) {
    if (dead || parent) return;
    Restart(includeDelay);
    playing = false;
}

// ---- sequences ----

void SequenceCore::Append(const std::shared_ptr<TweenCore>& member) {
    // A member must be alive and without a parent, and the time line is fixed once the sequence is
    // initialized.
    if (initialized || !member || member.get() == this || member->dead || member->parent) return;
    // Refuses a sequence that already contains this one, which would close a loop of parents.
    for (const TweenCore* p = this; p; p = p->parent)
        if (p == member.get()) return;
    member->parent = this;
    // An endless member would have an infinite span and nothing could follow it.
    if (member->loops < 0) member->loops = kMaxLoops;
    // The span must be known now, so the duration is taken as seconds.
    member->speedBased = false;
    // The member's delay becomes a gap on the time line. With end_ = 2, delay 0.5 and two loops of
    // 1 second, the member starts at 2.5 and end_ becomes 4.5.
    const double start = end_ + std::max(0.0, member->delay);
    member->delay = 0;
    member->delayDone = true;
    const double span = member->Total();
    members_.push_back({member, start, span});
    end_ = start + span;
    duration = end_;
}

void SequenceCore::AppendInterval(double seconds) {
    if (initialized) return;
    end_ += std::max(0.0, seconds);
    duration = end_;
}

void SequenceCore::PrependInterval(double seconds) {
    if (initialized) return;
    seconds = std::max(0.0, seconds);
    // Shifts members together, which keeps their order and the gaps between them.
    for (auto& m : members_) m.start += seconds;
    end_ += seconds;
    duration = end_;
}

void SequenceCore::Startup() {
    initialized = true;
    duration = end_;
    timeline_ = 0;
    lastCycle_ = 0;
    // An inverted sequence plays from its end: bring every member there first.
    if (inverted) Goto(duration, false);
}

// How many of its own runs a member has moved on after a full run of this sequence. Three
// incremental cycles give 3; yoyo gives 1 for an odd count and 0 for an even one; restart gives 1.
// Inverting flips the sign.
double SequenceCore::MemberRunsPerRun() const {
    const double dir = inverted ? -1 : 1;
    const double cycles = loops < 0 ? kMaxLoops : loops;
    switch (loopType) {
        case LoopType::Incremental: return cycles * dir;
        case LoopType::Yoyo: return std::fmod(cycles, 2.0) != 0 ? dir : 0;
        case LoopType::Restart: break;
    }
    return dir;
}

void SequenceCore::OffsetMembers(int cycle) {
    // Incremental cycles go on from where the last one ended: each further cycle moves every member
    // on by one of its own runs (back by one when inverted).
    double runs = runOffset_ * MemberRunsPerRun();
    if (loopType == LoopType::Incremental) runs += static_cast<double>(cycle) * (inverted ? -1 : 1);
    // Skips the walk over the members while the cycle stays the same.
    if (runs == memberRuns_) return;
    memberRuns_ = runs;
    for (auto& m : members_) m.tween->SetRunOffset(runs);
}

void SequenceCore::ApplyCycle(double t, int cycle, bool callbacks) {
    const bool back = (loopType == LoopType::Yoyo && (cycle & 1) != 0) != inverted;
    // Comes before any Goto, so members are applied with the new cycle's offset.
    OffsetMembers(cycle);
    if (cycle != lastCycle_) {
        lastCycle_ = cycle;
        // Restart and incremental cycles begin at the origin (incremental ones with the members moved on).
        if (loopType != LoopType::Yoyo) Goto(inverted ? duration : 0, false);
    }
    // With duration 4, 1 second into a backward cycle is position 3 on the time line.
    Goto(back ? duration - t : t, callbacks);
}

void SequenceCore::Goto(double to, bool callbacks) {
    const std::uint32_t ep = epoch;
    if (to >= timeline_) {
        for (auto& m : members_) {
            // Members are stored by ascending start, so nothing further on has begun either.
            if (to < m.start) break;
            TweenCore& t = *m.tween;
            // Already at its end; a Seek on the way back clears the flag.
            if (t.finished) continue;
            const double local = std::min(to - m.start, m.span);
            if (!t.started) {
                t.DoStartup(callbacks);
                // A member's callback may have killed or restarted this sequence. Going on would
                // move members again and overwrite the timeline_ that the restart has set.
                if (dead || epoch != ep) return;
            }
            if (callbacks) t.MoveTo(local, true);
            else if (local >= m.span) t.SeekEnd();
            else t.Seek(local);
            if (dead || epoch != ep) return;
        }
    } else {
        // Goes in reverse so that, where several members drive the same value, the earliest one
        // affected writes last. Moving back fires no callbacks.
        for (auto it = members_.rbegin(); it != members_.rend(); ++it) {
            if (it->start > timeline_) continue;
            // This member ends before the target and so stays at its end, as do those before it.
            if (it->start + it->span < to) break;
            // Start values were not captured, so there is nothing to return to.
            if (!it->tween->initialized) continue;
            it->tween->Seek(std::max(0.0, to - it->start));
        }
    }
    timeline_ = to;
}

void SequenceCore::OnKilled() {
    // Calls KillNow directly, because Kill refuses tweens that have a parent. The members' onKill
    // callbacks thus run before the sequence's own.
    for (auto& m : members_) m.tween->KillNow();
}

void Register(const std::shared_ptr<TweenCore>& core) { Tweens().Add(core); }

}  // namespace engine::tween::detail
