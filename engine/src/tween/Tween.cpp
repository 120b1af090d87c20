/*
 * Implements the handles through which callers set up and control tweens. A handle holds a weak
 * reference, so it does not keep its tween alive, and calls on one that has ended do nothing or
 * return a neutral value. Setters and playback calls reach the core through Live or Root; Root
 * also refuses members of a sequence, whose timing belongs to the parent. Setters return the
 * handle itself for chaining.
 */
#include "engine/tween/Tween.h"

#include <algorithm>

namespace engine::tween {

using detail::TweenCore;

// A killed core may still be held somewhere, so a successful lock is not enough and the dead flag
// counts too.
std::shared_ptr<TweenCore> Tween::Live() const {
    auto c = core_.lock();
    return c && !c->dead ? c : nullptr;
}

std::shared_ptr<TweenCore> Tween::Root() const {
    auto c = Live();
    return c && !c->parent ? c : nullptr;
}

bool Tween::IsActive() const { return Live() != nullptr; }

// A member's own playing flag is not consulted: the outermost sequence decides for the whole tree.
bool Tween::IsPlaying() const {
    auto c = Live();
    if (!c) return false;
    const TweenCore* root = c.get();
    while (root->parent) root = root->parent;
    return !root->dead && root->playing;
}

bool Tween::IsInSequence() const {
    auto c = Live();
    return c && c->parent;
}

// Asks the core even when it is dead, so the answer stays right for as long as something still
// holds it. The getters below that lock directly do the same.
bool Tween::HasStarted() const {
    auto c = core_.lock();
    return c && c->started;
}

bool Tween::IsComplete() const {
    auto c = core_.lock();
    return c && c->completed;
}

int Tween::Loops() const {
    auto c = Live();
    return c ? c->loops : 0;
}

int Tween::CompletedLoops() const {
    auto c = core_.lock();
    return c ? c->completedLoops : 0;
}

// Length of one cycle without the delay. For a speed-based tween it is the speed until startup
// converts it.
float Tween::Duration() const {
    auto c = core_.lock();
    return c ? static_cast<float>(c->duration) : 0.0f;
}

float Tween::Delay() const {
    auto c = core_.lock();
    return c ? static_cast<float>(c->delay) : 0.0f;
}

// Counts across cycles, without the delay: half way through the second cycle of a 2 second tween
// it is 3.
float Tween::Elapsed() const {
    auto c = core_.lock();
    return c ? static_cast<float>(c->position) : 0.0f;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (auto c = Root()) {
        // Below zero means endless and is stored as -1, so -5 becomes -1; 0 becomes a single
        // cycle.
        c->loops = loops < -1 ? -1 : (loops == 0 ? 1 : loops);
        c->loopType = type;
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (auto c = Root()) {
        c->delay = std::max(0.0f, seconds);
        // Once the tween has started, a new delay takes effect only through a restart that
        // includes it.
        if (!c->started) c->delayDone = false;
    }
    return *this;
}

Tween& Tween::SetUpdate(UpdateType type, bool ignoreTimeScale) {
    if (auto c = Root()) {
        c->updateType = type;
        c->ignoreTimeScale = ignoreTimeScale;
    }
    return *this;
}

Tween& Tween::SetRelative(bool value) {
    // The flag is read when the start values are captured, so a later change is ignored.
    if (auto c = Root(); c && !c->initialized) c->relative = value;
    return *this;
}

Tween& Tween::SetInverted(bool value) {
    // Only the direction of play: a from-tween, whose start values are read already, takes it too.
    if (auto c = Root(); c && !c->started) c->inverted = value;
    return *this;
}

Tween& Tween::SetSpeedBased(bool value) {
    // Startup converts the speed just once, hence the check for started. A sequence is refused
    // because its duration comes from its members.
    if (auto c = Root(); c && !c->started && !c->isSequence()) c->speedBased = value;
    return *this;
}

Tween& Tween::SetEase(Ease ease) { return SetEase(ease, kDefaultOvershoot, 0.0f); }

Tween& Tween::SetEase(Ease ease, float amplitude, float period) {
    // The null curve drops one set earlier, which would otherwise win over the kind.
    if (auto c = Live()) c->ease = EaseSpec{ease, amplitude, period, nullptr};
    return *this;
}

Tween& Tween::SetEase(const AnimationCurve& curve) {
    // Kind, amplitude and period stay as they were and apply if the curve has no keys.
    if (auto c = Live()) c->ease.curve = std::make_shared<const AnimationCurve>(curve);
    return *this;
}

Tween& Tween::SetTarget(const std::shared_ptr<LifeToken>& liveness) {
    // Tick looks at this token before each advance and kills the tween, without onComplete, once
    // it is no longer alive.
    if (auto c = Live()) c->liveness = liveness;
    return *this;
}

Tween& Tween::OnStart(std::function<void()> fn) {
    // Goes through SetCallback rather than a plain assignment, so that a callback can replace
    // itself while it runs.
    if (auto c = Live()) c->SetCallback(c->onStart, std::move(fn));
    return *this;
}
Tween& Tween::OnStepComplete(std::function<void()> fn) {
    if (auto c = Live()) c->SetCallback(c->onStepComplete, std::move(fn));
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> fn) {
    if (auto c = Live()) c->SetCallback(c->onComplete, std::move(fn));
    return *this;
}
Tween& Tween::OnKill(std::function<void()> fn) {
    if (auto c = Live()) c->SetCallback(c->onKill, std::move(fn));
    return *this;
}

Tween& Tween::From() {
    if (auto c = Root()) c->MakeFromEnd();
    return *this;
}

void Tween::Complete() {
    if (auto c = Root()) c->Complete();
}
void Tween::Kill(bool complete) {
    if (auto c = Root()) c->Kill(complete);
}
void Tween::Restart(bool includeDelay) {
    if (auto c = Root()) c->Restart(includeDelay);
}
void Tween::Rewind(bool includeDelay) {
    if (auto c = Root()) c->Rewind(includeDelay);
}
void Tween::Play() {
    if (auto c = Root()) c->playing = true;
}
void Tween::Pause() {
    if (auto c = Root()) c->playing = false;
}

// The waits hold weak references and count a dead or vanished tween as done, so a kill cannot
// leave a waiter hanging.
TweenWait Tween::WaitForStart() const {
    std::weak_ptr<TweenCore> w = core_;
    return TweenWait{{[w] {
        auto c = w.lock();
        return !c || c->dead || c->started;
    }}};
}

// Also ends when the tween is killed early, so it does not prove that the end was reached.
TweenWait Tween::WaitForCompletion() const {
    std::weak_ptr<TweenCore> w = core_;
    return TweenWait{{[w] {
        auto c = w.lock();
        return !c || c->dead || c->completed;
    }}};
}

TweenWait Tween::WaitForKill() const {
    std::weak_ptr<TweenCore> w = core_;
    return TweenWait{{[w] {
        auto c = w.lock();
        return !c || c->dead;
    }}};
}

std::shared_ptr<detail::SequenceCore> Sequence::Seq() const {
    auto c = Live();
    if (!c || !c->isSequence()) return nullptr;
    // The static cast is valid only because isSequence was checked above.
    return std::static_pointer_cast<detail::SequenceCore>(c);
}

Sequence& Sequence::Append(const Tween& member) {
    auto s = Seq();
    auto m = member.Live();
    // A dead member or sequence makes this a no-op. On success the member's Root is null, so its
    // loops and delay can no longer be changed through its handle.
    if (s && m) s->Append(m);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (auto s = Seq()) s->AppendInterval(seconds);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (auto s = Seq()) s->PrependInterval(seconds);
    return *this;
}

std::size_t Sequence::MemberCount() const {
    auto s = Seq();
    return s ? s->members().size() : 0;
}

Sequence NewSequence() {
    auto core = std::make_shared<detail::SequenceCore>();
    // The returned handle is weak, so the core is registered while the local shared pointer still
    // holds it.
    detail::Register(core);
    return Sequence(std::weak_ptr<TweenCore>(core));
}

// The getter is not called here; the start rotation is read at startup, or earlier by a
// from-tween.
Tween ToRotation(std::function<Quaternion()> getter, std::function<void(const Quaternion&)> setter,
                 const Vector3& endEuler, float duration, RotateMode mode) {
    auto core = std::make_shared<detail::RotationTweener>(std::move(getter), std::move(setter), endEuler, duration, mode);
    detail::Register(core);
    return Tween(std::weak_ptr<TweenCore>(core));
}

}  // namespace engine::tween
