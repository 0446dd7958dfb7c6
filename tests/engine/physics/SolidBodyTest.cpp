/*
 * Checks how SolidBody moves its object in the physics step and how it derives centre of mass and
 * inertia from the colliders on child objects. The motion tests run whole frames, count the
 * physics steps that really happened and work out the expected result from that count. The mass
 * tests need no stepping: they compare with textbook formulas for boxes, balls and capsules, and
 * with values set by hand and then reset.
 */
#include "engine/core/World.h"
#include "engine/math/MathUtil.h"
#include "engine/physics/CollidableBox.h"
#include "engine/physics/CollidableCapsule.h"
#include "engine/physics/CollidableSphere.h"
#include "engine/physics/SolidBody.h"
#include "tests/support/Frame.h"

#include <gtest/gtest.h>

namespace pw {
namespace {

using pw::test::FRAME;
// Length of one physics step in seconds, used in every expected motion below. It is separate from
// FRAME, the time passed to world.step.
constexpr float STEP = 0.02f;

// Frames and physics steps do not match one to one, so the tests take the step count from here
// instead of computing it from the frame count.
class StepCounter : public Component {
public:
    int steps = 0;

protected:
    void everyPhysicsStep() override { ++steps; }
};

class SolidBodyTest : public ::testing::Test {
protected:
    SolidBody& body(Vec3 position = {}) {
        SceneObject& o = world.createObject("Body");
        o.transform().setPosition(position);
        return o.addComponent<SolidBody>();
    }
    // Puts the collider on a child object, so localPosition is its offset in the body's frame and
    // can be moved or turned without touching the body.
    template <class T>
    T& shapeOn(SolidBody& b, Vec3 localPosition) {
        SceneObject& child = world.createObject("Shape", &b.transform());
        child.transform().setLocalPosition(localPosition);
        return child.addComponent<T>();
    }
    // Returns the steps counted since the world was made, not just those of this call, so the
    // result fits a motion formula only when the body has existed for all of them.
    int run(int frames) {
        for (int i = 0; i < frames; ++i) world.step(FRAME);
        return counter.steps;
    }

