/*
 * Checks quaternion rotations: how they are built from axes, Euler angles and direction pairs, how
 * they combine and invert, and how they blend. Most results are judged by what they do to a vector
 * or by a comparison that ignores sign, since q and -q are the same rotation. Exact equality is
 * kept for degenerate inputs, where identity is the defined answer.
 */
#include "engine/math/Quat.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/math/MathUtil.h"

namespace pw {
namespace {

constexpr float EPS = 1e-5f;

// Gives the same rotation with all four components flipped, to show that blending and comparing do
// not depend on the sign.
Quat negated(Quat q) { return {-q.x, -q.y, -q.z, -q.w}; }

TEST(QuatTest, ProductAppliesRightOperandFirst) {
    const Quat yaw = Quat::angleAxis(90.0f, Vec3::up());
    const Quat pitch = Quat::angleAxis(90.0f, Vec3::right());
    // pitch takes forward to down, which yaw leaves alone; yaw takes forward to right, which pitch leaves alone.
    EXPECT_TRUE(Vec3::approxEqual((yaw * pitch) * Vec3::forward(), Vec3::down()));
    EXPECT_TRUE(Vec3::approxEqual((pitch * yaw) * Vec3::forward(), Vec3::right()));
    // A vector off the axes confirms the order in general: the product must equal applying pitch
    // first and yaw second.
    const Vec3 v{0.2f, -1.0f, 3.0f};
    EXPECT_TRUE(Vec3::approxEqual((yaw * pitch) * v, yaw * (pitch * v)));
}

TEST(QuatTest, AngleAxisTurnsAboutTheAxis) {
    EXPECT_TRUE(Vec3::approxEqual(Quat::angleAxis(90.0f, Vec3::up()) * Vec3::forward(), Vec3::right()));
    // The axis has length 3, so it must be normalised or the result would not be a pure rotation.
    EXPECT_TRUE(Vec3::approxEqual(Quat::angleAxis(90.0f, Vec3::forward() * 3.0f) * Vec3::right(), Vec3::up()));
    EXPECT_EQ(Quat::angleAxis(45.0f, Vec3::zero()), Quat::identity());
    // The angle between rotations is unsigned, so a turn of -70 reads as 70.
    EXPECT_NEAR(Quat::angle(Quat::identity(), Quat::angleAxis(-70.0f, {1.0f, 2.0f, 3.0f})), 70.0f, 1e-3f);
}

TEST(QuatTest, EulerIsYawTimesPitchTimesRoll) {
    const Quat q = Quat::euler(20.0f, 30.0f, 40.0f);
    // The rightmost factor acts first: roll about forward, then pitch about right, then yaw about
    // up.
    const Quat composed = Quat::angleAxis(30.0f, Vec3::up()) * Quat::angleAxis(20.0f, Vec3::right()) *
                          Quat::angleAxis(40.0f, Vec3::forward());
    EXPECT_TRUE(Quat::approxEqual(q, composed));
    EXPECT_TRUE(Vec3::approxEqual(Quat::euler(0.0f, 90.0f, 0.0f) * Vec3::forward(), Vec3::right()));
    EXPECT_TRUE(Vec3::approxEqual(Quat::euler(90.0f, 0.0f, 0.0f) * Vec3::forward(), Vec3::down()));
}

TEST(QuatTest, EulerDegreesRoundTripsIntoZeroTo360) {
    struct Case {
        Vec3 input;
        Vec3 expected;
    };
    const Case cases[] = {
        {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
        {{10.0f, 20.0f, 30.0f}, {10.0f, 20.0f, 30.0f}},
        {{-10.0f, -20.0f, -30.0f}, {350.0f, 340.0f, 330.0f}},
        {{0.0f, 370.0f, 0.0f}, {0.0f, 10.0f, 0.0f}},
        {{45.0f, 180.0f, 90.0f}, {45.0f, 180.0f, 90.0f}},
        {{80.0f, 250.0f, 300.0f}, {80.0f, 250.0f, 300.0f}},
        // Pitch beyond 90 reads back as the equivalent rotation with pitch in [-90, 90].
        {{120.0f, 0.0f, 0.0f}, {60.0f, 180.0f, 180.0f}},
        // Gimbal lock: roll is folded into yaw.
        {{90.0f, 30.0f, 0.0f}, {90.0f, 30.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        const Vec3 e = Quat::euler(c.input).eulerDegrees();
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(e[i], 0.0f) << c.input;
            EXPECT_LT(e[i], 360.0f) << c.input;
            // Going through deltaAngle makes the comparison circular, so a reading of 359.99 is
            // still close to an expected 0.
            EXPECT_NEAR(math::deltaAngle(e[i], c.expected[i]), 0.0f, 0.05f) << c.input << " -> " << e;
        }
        // Different angle triples can describe one rotation, as with 120 pitch reading back as
        // (60, 180, 180), so the rebuilt rotation must match as well.
        EXPECT_TRUE(Quat::approxEqual(Quat::euler(e), Quat::euler(c.input), 1e-4f)) << c.input;
    }
    // Looking straight down, yaw and roll turn about the same line in opposite senses, so only
    // their difference counts: roll reads 0 and yaw 30 - 20 = 10.
    const Vec3 locked = Quat::euler(90.0f, 30.0f, 20.0f).eulerDegrees();
    EXPECT_EQ(locked.z, 0.0f);
    EXPECT_TRUE(Quat::approxEqual(Quat::euler(locked), Quat::euler(90.0f, 30.0f, 20.0f), 1e-3f));
}

TEST(QuatTest, FromToIsTheShortestRotation) {
    // The pairs have mixed lengths, since only direction should matter. The last one is nearly
    // parallel, where the rotation axis is hard to find.
    const Vec3 pairs[][2] = {
        {{1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}},
        {{0.0f, 0.0f, 2.0f}, {3.0f, 0.0f, 3.0f}},
        {{1.0f, 2.0f, 3.0f}, {-3.0f, 0.5f, 1.0f}},
        {{0.0f, 1.0f, 0.0f}, {0.0f, 1.0f, 1e-3f}},
    };
    for (const auto& p : pairs) {
        const Quat q = Quat::fromTo(p[0], p[1]);
        EXPECT_TRUE(Vec3::approxEqual(q * p[0].normalized(), p[1].normalized(), 1e-4f)) << p[0] << p[1];
        // A rotation could hit the target and still add a spin about it. Only the shortest one has
        // an angle equal to that between the vectors.
        EXPECT_NEAR(Quat::angle(Quat::identity(), q), Vec3::angle(p[0], p[1]), 1e-2f) << p[0] << p[1];
    }
}

TEST(QuatTest, FromToDegenerateInputs) {
    EXPECT_EQ(Quat::fromTo(Vec3::zero(), Vec3::up()), Quat::identity());
    // The second vector is too short to count as a direction, so it is handled like zero.
    EXPECT_EQ(Quat::fromTo(Vec3::up(), Vec3(0.0f, 0.000001f, 0.0f)), Quat::identity());
    EXPECT_TRUE(Quat::approxEqual(Quat::fromTo(Vec3::up(), Vec3::up() * 4.0f), Quat::identity()));
    // Opposite directions, including the axes where the first perpendicular guess collapses.
    for (Vec3 from : {Vec3::forward(), Vec3::right(), Vec3::left(), Vec3::up(), Vec3(1.0f, 1.0f, 1.0f)}) {
        // For opposite directions any perpendicular axis is a valid answer, so the test checks the
        // outcome and the half turn but not the axis.
        const Quat q = Quat::fromTo(from, -from);
        EXPECT_TRUE(Vec3::approxEqual(q * from.normalized(), -from.normalized(), 1e-5f)) << from;
        EXPECT_NEAR(Quat::angle(Quat::identity(), q), 180.0f, 1e-3f) << from;
    }
}

TEST(QuatTest, SlerpTakesTheShortWay) {
    const Quat a = Quat::euler(0.0f, 10.0f, 0.0f);
    const Quat b = Quat::euler(0.0f, 350.0f, 0.0f);
    // Whichever sign b carries, half-way between +10 and -10 degrees of yaw is no yaw at all.
    EXPECT_TRUE(Quat::approxEqual(Quat::slerp(a, b, 0.5f), Quat::identity(), 1e-5f));
    EXPECT_TRUE(Quat::approxEqual(Quat::slerp(a, negated(b), 0.5f), Quat::identity(), 1e-5f));
    const Quat quarter = Quat::angleAxis(90.0f, Vec3::up());
    EXPECT_TRUE(Quat::approxEqual(Quat::slerp(Quat::identity(), quarter, 0.5f), Quat::angleAxis(45.0f, Vec3::up())));
    // Progress is clamped, so 2 gives the end and -1 the start rather than turning further.
    EXPECT_TRUE(Quat::approxEqual(Quat::slerp(Quat::identity(), quarter, 2.0f), quarter));
    EXPECT_TRUE(Quat::approxEqual(Quat::slerp(Quat::identity(), quarter, -1.0f), Quat::identity()));
}

TEST(QuatTest, LookRotationAimsForwardAndKeepsUp) {
    const Vec3 dir{1.0f, 0.5f, -2.0f};
    const Quat q = Quat::lookRotation(dir);
    EXPECT_TRUE(Vec3::approxEqual(q * Vec3::forward(), dir.normalized(), 1e-5f));
    EXPECT_NEAR(Vec3::dot(q * Vec3::right(), Vec3::up()), 0.0f, 1e-5f); // no roll
    // A level right axis also fits an upside-down pose, and this rules that out.
    EXPECT_GT((q * Vec3::up()).y, 0.0f);
    EXPECT_TRUE(Quat::approxEqual(Quat::lookRotation(Vec3::right()), Quat::euler(0.0f, 90.0f, 0.0f)));
    EXPECT_EQ(Quat::lookRotation(Vec3::zero()), Quat::identity());
    // Forward parallel to up still aims forward, without NaN.
    EXPECT_TRUE(Vec3::approxEqual(Quat::lookRotation(Vec3::up()) * Vec3::forward(), Vec3::up(), 1e-5f));
}

TEST(QuatTest, InverseAndSignInsensitiveComparison) {
    const Quat q = Quat::euler(33.0f, -71.0f, 5.0f);
    EXPECT_TRUE(Quat::approxEqual(q.inverse() * q, Quat::identity()));
    EXPECT_TRUE(Vec3::approxEqual(q.inverse() * (q * Vec3(1.0f, 2.0f, 3.0f)), Vec3(1.0f, 2.0f, 3.0f), 1e-5f));
    EXPECT_TRUE(Quat::approxEqual(q, negated(q)));
    EXPECT_NEAR(Quat::angle(q, negated(q)), 0.0f, 1e-4f);
    // The cosine of half of 0.01 degrees differs from 1 by about 4e-9, which a float cannot hold.
    // An angle taken from acos of a float dot product would read 0 here and fail.
    EXPECT_NEAR(Quat::angle(q, Quat::euler(33.0f, -71.0f, 5.01f)), 0.01f, 1e-3f);
    EXPECT_FALSE(Quat::approxEqual(q, Quat::identity()));
    // A zero quaternion has no direction to keep, so it becomes identity instead of dividing by
    // zero.
    EXPECT_EQ(Quat(0.0f, 0.0f, 0.0f, 0.0f).normalized(), Quat::identity());
    EXPECT_NEAR((Quat{0.0f, 2.0f, 0.0f, 2.0f}.normalized().w), std::sqrt(0.5f), EPS);
}

} // namespace
} // namespace pw
