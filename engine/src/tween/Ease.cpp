/*
 * Maps the progress of a tween, normally 0 to 1, to an eased fraction. EaseSpec is the entry point
 * for a tween: it samples a custom curve if that has keys, and otherwise passes its kind,
 * amplitude and period to Evaluate. Evaluate computes the simple shapes in place and leaves the
 * power, bounce, elastic and flash families to the helpers above it. The functions keep no state,
 * so the same input gives the same result.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>

#include "engine/tween/AnimationCurve.h"

namespace engine::tween {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

double Pow(double t, int n) {
    double r = 1;
    for (int i = 0; i < n; ++i) r *= t;
    return r;
}
double In(double t, int n) { return Pow(t, n); }
double Out(double t, int n) { return 1.0 - Pow(1.0 - t, n); }
// The factors make the two halves meet at 0.5. For n = 2, t = 0.25 gives 2 * 0.0625 = 0.125, and t
// = 0.75 gives 1 - 0.25 / 2 = 0.875.
double InOut(double t, int n) {
    return t < 0.5 ? Pow(2.0, n - 1) * Pow(t, n) : 1.0 - Pow(-2.0 * t + 2.0, n) / 2.0;
}

double BounceOut(double t) {
    constexpr double k = 7.5625;
    if (t < 1.0 / 2.75) return k * t * t;
    if (t < 2.0 / 2.75) {
        t -= 1.5 / 2.75;
        return k * t * t + 0.75;
    }
    if (t < 2.5 / 2.75) {
        t -= 2.25 / 2.75;
        return k * t * t + 0.9375;
    }
    t -= 2.625 / 2.75;
    return k * t * t + 0.984375;
}

// Amplitude below 1 cannot reach the end value; the phase shift keeps the curve at 0 for t = 0.
void ElasticShape(double& a, double& p, double& s, double defaultPeriod) {
    // A period of 0 asks for the default; it also must not reach the divisions by p in Elastic.
    if (p == 0) p = defaultPeriod;
    if (a < 1) {
        a = 1;
        s = p / 4;
    } else {
        // Chosen so that a * sin(s * 2pi / p) = 1, which cancels the offset of 1 at the start of
        // OutElastic. For a = 1 this is p / 4, the same as the branch above.
        s = p / kTwoPi * std::asin(1.0 / a);
    }
}

double Elastic(Ease kind, double t, double a, double p) {
    // The ends are returned exactly, because the exponential does not reach zero: 2^-10 would
    // leave an error of up to about 0.001.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    double s = 0;
    switch (kind) {
        case Ease::InElastic: {
            ElasticShape(a, p, s, 0.3);
            t -= 1;
            return -(a * std::pow(2.0, 10 * t) * std::sin((t - s) * kTwoPi / p));
        }
        case Ease::OutElastic: {
            ElasticShape(a, p, s, 0.3);
            return a * std::pow(2.0, -10 * t) * std::sin((t - s) * kTwoPi / p) + 1;
        }
        default: {
            ElasticShape(a, p, s, 0.45);
            // Progress now runs from -1 to 1. The negative half grows into the middle and the
            // other decays out of it, both at half height, so they meet at 0.5.
            t = t * 2 - 1;
            if (t < 0) return -0.5 * a * std::pow(2.0, 10 * t) * std::sin((t - s) * kTwoPi / p);
            return 0.5 * a * std::pow(2.0, -10 * t) * std::sin((t - s) * kTwoPi / p) + 1;
        }
    }
}

// Strokes alternate between rising to 1 and falling back to 0; an odd count ends at 1, an even
// count back at 0. The decay scales the strokes along the way.
double FlashCurve(Ease kind, double t, double amplitude, double period) {
    t = std::clamp(t, 0.0, 1.0);
    // The cap comes before rounding so that the count fits an int, and there is at least one
    // stroke.
    const int strokes = std::max(1, static_cast<int>(std::lround(std::min(amplitude, 1e6))));
    const double scaled = t * strokes;
    // At t = 1 scaled equals strokes; the limit keeps that point at the end of the last stroke
    // instead of opening another. With 4 strokes, t = 0.6 gives k = 2 and u = 0.4 on a rising
    // stroke, while t = 1 gives k = 3 and u = 1, which is back at 0.
    const int k = std::min(static_cast<int>(scaled), strokes - 1);
    const double u = scaled - k;
    double shaped = u;
    if (kind == Ease::InFlash) shaped = u * u;
    else if (kind == Ease::OutFlash) shaped = 1 - (1 - u) * (1 - u);
    else if (kind == Ease::InOutFlash) shaped = u < 0.5 ? 2 * u * u : 1 - 2 * (1 - u) * (1 - u);
    const double stroke = (k % 2 == 0) ? shaped : 1 - shaped;
    const double d = std::clamp(period, -1.0, 1.0);
    // A positive d fades the strokes towards the end, a negative one mutes the beginning: d = 0.5
    // goes from 1 down to 0.5, d = -0.5 from 0.5 up to 1.
    const double envelope = d >= 0 ? 1 - d * t : 1 + d * (1 - t);
    return stroke * envelope;
}

// Rounding or a t outside 0 to 1 can make the argument negative; it counts as 0, so the circular
// eases do not return NaN.
double Sqrt0(double v) { return std::sqrt(std::max(0.0, v)); }

}  // namespace

// The elastic, back and flash kinds read the amplitude, and of these elastic and flash also read
// the period. Back and elastic results may leave the range 0 to 1, so callers must interpolate
// unclamped.
float Evaluate(Ease ease, float tf, float amplitude, float period) {
    const double t = tf;
    switch (ease) {
        case Ease::Linear: return tf;
        case Ease::InSine: return static_cast<float>(1 - std::cos(t * kPi / 2));
        case Ease::OutSine: return static_cast<float>(std::sin(t * kPi / 2));
        case Ease::InOutSine: return static_cast<float>(-(std::cos(kPi * t) - 1) / 2);
        case Ease::InQuad: return static_cast<float>(In(t, 2));
        case Ease::OutQuad: return static_cast<float>(Out(t, 2));
        case Ease::InOutQuad: return static_cast<float>(InOut(t, 2));
        case Ease::InCubic: return static_cast<float>(In(t, 3));
        case Ease::OutCubic: return static_cast<float>(Out(t, 3));
        case Ease::InOutCubic: return static_cast<float>(InOut(t, 3));
        case Ease::InQuart: return static_cast<float>(In(t, 4));
        case Ease::OutQuart: return static_cast<float>(Out(t, 4));
        case Ease::InOutQuart: return static_cast<float>(InOut(t, 4));
        case Ease::InQuint: return static_cast<float>(In(t, 5));
        case Ease::OutQuint: return static_cast<float>(Out(t, 5));
        case Ease::InOutQuint: return static_cast<float>(InOut(t, 5));
        // 2^-10 is not 0, so the start needs its own case; OutExpo treats its end likewise.
        case Ease::InExpo: return t <= 0 ? 0.0f : static_cast<float>(std::pow(2.0, 10 * t - 10));
        case Ease::OutExpo: return t >= 1 ? 1.0f : static_cast<float>(1 - std::pow(2.0, -10 * t));
        case Ease::InOutExpo:
            if (t <= 0) return 0;
            if (t >= 1) return 1;
            return static_cast<float>(t < 0.5 ? std::pow(2.0, 20 * t - 10) / 2 : (2 - std::pow(2.0, -20 * t + 10)) / 2);
        case Ease::InCirc: return static_cast<float>(1 - Sqrt0(1 - t * t));
        case Ease::OutCirc: return static_cast<float>(Sqrt0(1 - (t - 1) * (t - 1)));
        case Ease::InOutCirc:
            return static_cast<float>(t < 0.5 ? (1 - Sqrt0(1 - 4 * t * t)) / 2
                                              : (Sqrt0(1 - (-2 * t + 2) * (-2 * t + 2)) + 1) / 2);
        case Ease::InElastic:
        case Ease::OutElastic:
        case Ease::InOutElastic: return static_cast<float>(Elastic(ease, t, amplitude, period));
        // The amplitude is the overshoot, which pulls the curve below 0 first. With s = 1, t =
        // 0.25 gives 0.0625 * (0.5 - 1) = -0.03125.
        case Ease::InBack: {
            const double s = amplitude;
            return static_cast<float>(t * t * ((s + 1) * t - s));
        }
        case Ease::OutBack: {
            const double s = amplitude;
            const double u = t - 1;
            return static_cast<float>(u * u * ((s + 1) * u + s) + 1);
        }
        case Ease::InOutBack: {
            const double s = amplitude * 1.525;
            const double u = t * 2;
            if (u < 1) return static_cast<float>(0.5 * (u * u * ((s + 1) * u - s)));
            const double v = u - 2;
            return static_cast<float>(0.5 * (v * v * ((s + 1) * v + s) + 2));
        }
        case Ease::InBounce: return static_cast<float>(1 - BounceOut(1 - t));
        case Ease::OutBounce: return static_cast<float>(BounceOut(t));
        case Ease::InOutBounce:
            return static_cast<float>(t < 0.5 ? (1 - BounceOut(1 - 2 * t)) / 2 : (1 + BounceOut(2 * t - 1)) / 2);
        case Ease::Flash:
        case Ease::InFlash:
        case Ease::OutFlash:
        case Ease::InOutFlash: return static_cast<float>(FlashCurve(ease, t, amplitude, period));
    }
    // Reached for a value that is no listed kind, which then plays as linear.
    return tf;
}

float EaseSpec::operator()(float t) const {
    if (curve && curve->length() > 0) {
        // Stretches t over the curve's own time so that t = 1 lands on the last key: with that key
        // at 2, t = 0.5 samples time 1. If the last key is not after 0, t is used unscaled.
        const float last = curve->keys().back().time;
        return curve->Evaluate(last > 0 ? t * last : t);
    }
    return Evaluate(kind, t, amplitude, period);
}

}  // namespace engine::tween
