/*
 * Tweens a rotation that is read through a getter and written through a setter. Startup or
 * MakeFrom captures the start and the change once, in the form the rotate mode needs, and
 * ApplyCycle computes each frame's rotation from these values, not from the last frame, so errors
 * do not pile up. Fast works on quaternions, while the other modes keep Euler angles and so can go
 * past a full turn.
 */
#include <algorithm>
#include <cmath>

#include "engine/tween/detail/Tweener.h"

namespace engine::tween::detail {
namespace {

// `delta` turned `times` times: the same axis, the angle multiplied.
Quaternion Power(const Quaternion& delta, double times) {
    // Rounding can push w slightly beyond 1, where acos gives NaN.
    const float w = std::clamp(delta.w, -1.0f, 1.0f);
    const float s = std::sqrt(std::max(0.0f, 1.0f - w * w));
    // With almost no sine of the half angle there is no axis to divide out, and the rotation is as
    // good as none.
    if (s < 1e-6f) return Quaternion::identity();
    const float angleDeg = 2.0f * std::acos(w) * Mathf::Rad2Deg;
    return Quaternion::AngleAxis(angleDeg * static_cast<float>(times), Vector3{delta.x / s, delta.y / s, delta.z / s});
}

}  // namespace

RotationTweener::RotationTweener(std::function<Quaternion()> get, std::function<void(const Quaternion&)> set,
                                 const Vector3& endEuler, double seconds, RotateMode mode)
    : TweenCore(false), getter_(std::move(get)), setter_(std::move(set)), endEuler_(endEuler), mode_(mode) {
    duration = seconds;
}

// The getter is read here and not in the constructor, so the tween starts from the rotation at the
// time it begins to play.
void RotationTweener::Startup() {
    initialized = true;
    startQ_ = getter_();
    switch (mode_) {
        case RotateMode::Fast:
            endQ_ = Quaternion::Euler(relative ? startQ_.eulerAngles() + endEuler_ : endEuler_);
            break;
        case RotateMode::FastBeyond360:
            // The Euler difference keeps whole turns: from 0 to 720 is two turns, which a
            // quaternion end value would lose.
            startE_ = startQ_.eulerAngles();
            changeE_ = (relative ? startE_ + endEuler_ : endEuler_) - startE_;
            break;
        case RotateMode::WorldAxisAdd:
        case RotateMode::LocalAxisAdd:
            changeE_ = endEuler_;
            addInverse_ = false;
            break;
    }
}

// Makes the current rotation the end and moves the start away from it. Setting initialized keeps
// DoStartup from calling Startup, which would overwrite these values.
void RotationTweener::MakeFrom(const Vector3& from, bool fromIsRelative) {
    if (initialized) return;
    initialized = true;
    const Quaternion current = getter_();
    switch (mode_) {
        case RotateMode::Fast:
            startQ_ = Quaternion::Euler(fromIsRelative ? current.eulerAngles() + from : from);
            endQ_ = current;
            break;
        case RotateMode::FastBeyond360:
            startE_ = fromIsRelative ? current.eulerAngles() + from : from;
            changeE_ = current.eulerAngles() - startE_;
            startQ_ = Quaternion::Euler(startE_);
            break;
        case RotateMode::WorldAxisAdd:
            startQ_ = Quaternion::Euler(from) * current;
            changeE_ = from;
            // The start already includes the added rotation, so ApplyCycle takes it away again: at
            // fraction 1 the inverse cancels it and leaves the rotation read here.
            addInverse_ = true;
            break;
        case RotateMode::LocalAxisAdd:
            startQ_ = current * Quaternion::Euler(from);
            changeE_ = from;
            addInverse_ = true;
            break;
    }
    // The start is shown at once, before the first tick.
    setter_(startQ_);
}

// Used to turn a speed into a duration, so it is in degrees and needs the start values to be set.
double RotationTweener::Distance() const {
    if (mode_ == RotateMode::Fast) return Quaternion::Angle(startQ_, endQ_);
    return changeE_.magnitude();
}

void RotationTweener::ApplyCycle(double t, int cycle, bool) {
    const float f = static_cast<float>(CycleFraction(*this, t, cycle));
    // Whole runs already behind this cycle; the pose is moved on by that many full changes.
    const double turns = (loopType == LoopType::Incremental ? cycle : 0) + incrementTurns;
    Quaternion q;
    switch (mode_) {
        case RotateMode::Fast: {
            if (turns == 0) {
                q = Quaternion::SlerpUnclamped(startQ_, endQ_, f);
            } else {
                // From 0 to 30 degrees about one axis with turns = 2, the base is 60 and the
                // target 90, so f = 0.5 gives 75.
                const Quaternion delta = endQ_ * Quaternion::Inverse(startQ_);
                const Quaternion base = Power(delta, turns) * startQ_;
                q = Quaternion::SlerpUnclamped(base, delta * base, f);
            }
            break;
        }
        case RotateMode::FastBeyond360:
            q = Quaternion::Euler(startE_ + changeE_ * (static_cast<float>(turns) + f));
            break;
        case RotateMode::WorldAxisAdd:
        case RotateMode::LocalAxisAdd: {
            Quaternion d = Quaternion::Euler(changeE_ * (static_cast<float>(turns) + f));
            // Inverts the finished rotation instead of negating its angles, as the two differ once
            // more than one axis turns.
            if (addInverse_) d = Quaternion::Inverse(d);
            q = mode_ == RotateMode::WorldAxisAdd ? d * startQ_ : startQ_ * d;
            break;
        }
    }
    setter_(q);
}

}  // namespace engine::tween::detail
