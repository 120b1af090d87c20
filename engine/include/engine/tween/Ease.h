#pragma once
#include <memory>

namespace engine::tween {

class AnimationCurve;

// Named easing curves. Each maps the elapsed fraction of a cycle (0..1) to the fraction of the change.
enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
    Flash, InFlash, OutFlash, InOutFlash,
};

inline constexpr float kDefaultOvershoot = 1.70158f;

// Evaluates `ease` at `t` (not clamped). `amplitude` is the elastic amplitude, the back overshoot or
// the number of flash strokes; `period` is the elastic period (0: the usual default) or the flash
// decay in -1..1 (0: none; positive fades the strokes out, negative fades them in).
float Evaluate(Ease ease, float t, float amplitude = kDefaultOvershoot, float period = 0.0f);

// How a tween eases: a named curve with its parameters, or an animation curve.
struct EaseSpec {
    Ease kind = Ease::OutQuad;
    float amplitude = kDefaultOvershoot;
    float period = 0.0f;
    std::shared_ptr<const AnimationCurve> curve;  // takes precedence when set
    float operator()(float t) const;
};

}  // namespace engine::tween
