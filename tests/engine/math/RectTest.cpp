/*
 * Checks a rectangle stored as a corner and a size, with half-open edges so that neighbours never
 * share a point.
 */
#include "engine/math/Rect.h"

#include <gtest/gtest.h>

namespace pw {
namespace {

TEST(RectTest, EdgesAndContainment) {
    const Rect r = Rect::minMax(10.0f, 20.0f, 30.0f, 60.0f);
    EXPECT_EQ(r, (Rect{10.0f, 20.0f, 20.0f, 40.0f}));
    EXPECT_EQ(r.xMax(), 30.0f);
    EXPECT_EQ(r.yMax(), 60.0f);
    EXPECT_EQ(r.center(), Vec2(20.0f, 40.0f));
    // Left and bottom edges inside, right and top outside.
    EXPECT_TRUE(r.contains({10.0f, 20.0f}));
    EXPECT_FALSE(r.contains({30.0f, 40.0f}));
    EXPECT_FALSE(r.contains({20.0f, 60.0f}));
    EXPECT_TRUE(r.contains({29.99f, 59.99f}));
    // A negative size reaches back from the corner, here covering x from 10 to 30.
    EXPECT_TRUE((Rect{30.0f, 60.0f, -20.0f, -40.0f}).contains({15.0f, 25.0f}));
}

} // namespace
} // namespace pw
