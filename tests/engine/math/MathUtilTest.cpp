/*
 * Checks the scalar helpers for wrapping, angles and interpolation, mostly at the inputs where a
 * plain formula would go wrong: negatives, range ends and equal bounds.
 */
#include "engine/math/MathUtil.h"

#include <gtest/gtest.h>

namespace pw::math {
namespace {

TEST(MathUtilTest, WrappingHelpers) {
    struct Case {
        float t, length, repeated, pingPonged;
    };
    // For -6.5 and length 3, repeat adds 9 to get 2.5. pingPong has a period of 6, so it reaches
    // 5.5 and folds back to 0.5. At t = 3 repeat has already wrapped to 0 while pingPong is at its
    // peak.
    const Case cases[] = {
        {0.0f, 3.0f, 0.0f, 0.0f}, {4.0f, 3.0f, 1.0f, 2.0f},   {-1.0f, 3.0f, 2.0f, 1.0f},
        {3.0f, 3.0f, 0.0f, 3.0f}, {7.5f, 3.0f, 1.5f, 1.5f},   {-6.5f, 3.0f, 2.5f, 0.5f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(repeat(c.t, c.length), c.repeated) << c.t;
        EXPECT_FLOAT_EQ(pingPong(c.t, c.length), c.pingPonged) << c.t;
    }
}

TEST(MathUtilTest, DeltaAngleIsShortestSigned) {
    EXPECT_FLOAT_EQ(deltaAngle(10.0f, 350.0f), -20.0f);
    EXPECT_FLOAT_EQ(deltaAngle(350.0f, 10.0f), 20.0f);
    EXPECT_FLOAT_EQ(deltaAngle(0.0f, 180.0f), 180.0f);
    // Half a turn is reported as +180 from either side, so the range is above -180 up to and
    // including 180.
    EXPECT_FLOAT_EQ(deltaAngle(0.0f, -180.0f), 180.0f);
    EXPECT_FLOAT_EQ(deltaAngle(-720.0f, 45.0f), 45.0f);
}

TEST(MathUtilTest, Interpolation) {
    EXPECT_FLOAT_EQ(lerp(2.0f, 4.0f, 2.0f), 4.0f);
    EXPECT_FLOAT_EQ(lerpUnclamped(2.0f, 4.0f, 2.0f), 6.0f);
    EXPECT_FLOAT_EQ(inverseLerp(2.0f, 4.0f, 3.5f), 0.75f);
    EXPECT_FLOAT_EQ(inverseLerp(2.0f, 4.0f, 9.0f), 1.0f);
    // Equal bounds would divide by zero, and the answer is defined as 0.
    EXPECT_FLOAT_EQ(inverseLerp(2.0f, 2.0f, 9.0f), 0.0f);
    EXPECT_FLOAT_EQ(smoothStep(10.0f, 20.0f, 0.5f), 15.0f);
    // 3t² - 2t³ at 0.25 is 0.15625, and a tenfold range adds 1.5625.
    EXPECT_FLOAT_EQ(smoothStep(10.0f, 20.0f, 0.25f), 11.5625f);
    EXPECT_FLOAT_EQ(smoothStep(10.0f, 20.0f, 5.0f), 20.0f);
    EXPECT_FLOAT_EQ(moveTowards(5.0f, -5.0f, 3.0f), 2.0f);
    EXPECT_FLOAT_EQ(moveTowards(5.0f, 6.0f, 3.0f), 6.0f);
    EXPECT_TRUE(approximately(0.1f + 0.2f, 0.3f));
    // The tolerance grows with the values: 0.5 passes at a million, while 0.001 fails at one.
    EXPECT_TRUE(approximately(1e6f, 1e6f + 0.5f));
    EXPECT_FALSE(approximately(1.0f, 1.001f));
    EXPECT_FLOAT_EQ(rad2deg(deg2rad(123.0f)), 123.0f);
}

} // namespace
} // namespace pw::math
