#include "engine/tween/AnimationCurve.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(AnimationCurveTest, LinearKeysInterpolateStraightAndHoldOutsideTheirRange) {
    AnimationCurve curve({{1.0f, 10.0f, 0, 0, KeyInterpolation::Linear}, {0.0f, 0.0f, 0, 0, KeyInterpolation::Linear},
                          {2.0f, 0.0f, 0, 0, KeyInterpolation::Linear}});
    EXPECT_EQ(curve.keys().front().time, 0.0f);  // sorted
    EXPECT_FLOAT_EQ(curve.Evaluate(0.25f), 2.5f);
    EXPECT_FLOAT_EQ(curve.Evaluate(1.5f), 5.0f);
    EXPECT_EQ(curve.Evaluate(-1.0f), 0.0f);
    EXPECT_EQ(curve.Evaluate(1.0f), 10.0f);
    EXPECT_EQ(curve.Evaluate(9.0f), 0.0f);
    EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0.0f);
}

TEST(AnimationCurveTest, SmoothKeysFollowTheirTangents) {
    AnimationCurve flat = AnimationCurve::EaseInOut(0, 0, 1, 1);
    EXPECT_FLOAT_EQ(flat.Evaluate(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(flat.Evaluate(0.25f), 0.15625f);  // 3u^2 - 2u^3
    // Tangents of slope 1 at both ends make the Hermite segment a straight line.
    AnimationCurve straight({{0, 0, 1, 1}, {1, 1, 1, 1}});
    EXPECT_NEAR(straight.Evaluate(0.3f), 0.3f, 1e-6f);
    // A curve over a span other than 1 scales its tangents with the span.
    AnimationCurve wide({{0, 0, 0.5f, 0.5f}, {4, 2, 0.5f, 0.5f}});
    EXPECT_NEAR(wide.Evaluate(1.0f), 0.5f, 1e-6f);
}

TEST(AnimationCurveTest, AddKeyKeepsTimeOrder) {
    AnimationCurve curve = AnimationCurve::Linear(0, 0, 1, 1);
    curve.AddKey({0.5f, 2.0f, 0, 0, KeyInterpolation::Linear});
    ASSERT_EQ(curve.keys().size(), 3u);
    EXPECT_EQ(curve.keys()[1].value, 2.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.25f), 1.0f);
}
