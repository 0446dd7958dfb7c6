/*
 * Checks the 3D vector type, along with the matching normalising rule of the 2D one. The weight
 * lies on inputs that break simple formulas, such as tiny, huge, zero or NaN vectors, and on the
 * sign conventions that rotations must share.
 */
#include "engine/math/Vec3.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "engine/math/Quat.h"
#include "engine/math/Vec2.h"

namespace pw {
namespace {

TEST(Vec3Test, NormalisingBelowThresholdGivesZeroAndNeverNaN) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        Vec3 input;
        bool unit;
    };
    // The limit itself, 0.00001, still gives zero, and only longer vectors become unit length. The
    // 1e20 case matters because its squares, 1e40, overflow a float, so the length can't come from
    // a plain float sum of squares.
    const Case cases[] = {
        {{0.0f, 0.0f, 0.0f}, false},        {{0.000009f, 0.0f, 0.0f}, false}, {{0.0f, -0.000009f, 0.0f}, false},
        {{0.00001f, 0.0f, 0.0f}, false},    {{0.000011f, 0.0f, 0.0f}, true},  {{3.0f, 4.0f, 0.0f}, true},
        {{1e20f, 1e20f, 1e20f}, true},      {{1e-30f, 0.0f, 0.0f}, false},    {{nan, 1.0f, 0.0f}, false},
    };
    for (const Case& c : cases) {
        const Vec3 n = c.input.normalized();
        EXPECT_FALSE(std::isnan(n.x) || std::isnan(n.y) || std::isnan(n.z)) << c.input;
        if (c.unit) {
            EXPECT_NEAR(n.length(), 1.0f, 1e-6f) << c.input;
        } else {
            EXPECT_EQ(n, Vec3::zero()) << c.input;
        }
    }
    EXPECT_EQ(Vec2(0.000009f, 0.0f).normalized(), Vec2::zero());
    EXPECT_EQ(Vec2(0.0f, 2.0f).normalized(), Vec2::up());
}

TEST(Vec3Test, CrossFollowsLeftHandedAxes) {
    // Each axis is the product of the next two in a cycle, and swapping the operands would flip
    // the sign.
    EXPECT_EQ(Vec3::cross(Vec3::up(), Vec3::forward()), Vec3::right());
    EXPECT_EQ(Vec3::cross(Vec3::forward(), Vec3::right()), Vec3::up());
    EXPECT_EQ(Vec3::cross(Vec3::right(), Vec3::up()), Vec3::forward());
}

TEST(Vec3Test, AngleIsUnsignedAndZeroForZeroVectors) {
    EXPECT_FLOAT_EQ(Vec3::angle(Vec3::forward(), Vec3::right() * 5.0f), 90.0f);
    EXPECT_FLOAT_EQ(Vec3::angle(Vec3::forward(), Vec3::back()), 180.0f);
    // A zero vector has no direction, so the angle is defined as 0 rather than NaN.
    EXPECT_FLOAT_EQ(Vec3::angle(Vec3::zero(), Vec3::right()), 0.0f);
    // Nearly parallel vectors must not read as a large angle through acos rounding.
    EXPECT_NEAR(Vec3::angle({1.0f, 0.0f, 0.0f}, {1.0f, 1e-4f, 0.0f}), 0.0057f, 1e-4f);
}

TEST(Vec3Test, SignedAngleAgreesWithRotationAboutAxis) {
    // Positive yaw turns forward towards right, and signedAngle reports that same sign.
    EXPECT_FLOAT_EQ(Vec3::signedAngle(Vec3::forward(), Vec3::right(), Vec3::up()), 90.0f);
    EXPECT_FLOAT_EQ(Vec3::signedAngle(Vec3::right(), Vec3::forward(), Vec3::up()), -90.0f);
    // With y at 0 the vector is perpendicular to the axis, so the angle between it and its turned
    // copy equals the full rotation. A y part would make it smaller.
    const Vec3 v{0.3f, 0.0f, 1.0f};
    for (float degrees : {30.0f, -120.0f, 170.0f, -5.0f}) {
        const Vec3 turned = Quat::angleAxis(degrees, Vec3::up()) * v;
        EXPECT_NEAR(Vec3::signedAngle(v, turned, Vec3::up()), degrees, 1e-3f) << degrees;
    }
}

TEST(Vec3Test, ProjectionsSplitAVector) {
    const Vec3 v{2.0f, 3.0f, -1.0f};
    const Vec3 n{0.0f, 4.0f, 0.0f};
    // The normal has length 4, so the projection must divide by its squared length: 12 / 16 * 4 =
    // 3.
    EXPECT_EQ(Vec3::project(v, n), Vec3(0.0f, 3.0f, 0.0f));
    // The two parts add up to v again.
    EXPECT_EQ(Vec3::projectOnPlane(v, n), Vec3(2.0f, 0.0f, -1.0f));
    EXPECT_EQ(Vec3::project(v, Vec3::zero()), Vec3::zero());
}

TEST(Vec3Test, InterpolationAndStepping) {
    const Vec3 a{0.0f, 0.0f, 0.0f};
    const Vec3 b{10.0f, 0.0f, 0.0f};
    EXPECT_EQ(Vec3::lerp(a, b, 1.5f), b);
    EXPECT_EQ(Vec3::lerp(a, b, -1.0f), a);
    EXPECT_EQ(Vec3::lerpUnclamped(a, b, 1.5f), Vec3(15.0f, 0.0f, 0.0f));
    EXPECT_EQ(Vec3::moveTowards(a, b, 4.0f), Vec3(4.0f, 0.0f, 0.0f));
    // A step longer than the remaining distance stops at the target instead of passing it.
    EXPECT_EQ(Vec3::moveTowards(a, b, 40.0f), b);
    EXPECT_EQ(scale(Vec3(1.0f, 2.0f, 3.0f), Vec3(2.0f, -1.0f, 0.5f)), Vec3(2.0f, -2.0f, 1.5f));
    EXPECT_EQ(Vec3::min({1.0f, 5.0f, -2.0f}, {3.0f, 0.0f, -4.0f}), Vec3(1.0f, 0.0f, -4.0f));
    EXPECT_EQ(Vec3::max({1.0f, 5.0f, -2.0f}, {3.0f, 0.0f, -4.0f}), Vec3(3.0f, 5.0f, -2.0f));
}

} // namespace
} // namespace pw