    World world;
    // Must stay below world, because members are initialised in declaration order and this one is
    // created in it.
    StepCounter& counter = world.createObject("Counter").addComponent<StepCounter>();
};

TEST_F(SolidBodyTest, ThePhysicsStepAddsGravityThenMovesByVelocity) {
    SolidBody& falling = body({0, 10, 0});
    falling.setVelocity({1, 0, 0});
    SolidBody& floating = body({0, 10, 0});
    floating.affectedByGravity = false;
    floating.setVelocity({0, 0, 2});
    SolidBody& kinematic = body({0, 10, 0});
    kinematic.kinematic = true;
    kinematic.setVelocity({5, 5, 5});

    const int n = run(120);
    // With no steps at all the formulas below would hold trivially, so a minimum is required
    // first.
    ASSERT_GE(n, 49);
    // For n = 50 the speed is -9.81. The fall is 9.81 * 0.0004 * 1275 = 5.003, not the 4.905 of
    // continuous motion, because each step moves with the speed it has just gained.
    EXPECT_NEAR(falling.velocity().y, -9.81f * STEP * n, 1e-4f);
    // Velocity first, then position: y falls by g dt^2 (1 + 2 + ... + n).
    EXPECT_NEAR(falling.transform().position().y, 10.0f - 9.81f * STEP * STEP * n * (n + 1) / 2.0f, 1e-3f);
    EXPECT_NEAR(falling.transform().position().x, STEP * n, 1e-4f);
    EXPECT_TRUE(Vec3::approxEqual(floating.transform().position(), {0, 10, 2 * STEP * n}, 1e-4f));
    EXPECT_EQ(kinematic.transform().position(), Vec3(0, 10, 0));
    EXPECT_EQ(kinematic.velocity(), Vec3(5, 5, 5)) << "kinematic bodies keep their velocity untouched";
}

TEST_F(SolidBodyTest, SpinTurnsTheBodyAboutItsCentreOfMass) {
    SolidBody& b = body({0, 0, 0});
    b.affectedByGravity = false;
    shapeOn<CollidableSphere>(b, {1, 0, 0});  // centre of mass one unit along x
    b.setAngularVelocity({0, math::PI, 0});
    const int n = run(120);
    // PI radians per second is 180 degrees per second, so 3.6 degrees a step.
    const float degrees = 180.0f * STEP * n;
    EXPECT_NEAR(Quat::angle(b.transform().rotation(), Quat::angleAxis(degrees, {0, 1, 0})), 0.0f, 0.05f);
    EXPECT_TRUE(Vec3::approxEqual(b.worldCenterOfMass(), {1, 0, 0}, 1e-4f)) << "the pivot stays put";
    // The origin sits one unit from the pivot, so after about half a turn it is nearly 2 away from
    // where it began.
    EXPECT_GT((b.transform().position() - Vec3{}).length(), 1.0f) << "the origin swings round the pivot";
}

TEST_F(SolidBodyTest, MassPropertiesComeFromUniformSolidColliders) {
    {
        SolidBody& b = body();
        b.mass = 12;
        shapeOn<CollidableBox>(b, {1, 0, 0}).size = {2, 4, 6};
        EXPECT_TRUE(Vec3::approxEqual(b.centerOfMass(), {1, 0, 0}));
        // A solid box has m / 12 times the sum of the squares of the other two sides; with m = 12
        // that is 16 + 36, 4 + 36 and 4 + 16.
        EXPECT_TRUE(InertiaTensor::approxEqual(b.inertiaTensor(), InertiaTensor::diagonal({52, 40, 20}), 1e-4f));

        auto& turned = b.shapes()[0]->transform();
        // A quarter turn about z swaps the box's x and y extents, and with them the first two
        // moments. No reset is needed, since derived values follow the colliders.
        turned.setLocalEulerAngles({0, 0, 90});
        EXPECT_TRUE(InertiaTensor::approxEqual(b.inertiaTensor(), InertiaTensor::diagonal({40, 52, 20}), 1e-3f));
    }
    {
        // Balls of radius 1 and 2: mass 1 and 8; centre (-1 * 1 + 3 * 8) / 9 on x. The trigger adds nothing
        // and turning the whole body changes nothing in its own frame.
        SolidBody& b = body({4, 4, 4});
        b.transform().setEulerAngles({0, 90, 0});
        b.mass = 9;
        shapeOn<CollidableSphere>(b, {-1, 0, 0}).radius = 1;
        shapeOn<CollidableSphere>(b, {3, 0, 0}).radius = 2;
        // So far out that it would pull the centre of mass visibly if triggers were counted.
        shapeOn<CollidableBox>(b, {50, 0, 0}).trigger = true;
        const float cx = 23.0f / 9.0f;
        EXPECT_TRUE(Vec3::approxEqual(b.centerOfMass(), {cx, 0, 0}, 1e-5f)) << b.centerOfMass();
        EXPECT_TRUE(Vec3::approxEqual(b.worldCenterOfMass(), b.transform().transformPoint({cx, 0, 0}), 1e-4f));
        // Two fifths of m r^2 for each ball: 0.4 + 12.8 = 13.2. Both centres lie on the x axis, so
        // x needs no more than this.
        const float spin = 0.4f * 1 * 1 + 0.4f * 8 * 4;
        // About y and z each ball adds its mass times its squared distance from the common centre:
        // -1 - 23/9 = -32/9 and 3 - 23/9 = 4/9, giving about 27.42.
        const float swing = spin + 1 * (32.0f / 9) * (32.0f / 9) + 8 * (4.0f / 9) * (4.0f / 9);
        EXPECT_TRUE(InertiaTensor::approxEqual(b.inertiaTensor(), InertiaTensor::diagonal({spin, swing, swing}), 1e-3f));
    }
    {
        // A capsule no longer than its width is a ball.
        SolidBody& b = body();
        auto& c = shapeOn<CollidableCapsule>(b, {});
        c.height = 1.0f;
        // Two fifths of m r^2 with mass 1 and radius 0.5 is 0.1, equal on all axes.
        EXPECT_TRUE(Vec3::approxEqual(b.inertiaTensor().diagonalValues(), {0.1f, 0.1f, 0.1f}, 1e-5f));
    }
    {
        // Radius 0.5, a cylinder 2 long between the caps: 3/4 of the volume is cylinder, 1/4 the two half balls,
        // each half ball (83/320) m r^2 about its own centre, which sits 3r/8 beyond the cylinder's end.
        SolidBody& b = body();
        b.mass = 4;
        auto& c = shapeOn<CollidableCapsule>(b, {});
        c.height = 3.0f;
        // Height 3 less two radii leaves h = 2. The mass of 4 splits by volume into 3 for the
        // cylinder and 0.5 for each half ball.
        const float r = 0.5f, h = 2.0f, cylinder = 3.0f, half = 0.5f;
        const float along = cylinder * r * r / 2 + 2 * half * 0.4f * r * r;
        const float reach = h / 2 + 3 * r / 8;
        const float across = cylinder * (r * r / 4 + h * h / 12) + 2 * half * (83.0f / 320.0f * r * r + reach * reach);
        // About 2.6625, 0.475 and 2.6625. The small value is in the middle because the capsule
        // lies along y unless told otherwise.
        EXPECT_TRUE(Vec3::approxEqual(b.inertiaTensor().diagonalValues(), {across, along, across}, 1e-4f))
            << b.inertiaTensor().diagonalValues();
    }
}

TEST_F(SolidBodyTest, ResetReturnsHandSetMassPropertiesToTheDerivedOnes) {
    SolidBody& b = body();
    auto& box = shapeOn<CollidableBox>(b, {0, 2, 0});
    const Vec3 derivedCenter = b.centerOfMass();
    const InertiaTensor derivedTensor = b.inertiaTensor();

    b.setCenterOfMass({5, 5, 5});
    b.setInertiaTensor(InertiaTensor::diagonal({1, 2, 3}));
    EXPECT_EQ(b.centerOfMass(), Vec3(5, 5, 5));
    EXPECT_EQ(b.inertiaTensor(), InertiaTensor::diagonal({1, 2, 3}));
    box.transform().setLocalPosition({0, 4, 0});
    EXPECT_EQ(b.centerOfMass(), Vec3(5, 5, 5)) << "a hand-set value no longer follows the colliders";

    b.resetCenterOfMass();
    EXPECT_TRUE(Vec3::approxEqual(b.centerOfMass(), {0, 4, 0})) << "derived again, from the colliders as they are now";
    EXPECT_EQ(b.inertiaTensor(), InertiaTensor::diagonal({1, 2, 3})) << "each reset is separate";
    b.resetInertiaTensor();
    // The tensor is taken about the centre of mass, so moving the only collider changes the centre
    // but not the tensor.
    EXPECT_TRUE(InertiaTensor::approxEqual(b.inertiaTensor(), derivedTensor));
    EXPECT_NE(b.centerOfMass(), derivedCenter);
}

TEST_F(SolidBodyTest, ClearingMotionStopsASpinningFallingBodyAndResetsItsMassProperties) {
    SolidBody& b = body({0, 10, 0});
    shapeOn<CollidableSphere>(b, {});
    b.setAngularVelocity({1, 2, 3});
    b.setCenterOfMass({0, 1, 0});
    b.setInertiaTensor(InertiaTensor::diagonal({9, 9, 9}));
    run(30);
    // Makes sure there is a fall to stop before clearMotion is tried.
    ASSERT_LT(b.velocity().y, 0.0f);
    b.clearMotion();
    EXPECT_EQ(b.velocity(), Vec3::zero());
    EXPECT_EQ(b.angularVelocity(), Vec3::zero());
    EXPECT_EQ(b.centerOfMass(), Vec3::zero());
    EXPECT_TRUE(InertiaTensor::approxEqual(b.inertiaTensor(), InertiaTensor::diagonal({0.1f, 0.1f, 0.1f})));
    const Vec3 stopped = b.transform().position();
    // Otherwise gravity would set the body moving again; without it, any movement would mean
    // leftover velocity.
    b.affectedByGravity = false;
    run(30);
    EXPECT_EQ(b.transform().position(), stopped);
}

} // namespace
} // namespace pw
