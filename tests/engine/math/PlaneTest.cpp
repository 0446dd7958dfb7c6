/*
 * Checks planes stored as a unit normal and an offset, and the rays cast against them. Rays
 * normalise their direction, so hit parameters are distances.
 */
#include "engine/math/Plane.h"

#include <gtest/gtest.h>

namespace pw {
namespace {

TEST(PlaneTest, BuiltFromNormalAndPoint) {
    const Plane p({0.0f, 2.0f, 0.0f}, Vec3{5.0f, 3.0f, -1.0f});
    EXPECT_EQ(p.normal, Vec3::up());
    // The offset is minus the dot product of normal and point, so signedDistance is the dot
    // product plus it: 5 - 3 = 2.
    EXPECT_EQ(p.distance, -3.0f);
    EXPECT_EQ(p.signedDistance({0.0f, 5.0f, 0.0f}), 2.0f);
    EXPECT_EQ(p.signedDistance({0.0f, 1.0f, 0.0f}), -2.0f);
    EXPECT_EQ(p.closestPoint({7.0f, -4.0f, 2.0f}), Vec3(7.0f, 3.0f, 2.0f));
}

TEST(PlaneTest, RaycastAheadParallelAndBehind) {
    const Plane floor(Vec3::up(), Vec3{0.0f, 1.0f, 0.0f});
    float enter = -1.0f;
    EXPECT_TRUE(floor.raycast(Ray({0.0f, 5.0f, 0.0f}, {0.0f, -2.0f, 0.0f}), enter));
    // Falling from 5 to 1 is 4 units, although the direction was given with length 2.
    EXPECT_FLOAT_EQ(enter, 4.0f);

    const Ray slanted({0.0f, 3.0f, 0.0f}, {1.0f, -1.0f, 0.0f});
    EXPECT_TRUE(floor.raycast(slanted, enter));
    EXPECT_TRUE(Vec3::approxEqual(slanted.point(enter), {2.0f, 1.0f, 0.0f}, 1e-5f));

    // Unlike a box miss, a plane miss still writes its output: 0 when parallel, negative when the
    // plane lies behind.
    EXPECT_FALSE(floor.raycast(Ray({0.0f, 5.0f, 0.0f}, Vec3::right()), enter));
    EXPECT_EQ(enter, 0.0f);
    EXPECT_FALSE(floor.raycast(Ray({0.0f, 5.0f, 0.0f}, Vec3::up()), enter));
    EXPECT_LT(enter, 0.0f);
}

TEST(PlaneTest, RayNormalisesItsDirection) {
    const Ray r(Vec3::one(), {0.0f, 0.0f, 10.0f});
    EXPECT_EQ(r.direction, Vec3::forward());
    EXPECT_EQ(r.point(2.0f), Vec3(1.0f, 1.0f, 3.0f));
}

} // namespace
} // namespace pw
