/*
 * Turns a position within a cycle into a value and writes it to the animated target. A tweener
 * captures a start value and a change once, either at first start or immediately when turned into
 * a from-tween. From then on each step is computed from that pair and handed to the setter,
 * without reading the target again. ValueOps supplies the arithmetic, so one template serves
 * numbers, vectors and colours, while rotations have their own class.
 */
#pragma once
#include <cmath>
#include <functional>

#include "engine/math/Math.h"
#include "engine/tween/detail/TweenCore.h"

namespace engine::tween::detail {

// Arithmetic of the value kinds a tween can animate.
template <class T>
struct ValueOps {
    static T Add(const T& a, const T& b) { return a + b; }
    static T Sub(const T& a, const T& b) { return a - b; }
    static T Scale(const T& a, double s) { return a * static_cast<float>(s); }
    static double Length(const T& a) { return a.magnitude(); }
};
template <>
struct ValueOps<float> {
    static float Add(float a, float b) { return a + b; }
    static float Sub(float a, float b) { return a - b; }
    static float Scale(float a, double s) { return static_cast<float>(a * s); }
    static double Length(float a) { return std::fabs(a); }
};
// Works on all four channels and clamps none: a change may be negative, and an overshooting ease
// can push a channel outside 0..1.
template <>
struct ValueOps<Color> {
    static Color Add(const Color& a, const Color& b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
    static Color Sub(const Color& a, const Color& b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }
    static Color Scale(const Color& a, double s) {
        const float f = static_cast<float>(s);
        return {a.r * f, a.g * f, a.b * f, a.a * f};
    }
    static double Length(const Color& a) { return std::sqrt(a.r * a.r + a.g * a.g + a.b * a.b + a.a * a.a); }
};

// Fraction of the change at `t` seconds into a cycle, for a tween or a sequence member.
inline double CycleFraction(const TweenCore& c, double t, int cycle) {
    // A zero-length cycle counts as finished, which also avoids dividing by zero.
    double f = c.duration > 0 ? t / c.duration : 1.0;
    // Odd yoyo cycles run backward and `inverted` flips that, so an inverted yoyo runs cycle 0
    // backward and cycle 1 forward.
    const bool back = (c.loopType == LoopType::Yoyo && (cycle & 1) != 0) != c.inverted;
    // Mirrored before easing, so the way back retraces the same curve: 0.25 becomes ease(0.75),
    // not 1 - ease(0.25).
    if (back) f = 1.0 - f;
    return c.ease(static_cast<float>(f));
}

template <class T>
class Tweener final : public TweenCore {
public:
    using Ops = ValueOps<T>;
    Tweener(std::function<T()> get, std::function<void(const T&)> set, const T& endValue, double seconds)
        : TweenCore(false), getter_(std::move(get)), setter_(std::move(set)), end_(endValue) {
        duration = seconds;
    }

    void Startup() override {
        initialized = true;
        start_ = getter_();
        const T end = relative ? Ops::Add(start_, end_) : end_;
        // With start 2 and end value 5 the change is 3; when relative, the end is 7 and the change
        // 5.
        change_ = Ops::Sub(end, start_);
    }
    // Turns the tween around: the target jumps to `from` (or current + from) and runs back.
    void MakeFrom(const T& from, bool fromIsRelative) {
        if (initialized) return;
        initialized = true;
        const T current = getter_();
        start_ = fromIsRelative ? Ops::Add(current, from) : from;
        change_ = Ops::Sub(current, start_);
        // Written now, so the target already shows the from value before the first step.
        setter_(start_);
    }
    void MakeFromEnd() override { MakeFrom(end_, false); }
    // Needs `change_`, so it is meaningful only after Startup or MakeFrom.
    double Distance() const override { return Ops::Length(change_); }
    void ApplyCycle(double t, int cycle, bool) override {
        T base = start_;
        double turns = incrementTurns;
        if (loopType == LoopType::Incremental) turns += cycle;
        // Incremental example: start 2, change 3, cycle 2 gives base 8, and a fraction of 0.5 sets
        // 9.5.
        if (turns != 0) base = Ops::Add(start_, Ops::Scale(change_, turns));
        setter_(Ops::Add(base, Ops::Scale(change_, CycleFraction(*this, t, cycle))));
    }

private:
    std::function<T()> getter_;
    std::function<void(const T&)> setter_;
    T end_;
    T start_{};
    T change_{};
};

// Rotation through Euler angles, by rotation mode.
class RotationTweener final : public TweenCore {
public:
    RotationTweener(std::function<Quaternion()> get, std::function<void(const Quaternion&)> set,
                    const Vector3& endEuler, double seconds, RotateMode mode);
    void Startup() override;
    void MakeFrom(const Vector3& fromEuler, bool fromIsRelative);
    // The end angles are passed as absolute, whatever `relative` says.
    void MakeFromEnd() override { MakeFrom(endEuler_, false); }
    double Distance() const override;
    void ApplyCycle(double t, int cycle, bool) override;

private:
    std::function<Quaternion()> getter_;
    std::function<void(const Quaternion&)> setter_;
    Vector3 endEuler_;
    RotateMode mode_;
    Quaternion startQ_{};
    Quaternion endQ_{};
    Vector3 startE_{};
    Vector3 changeE_{};  // Euler change (FastBeyond360) or the added angles (axis-add modes)
    bool addInverse_ = false;  // from-tween of an axis-add mode: takes the added angles away
};

}  // namespace engine::tween::detail
