#include "platform/tween/Ease.h"

#include <gtest/gtest.h>

#include <cmath>

namespace bs {
namespace {

// Relies on the curves being numbered from 0 without gaps up to kEaseCount.
Ease EaseAt(int i) { return static_cast<Ease>(i); }

TEST(EaseTest, EveryCurveStartsAtZeroEndsAtOneAndIsContinuousThere) {
    for (int i = 0; i < kEaseCount; ++i) {
        const Ease e = EaseAt(i);
        EXPECT_EQ(EaseValue(e, 0.0f), 0.0f) << EaseName(e);
        EXPECT_EQ(EaseValue(e, 1.0f), 1.0f) << EaseName(e);
        // Just inside the ends the formula itself must agree with the clamped ends.
        EXPECT_NEAR(EaseValue(e, 1e-7f), 0.0f, 2e-3f) << EaseName(e);
        // In float this is still below 1, where the spacing is about 6e-8, so it is not caught by
        // the clamp. The tolerance leaves room for the exponential curves, whose plain formula is
        // off by 2^-10, about 0.001, at its far end.
        EXPECT_NEAR(EaseValue(e, 1.0f - 1e-7f), 1.0f, 2e-3f) << EaseName(e);
        EXPECT_EQ(EaseValue(e, -0.5f), 0.0f) << EaseName(e);
        EXPECT_EQ(EaseValue(e, 1.5f), 1.0f) << EaseName(e);
    }
}

TEST(EaseTest, KnownValues) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.25f},          {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},          {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},        {Ease::OutSine, 0.5f, 0.70710678f},  // sin(pi/4)
        {Ease::InSine, 0.5f, 0.29289322f},                                          // 1 - cos(pi/4)
        {Ease::InOutSine, 0.25f, 0.14644661f},                                      // (1 - cos(pi/4)) / 2
        {Ease::OutBounce, 1.0f / 2.75f, 1.0f},                                      // the first bounce touches the floor
        {Ease::OutBounce, 0.5f, 0.765625f},    {Ease::OutExpo, 0.5f, 1.0f - 1.0f / 32.0f},
        {Ease::OutCirc, 0.5f, 0.8660254f},  // sqrt(3) / 2
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-5f) << EaseName(c.ease) << " at " << c.t;
    }
}

TEST(EaseTest, InOutCurvesPassTheMiddleAtOneHalf) {
    for (const Ease e : {Ease::InOutSine, Ease::InOutQuad, Ease::InOutCubic, Ease::InOutQuart, Ease::InOutQuint, Ease::InOutExpo,
                         Ease::InOutCirc, Ease::InOutBack, Ease::InOutElastic, Ease::InOutBounce}) {
        EXPECT_NEAR(EaseValue(e, 0.5f), 0.5f, 1e-5f) << EaseName(e);
    }
}

TEST(EaseTest, OutBackOvershootsByTenPercentAndSettles) {
    // With the classic constant the peak of the back-out curve is 1.1, near t = 0.58.
    float peak = 0.0f;
    // Kept with the peak because the height alone would not notice a curve that overshoots at the
    // wrong time.
    float peakAt = 0.0f;
    for (int i = 0; i <= 10000; ++i) {
        const float t = static_cast<float>(i) / 10000.0f;
        if (const float v = EaseValue(Ease::OutBack, t); v > peak) {
            peak = v;
            peakAt = t;
        }
    }
    EXPECT_NEAR(peak, 1.1f, 5e-4f);
    EXPECT_NEAR(peakAt, 0.58f, 0.01f);
    // Its mirror dips below 0 by as much.
    float dip = 1.0f;
    for (int i = 0; i <= 10000; ++i) dip = std::fmin(dip, EaseValue(Ease::InBack, static_cast<float>(i) / 10000.0f));
    EXPECT_NEAR(dip, -0.1f, 5e-4f);
}

TEST(EaseTest, CurvesWithoutOvershootStayWithinTheUnitRangeAndNeverGoBack) {
    for (const Ease e :
         {Ease::Linear, Ease::InSine, Ease::OutSine, Ease::InOutSine, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::InCubic,
          Ease::OutCubic, Ease::InOutCubic, Ease::InExpo, Ease::OutExpo, Ease::InCirc, Ease::OutCirc}) {
        float last = 0.0f;
        for (int i = 1; i <= 1000; ++i) {
            const float v = EaseValue(e, static_cast<float>(i) / 1000.0f);
            ASSERT_GE(v, last - 1e-6f) << EaseName(e) << " at " << i;
            ASSERT_LE(v, 1.0f) << EaseName(e);
            last = v;
        }
    }
}

// The bounce curves are pieced together from parabolas: every piece must start where the one
// before it ended, or a bouncing coin would jump. Between samples 1/20000 apart a curve moves at
// most its steepest slope times the step (5.5 for the Out and In curves, twice that for InOut).
TEST(EaseTest, TheBounceCurvesHaveNoJumpBetweenSamples) {
    constexpr int kSamples = 20000;
    constexpr float kStep = 1.0f / static_cast<float>(kSamples);
    for (const Ease e : {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce}) {
        const float steepest = e == Ease::InOutBounce ? 11.0f : 5.5f;
        float last = EaseValue(e, 0.0f);
        for (int i = 1; i <= kSamples; ++i) {
            const float t = static_cast<float>(i) * kStep;
            const float v = EaseValue(e, t);
            ASSERT_LE(std::fabs(v - last), steepest * kStep + 1e-5f) << EaseName(e) << " jumps at t = " << t;
            ASSERT_GE(v, -1e-5f) << EaseName(e) << " at t = " << t;
            ASSERT_LE(v, 1.0f + 1e-5f) << EaseName(e) << " at t = " << t;
            last = v;
        }
    }
}

}  // namespace
}  // namespace bs
