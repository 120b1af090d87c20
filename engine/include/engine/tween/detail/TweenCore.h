#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenTypes.h"

namespace engine::tween {
class TweenSystem;
}

namespace engine::tween::detail {

class SequenceCore;

// State of one tween or sequence. Owned by the TweenSystem (roots) or by its sequence (members);
// handles hold it weakly.
class TweenCore {
public:
    explicit TweenCore(bool isSequence) : isSequence_(isSequence) {}
    virtual ~TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    // ---- settings ----
    double delay = 0;
    double duration = 0;  // seconds of one cycle (a speed until start-up when speedBased)
    int loops = 1;        // -1: endless
    LoopType loopType = LoopType::Restart;
    UpdateType updateType = UpdateType::Normal;
    bool ignoreTimeScale = false;
    bool relative = false;
    bool inverted = false;
    bool speedBased = false;
    EaseSpec ease;
    std::function<void()> onStart, onStepComplete, onComplete, onKill;
    std::shared_ptr<LifeToken> liveness;  // the tween dies with this object

    // ---- state ----
    SequenceCore* parent = nullptr;
    double elapsedDelay = 0;
    bool delayDone = false;
    double position = 0;     // on the timeline of all cycles, delay excluded
    int completedLoops = 0;  // also the index of the running cycle
    bool playing = true;
    bool initialized = false;  // start values read
    bool started = false;      // start callback raised
    bool completed = false;    // reached its end at least once
    bool finished = false;     // standing at its end
    bool dead = false;
    std::uint32_t epoch = 0;   // bumped by every jump (restart, rewind, complete, kill)
    // Cycles' changes added to every value: how far an enclosing incremental sequence has moved
    // this tween on.
    double incrementTurns = 0;

    bool isSequence() const { return isSequence_; }
    double Total() const;

    // Root operations (a member of a sequence ignores them).
    void Tick(double dt);
    void Complete();
    void Kill(bool complete);
    void Restart(bool includeDelay);
    void Rewind(bool includeDelay);

    // Timeline movement, also used by sequences on their members.
    void DoStartup(bool callbacks);
    bool MoveTo(double target, bool callbacks);  // forward, raising cycle and completion callbacks
    void Seek(double target);                    // either way, silently
    void SeekEnd();                              // to the end of the last cycle, silently
    void KillNow();

    // Reads the start values; called once, at the first start (or at once for a from-tween).
    virtual void Startup() = 0;
    // The distance covered by one cycle, for speed-based durations.
    virtual double Distance() const { return 0; }
    // Puts the target at `t` seconds into cycle `cycle`.
    virtual void ApplyCycle(double t, int cycle, bool callbacks) = 0;
    virtual void OnKilled() {}
    // From-tween from the configured end value back to the current value.
    virtual void MakeFromEnd() {}
    // Moves the tween on by `runs` whole runs (all its cycles), for an enclosing incremental sequence.
    virtual void SetRunOffset(double runs) { incrementTurns = runs * RunTurns(); }
    // The change from the start of the first cycle to the end of the last, in cycles' changes.
    double RunTurns() const;

    // Sets one of the callbacks above, also from inside that callback.
    void SetCallback(std::function<void()>& slot, std::function<void()> fn);

protected:
    void Fire(std::function<void()>& slot);

private:
    bool isSequence_;
    std::function<void()>* firing_ = nullptr;  // the callback running now
    bool firingSet_ = false;                   // it was set anew while running
};

class SequenceCore final : public TweenCore {
public:
    SequenceCore() : TweenCore(true) { duration = 0; }
    struct Member {
        std::shared_ptr<TweenCore> tween;
        double start;
        double span;
    };
    void Append(const std::shared_ptr<TweenCore>& member);
    void AppendInterval(double seconds);
    void PrependInterval(double seconds);
    const std::vector<Member>& members() const { return members_; }

    void Startup() override;
    void ApplyCycle(double t, int cycle, bool callbacks) override;
    void OnKilled() override;
    void SetRunOffset(double runs) override { runOffset_ = runs; }

private:
    void Goto(double to, bool callbacks);
    // The members' runs from the sequence's start state to its end state.
    double MemberRunsPerRun() const;
    void OffsetMembers(int cycle);
    std::vector<Member> members_;
    double end_ = 0;
    double timeline_ = 0;
    int lastCycle_ = 0;
    double runOffset_ = 0;     // whole runs of this sequence, from an enclosing incremental one
    double memberRuns_ = 0;    // what the members were last moved on by
};

void Register(const std::shared_ptr<TweenCore>& core);

}  // namespace engine::tween::detail
