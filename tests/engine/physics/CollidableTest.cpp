/*
 * Checks the geometry of single colliders without going through a physics query. The fixture
 * builds a ball, a crate or a capsule in its own world, and the tests ask that collider directly
 * for closest points, containment, bounds or its core segment. Expected values are worked out by
 * hand from the placement in the helpers, so changing a position, scale or size there means
 * reworking the numbers in the tests.
 */
#include "engine/core/World.h"
#include "engine/physics/CollidableBox.h"
#include "engine/physics/CollidableCapsule.h"
#include "engine/physics/CollidableSphere.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace pw {
namespace {

// One collider of each kind, each placed off the origin, turned or scaled where it matters.
class CollidableTest : public ::testing::Test {
public:
    // The ball keeps its default radius of 0.5, and the largest scale factor, 3, turns that into
    // 1.5.
    CollidableSphere& sphere() {
        SceneObject& o = world.createObject("Ball");
        o.transform().setPosition({10, 0, 0});
        o.transform().setLocalScale({1, 3, 2});  // largest axis sizes the ball: radius 1.5
        auto& c = o.addComponent<CollidableSphere>();
        c.center = {0, 1, 0};  // scaled too: world centre (10, 3, 0)
        return c;
    }
    CollidableBox& box() {
        SceneObject& o = world.createObject("Crate");
        o.transform().setPosition({0, 5, 0});
        o.transform().setEulerAngles({0, 45, 0});
        auto& c = o.addComponent<CollidableBox>();
        c.size = {2, 2, 2};
        return c;
    }
    // The height counts the round ends, so the core is 4 - 2 * 0.5 = 3 long.
    CollidableCapsule& capsule() {
        SceneObject& o = world.createObject("Pill");
        o.transform().setPosition({0, 0, 10});
        auto& c = o.addComponent<CollidableCapsule>();
        c.radius = 0.5f;
        c.height = 4.0f;
        c.direction = CapsuleAxis::X;  // core segment from x -1.5 to 1.5
        return c;
    }

    World world;
};

TEST_F(CollidableTest, APointInsideIsItsOwnClosestPointAndOneOutsideLandsOnTheSurface) {
    struct Case {
        std::string name;
        std::function<Collidable&(CollidableTest&)> make;
        Vec3 inside;
        Vec3 outside;
        Vec3 expected;
    };
    // The crate's face lies 1 from its centre along a diagonal of x and z, so the face centre is
    // at (d, 5, d), and a vertical edge is at z = 2d, about 1.414.
    const float d = std::sqrt(0.5f);  // the crate is turned 45 degrees about y
    const Case cases[] = {
        {"sphere", [](CollidableTest& t) -> Collidable& { return t.sphere(); }, {10.5f, 3.9f, 0.3f}, {10, 3, 10}, {10, 3, 1.5f}},
        {"turned box, face", [](CollidableTest& t) -> Collidable& { return t.box(); }, {0.9f, 5.5f, 0.4f}, {3, 5, 3},
         {d, 5, d}},
        {"turned box, corner", [](CollidableTest& t) -> Collidable& { return t.box(); }, {0, 5.99f, 1.4f}, {0, 9, 3},
         {0, 6, 2 * d}},
        {"capsule, side", [](CollidableTest& t) -> Collidable& { return t.capsule(); }, {1.5f, 0.4f, 10}, {0.7f, -3, 10},
         {0.7f, -0.5f, 10}},
        {"capsule, end", [](CollidableTest& t) -> Collidable& { return t.capsule(); }, {-1.9f, 0, 10}, {-9, 0, 10}, {-2, 0, 10}},
    };
    for (const Case& c : cases) {
        // Each case adds another object to the same world, which is harmless because the questions
        // go to the collider itself.
        Collidable& collider = c.make(*this);
        // An inside point must come back exactly, with no tolerance, while a surface point goes
        // through roots and rotation and is compared loosely.
        EXPECT_EQ(collider.closestPoint(c.inside), c.inside) << c.name;
        EXPECT_TRUE(collider.contains(c.inside)) << c.name;
        EXPECT_TRUE(Vec3::approxEqual(collider.closestPoint(c.outside), c.expected, 1e-4f))
            << c.name << ": " << collider.closestPoint(c.outside);
        EXPECT_FALSE(collider.contains(c.outside)) << c.name;
    }
}

TEST_F(CollidableTest, WorldBoundsHoldTheTurnedAndScaledShapes) {
    // A half size of 1 turned 45 degrees reaches cos 45 + sin 45 = 1.414 along x and z; y is the
    // turning axis and stays at 1.
    const float half = std::sqrt(2.0f);
    EXPECT_TRUE(Vec3::approxEqual(box().worldBounds().extents, {half, 1, half}, 1e-5f)) << box().worldBounds();
    const Bounds ball = sphere().worldBounds();
    EXPECT_EQ(ball.center, Vec3(10, 3, 0));
    EXPECT_EQ(ball.extents, Vec3(1.5f, 1.5f, 1.5f));
    const Bounds pill = capsule().worldBounds();
    EXPECT_TRUE(Vec3::approxEqual(pill.min(), {-2, -0.5f, 9.5f}));
    EXPECT_TRUE(Vec3::approxEqual(pill.max(), {2, 0.5f, 10.5f}));
}

TEST_F(CollidableTest, ACapsuleShorterThanItsWidthIsABall) {
    CollidableCapsule& c = capsule();
    // The width is 1, so a height of 0.2 would give a negative core length. It is held at zero,
    // both ends meet at the centre (0, 0, 10), and the nearest surface point to the origin is 10 -
    // 0.5 = 9.5 along z.
    c.height = 0.2f;
    EXPECT_EQ(c.segmentStart(), c.segmentEnd());
    EXPECT_TRUE(Vec3::approxEqual(c.closestPoint({0, 0, 0}), {0, 0, 9.5f}));
}

} // namespace
} // namespace pw
