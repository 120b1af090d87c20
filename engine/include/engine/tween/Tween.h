#pragma once
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/core/Routine.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenTypes.h"
#include "engine/tween/detail/Tweener.h"

namespace engine::tween {

// Awaitable for routines: `co_await tween.WaitForCompletion();`. Resumes at once when its condition
// already holds, otherwise on the first frame at which it does.
struct TweenWait : WaitUntil {
    bool await_ready() const { return !condition || condition(); }
};

// Weak handle to a tween or sequence. Every operation on a dead tween (killed or completed) does
// nothing, and a tween appended to a sequence ignores kill, complete, restart, rewind, play and pause:
// it belongs to its sequence. A new tween plays by itself from the next update of its moment.
class Tween {
public:
    Tween() = default;

    bool IsActive() const;    // alive (neither killed nor completed)
    bool IsPlaying() const;   // alive and not paused (a member reports its sequence)
    bool IsInSequence() const;
    bool HasStarted() const;
    bool IsComplete() const;  // has reached its end at least once (a member inside its sequence)
    int Loops() const;        // -1 endless; 0 for a dead tween
    int CompletedLoops() const;
    float Duration() const;   // of one cycle
    float Delay() const;
    float Elapsed() const;    // seconds into all cycles, delay excluded

    // Settings; meant for the moment after creation, before the first update.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);  // 0 plays once, below -1 means -1
    Tween& SetDelay(float seconds);
    Tween& SetUpdate(UpdateType type, bool ignoreTimeScale = false);
    Tween& SetRelative(bool value = true);  // no effect once the start values are read (from-tweens)
    Tween& SetInverted(bool value = true);  // until the tween starts, from-tweens included
    Tween& SetSpeedBased(bool value = true);
    Tween& SetEase(Ease ease);
    Tween& SetEase(Ease ease, float amplitude, float period = 0.0f);
    Tween& SetEase(const AnimationCurve& curve);
    Tween& SetTarget(const std::shared_ptr<LifeToken>& liveness);
    Tween& OnStart(std::function<void()> fn);
    Tween& OnStepComplete(std::function<void()> fn);
    Tween& OnComplete(std::function<void()> fn);
    Tween& OnKill(std::function<void()> fn);

    // Sends the tween to its end, raises its completion and kills it; an endless tween has no end
    // and is left alone.
    void Complete();
    // Kills where it stands (after Complete when `complete`).
    void Kill(bool complete = false);
    void Restart(bool includeDelay = true);
    void Rewind(bool includeDelay = true);  // back to the start, paused
    void Play();
    void Pause();

    TweenWait WaitForStart() const;
    TweenWait WaitForCompletion() const;  // also ends when the tween is killed
    TweenWait WaitForKill() const;

    explicit operator bool() const { return IsActive(); }

protected:
    explicit Tween(std::weak_ptr<detail::TweenCore> core) : core_(std::move(core)) {}
    std::shared_ptr<detail::TweenCore> Live() const;    // null when dead
    std::shared_ptr<detail::TweenCore> Root() const;    // null when dead or in a sequence
    std::weak_ptr<detail::TweenCore> core_;

    template <class T>
    friend Tween To(std::function<T()>, std::function<void(const T&)>, const T&, float);
    friend Tween ToRotation(std::function<Quaternion()>, std::function<void(const Quaternion&)>, const Vector3&,
                            float, RotateMode);
    friend class Sequence;

public:
    // Turns a just-made tween around: the target is set at once to `from` (or its current value plus
    // `from` when `isRelative`) and the tween runs back to the value it held.
    template <class T>
    Tween& From(const T& from, bool isRelative = false);
    // From the configured end value back to the current one.
    Tween& From();
};

class Sequence : public Tween {
public:
    Sequence() = default;
    // A member plays after what is already in the sequence: its delay becomes a pause before it,
    // an endless member gets kMaxLoops, and its speed-based mode is dropped. Only before the
    // sequence starts; a dead tween or one already in a sequence is ignored.
    Sequence& Append(const Tween& member);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    std::size_t MemberCount() const;

private:
    explicit Sequence(std::weak_ptr<detail::TweenCore> core) : Tween(std::move(core)) {}
    friend Sequence NewSequence();
    std::shared_ptr<detail::SequenceCore> Seq() const;
};

// A tween of any value through a getter and a setter (float, Vector2, Vector3, Color).
template <class T>
Tween To(std::function<T()> getter, std::function<void(const T&)> setter, const T& endValue, float duration) {
    auto core = std::make_shared<detail::Tweener<T>>(std::move(getter), std::move(setter), endValue, duration);
    detail::Register(core);
    return Tween(core);
}

// A rotation toward Euler angles (degrees) by `mode`.
Tween ToRotation(std::function<Quaternion()> getter, std::function<void(const Quaternion&)> setter,
                 const Vector3& endEuler, float duration, RotateMode mode = RotateMode::Fast);

Sequence NewSequence();

template <class T>
Tween& Tween::From(const T& from, bool isRelative) {
    if (auto c = Live()) {
        if (auto* t = dynamic_cast<detail::Tweener<T>*>(c.get())) t->MakeFrom(from, isRelative);
        else if constexpr (std::is_same_v<T, Vector3>) {
            if (auto* r = dynamic_cast<detail::RotationTweener*>(c.get())) r->MakeFrom(from, isRelative);
        }
    }
    return *this;
}

}  // namespace engine::tween
