/*
 * Checks easing functions and keyed curves against values that can be worked out by hand. The
 * first test pins both ends of the listed eases, the second pins single points, and the last two
 * cover AnimationCurve alone and as the replacement for a named ease inside an EaseSpec.
 */
#include <gtest/gtest.h>

#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"

using namespace engine::tween;

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
    // The flash eases are left out because their end depends on the stroke count: with two strokes
    // Flash ends at 0.
    const Ease all[] = {Ease::Linear,     Ease::InSine,      Ease::OutSine,    Ease::InOutSine,  Ease::InQuad,
                        Ease::OutQuad,    Ease::InOutQuad,   Ease::InCubic,    Ease::OutCubic,   Ease::InOutCubic,
                        Ease::InQuart,    Ease::OutQuart,    Ease::InOutQuart, Ease::InQuint,    Ease::OutQuint,
                        Ease::InOutQuint, Ease::InExpo,      Ease::OutExpo,    Ease::InOutExpo,  Ease::InCirc,
                        Ease::OutCirc,    Ease::InOutCirc,   Ease::InElastic,  Ease::OutElastic, Ease::InOutElastic,
                        Ease::InBack,     Ease::OutBack,     Ease::InOutBack,  Ease::InBounce,   Ease::OutBounce,
                        Ease::InOutBounce};
    for (Ease e : all) {
        SCOPED_TRACE(static_cast<int>(e));
        // The tolerance is tight on purpose: the plain formula for InExpo, 2^(10(t - 1)), gives
        // about 0.001 at t = 0, so the ends need exact handling.
        EXPECT_NEAR(Evaluate(e, 0.0f), 0.0f, 1e-6f);
        EXPECT_NEAR(Evaluate(e, 1.0f), 1.0f, 1e-6f);
    }
}

TEST(Ease, KnownValues) {
    // Some expected values traced: InExpo at 0.5 is 2^-5 = 0.03125, and InCirc at 0.6 is 1 -
    // sqrt(1 - 0.36) = 0.2. InFlash at 1/6 with three strokes is halfway up the first stroke, and
    // 0.5 squared is 0.25.
    struct Case {
        Ease ease;
        // The meaning of amplitude depends on the ease: the overshoot for the Back eases, the
        // number of strokes for the flash ones. For flashes, period sets how much the strokes
        // fade.
        float t, amplitude, period, expected;
    } cases[] = {
        {Ease::Linear, 0.3f, kDefaultOvershoot, 0, 0.3f},
        {Ease::InQuad, 0.5f, kDefaultOvershoot, 0, 0.25f},
        {Ease::OutQuad, 0.5f, kDefaultOvershoot, 0, 0.75f},
        {Ease::InOutCubic, 0.25f, kDefaultOvershoot, 0, 0.0625f},
        {Ease::InOutQuint, 0.75f, kDefaultOvershoot, 0, 1.0f - 0.5f * 0.03125f},
        {Ease::InOutSine, 0.5f, kDefaultOvershoot, 0, 0.5f},
        {Ease::OutSine, 1.0f / 3.0f, kDefaultOvershoot, 0, 0.5f},
        {Ease::InExpo, 0.5f, kDefaultOvershoot, 0, 0.03125f},
        {Ease::InCirc, 0.6f, kDefaultOvershoot, 0, 0.2f},
        {Ease::InBack, 0.5f, kDefaultOvershoot, 0, -0.0876975f},
        {Ease::OutBack, 0.5f, 0.0f, 0, 0.875f},  // no overshoot: a cubic ease-out
        {Ease::OutBounce, 0.5f, kDefaultOvershoot, 0, 0.765625f},
        {Ease::OutElastic, 0.5f, 1.0f, 0.3f, 1.015625f},
        {Ease::OutElastic, 0.5f, 1.0f, 0.0f, 1.015625f},  // period 0 takes the usual 0.3
        // Three flash strokes: up, down, up.
        {Ease::Flash, 1.0f / 3.0f, 3.0f, 0, 1.0f},
        {Ease::Flash, 0.5f, 3.0f, 0, 0.5f},
        {Ease::Flash, 2.0f / 3.0f, 3.0f, 0, 0.0f},
        {Ease::Flash, 1.0f, 3.0f, 0, 1.0f},
        {Ease::Flash, 1.0f, 2.0f, 0, 0.0f},  // an even count ends back at the start
        {Ease::InFlash, 1.0f / 6.0f, 3.0f, 0, 0.25f},
        {Ease::OutFlash, 1.0f / 6.0f, 3.0f, 0, 0.75f},
        {Ease::Flash, 1.0f / 3.0f, 3.0f, 0.5f, 1.0f - 0.5f / 3.0f},  // fading strokes
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_NEAR(Evaluate(c.ease, c.t, c.amplitude, c.period), c.expected, 1e-5f);
    }
}

TEST(AnimationCurve, HermiteSegmentsAndClampedEnds) {
    // The line runs from value 0 at time 0 to value 4 at time 2; times outside that range take the
    // nearest end value.
    AnimationCurve line = AnimationCurve::Linear(0, 0, 2, 4);
    EXPECT_FLOAT_EQ(line.Evaluate(0.5f), 1.0f);
    EXPECT_FLOAT_EQ(line.Evaluate(-1.0f), 0.0f);
    EXPECT_FLOAT_EQ(line.Evaluate(3.0f), 4.0f);

    AnimationCurve smooth = AnimationCurve::EaseInOut(0, 0, 1, 1);
    EXPECT_FLOAT_EQ(smooth.Evaluate(0.5f), 0.5f);
    // 3t^2 - 2t^3 at 0.25 is 0.1875 - 0.03125. The midpoint above would be 0.5 on a straight line
    // too, so this point tells them apart.
    EXPECT_FLOAT_EQ(smooth.Evaluate(0.25f), 0.15625f);

    AnimationCurve keys;
    keys.AddKey({1, 10, 0, 0});
    // AddKey returns the index of the new key, which is 0 because time 0 sorts before the key at
    // time 1.
    EXPECT_EQ(keys.AddKey({0, 0, 0, 0}), 0);  // kept sorted
    EXPECT_FLOAT_EQ(keys.Evaluate(0.5f), 5.0f);
}

TEST(AnimationCurve, EasesOverItsOwnTimeRange) {
    EaseSpec spec;
    spec.curve = std::make_shared<AnimationCurve>(AnimationCurve::Linear(0, 0, 2, 1));
    spec.kind = Ease::InQuad;  // ignored while a curve is set
    // The input is a fraction of the curve's range: 0.5 becomes time 1 of 2, where the line is at
    // 0.5. Using InQuad, or reading the curve at time 0.5, would both give 0.25.
    EXPECT_FLOAT_EQ(spec(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(spec(1.0f), 1.0f);
}
