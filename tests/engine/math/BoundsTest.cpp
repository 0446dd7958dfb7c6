/*
 * Checks an axis-aligned box that stores a centre and half-size extents. One shared constant box,
 * spanning (-1, 0, 2) to (1, 4, 6), serves all three tests, and growing is done on a copy so it
 * stays unchanged.
 */
#include "engine/math/Bounds.h"

#include <gtest/gtest.h>

namespace pw {
namespace {

const Bounds box = Bounds::fromMinMax({-1.0f, 0.0f, 2.0f}, {1.0f, 4.0f, 6.0f});

TEST(BoundsTest, CornersAndGrowing) {
    EXPECT_EQ(box.center, Vec3(0.0f, 2.0f, 4.0f));
    EXPECT_EQ(box.extents, Vec3(1.0f, 2.0f, 2.0f));
    EXPECT_EQ(Bounds::fromCenterSize({0.0f, 2.0f, 4.0f}, {2.0f, 4.0f, 4.0f}), box);
    Bounds grown = box;
    grown.encapsulate(Vec3{3.0f, 1.0f, 0.0f});
    EXPECT_EQ(grown.min(), Vec3(-1.0f, 0.0f, 0.0f));
    EXPECT_EQ(grown.max(), Vec3(3.0f, 4.0f, 6.0f));
    // These braces give centre and extents, not two corners, so the lowest y is -10 - 0.5 = -10.5.
    grown.encapsulate(Bounds{{0.0f, -10.0f, 0.0f}, {0.5f, 0.5f, 0.5f}});
    EXPECT_EQ(grown.min().y, -10.5f);
}

TEST(BoundsTest, ContainsClosestPointAndOverlap) {
    EXPECT_TRUE(box.contains({1.0f, 4.0f, 6.0f})); // a corner is inside
    EXPECT_FALSE(box.contains({1.01f, 2.0f, 4.0f}));
    // Each axis is clamped on its own: 5 drops to 1, 2 stays, -3 rises to 2.
    EXPECT_EQ(box.closestPoint({5.0f, 2.0f, -3.0f}), Vec3(1.0f, 2.0f, 2.0f));
    EXPECT_EQ(box.closestPoint({0.5f, 1.0f, 3.0f}), Vec3(0.5f, 1.0f, 3.0f));
    EXPECT_TRUE(box.intersects(Bounds::fromMinMax({1.0f, 4.0f, 6.0f}, {2.0f, 5.0f, 7.0f}))); // touching
    EXPECT_FALSE(box.intersects(Bounds::fromMinMax({1.1f, 0.0f, 2.0f}, {2.0f, 4.0f, 6.0f})));
}

TEST(BoundsTest, IntersectRay) {
    float t = -1.0f;
    EXPECT_TRUE(box.intersectRay(Ray({0.0f, 2.0f, -4.0f}, Vec3::forward()), t));
    EXPECT_FLOAT_EQ(t, 6.0f);
    EXPECT_TRUE(box.intersectRay(Ray({0.0f, 2.0f, 4.0f}, {1.0f, 1.0f, 0.0f}), t)); // from inside
    EXPECT_EQ(t, 0.0f);
    // A miss must leave t alone, and 42 makes a stray write visible.
    t = 42.0f;
    EXPECT_FALSE(box.intersectRay(Ray({0.0f, 2.0f, 10.0f}, Vec3::forward()), t)); // box behind
    EXPECT_FALSE(box.intersectRay(Ray({3.0f, 2.0f, -4.0f}, Vec3::forward()), t)); // parallel, outside the slab
    EXPECT_FALSE(box.intersectRay(Ray({0.0f, 2.0f, -4.0f}, {1.0f, 0.0f, 0.5f}), t)); // passes beside
    EXPECT_EQ(t, 42.0f);
    // The ray gains 2 on x and 2 on z before it enters, and t is a distance, hence sqrt(8).
    EXPECT_TRUE(box.intersectRay(Ray({-3.0f, 2.0f, 0.0f}, {1.0f, 0.0f, 1.0f}), t));
    EXPECT_NEAR(t, std::sqrt(8.0f), 1e-5f);
}

} // namespace
} // namespace pw
