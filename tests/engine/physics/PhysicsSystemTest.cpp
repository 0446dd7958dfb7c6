/*
 * Places colliders in a world and runs the physics system's ray casts, sphere sweeps and overlap
 * tests against them, then checks the layer name table those queries filter by. Tests place
 * objects through one helper and compare hits by object name, so names must be distinct within a
 * test. Unless a test changes them, boxes are 1 wide, balls have radius 0.5, and capsules have
 * radius 0.5 and height 2 along y; the expected distances rest on these defaults.
 */
#include "engine/core/World.h"
#include "engine/physics/CollidableBox.h"
#include "engine/physics/CollidableCapsule.h"
#include "engine/physics/CollidableSphere.h"
#include "engine/physics/PhysicsSystem.h"

#include <gtest/gtest.h>

#include <cmath>

#include <string>
#include <vector>

namespace pw {
namespace {

class PhysicsSystemTest : public ::testing::Test {
protected:
    // Returns the new collider so that a test can go on to change its size, axis or trigger flag
    // before querying.
    template <class T>
    T& place(std::string name, Vec3 position, int layer = PhysicsLayers::DEFAULT) {
        SceneObject& o = world.createObject(std::move(name));
        o.transform().setPosition(position);
        o.setLayer(layer);
        return o.addComponent<T>();
    }
    // Keeps the order of the hits, so comparing the result with a list checks sorting as well as
    // content.
    std::vector<std::string> names(const std::vector<ShapeHit>& hits) {
        std::vector<std::string> out;
        for (const ShapeHit& h : hits) out.push_back(h.collider->object().name());
        return out;
    }
    PhysicsSystem& physics() { return world.system<PhysicsSystem>(); }

    World world;
};

TEST_F(PhysicsSystemTest, RayCastReturnsTheNearestHitWithPointNormalAndDistance) {
    // The farther ball is placed first, so returning the first collider found would give the wrong
    // answer. The box's near face is at 5 - 0.5 = 4.5, and its normal points back along the ray.
    place<CollidableSphere>("Far", {0, 0, 20});
    place<CollidableBox>("Near", {0, 0, 5});
    place<CollidableSphere>("Behind", {0, 0, -5});
    const auto hit = physics().castRay(Ray{{0, 0, 0}, {0, 0, 1}});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->object().name(), "Near");
    EXPECT_FLOAT_EQ(hit->distance, 4.5f);
    EXPECT_TRUE(Vec3::approxEqual(hit->point, {0, 0, 4.5f}));
    EXPECT_TRUE(Vec3::approxEqual(hit->normal, {0, 0, -1}));
}

TEST_F(PhysicsSystemTest, RayCastLengthLayersAndSwitchesDecideWhatIsSeen) {
    place<CollidableBox>("Wall", {0, 0, 5});
    // Stands in front of the wall, with its face at 2.5, so it wins whenever the mask lets it
    // through.
    auto& hidden = place<CollidableBox>("Hidden", {0, 0, 3}, PhysicsLayers::IGNORE_RAYCAST);
    const Ray ray{{0, 0, 0}, {0, 0, 1}};

    EXPECT_EQ(physics().castRay(ray)->collider->object().name(), "Wall") << "the default mask leaves out Ignore Raycast";
    EXPECT_EQ(physics().castRay(ray, PhysicsSystem::UNLIMITED, PhysicsLayers::ALL)->collider, &hidden);
    EXPECT_EQ(physics().castRay(ray, 10, PhysicsLayers::mask({"Ignore Raycast"}))->collider, &hidden);
    EXPECT_FALSE(physics().castRay(ray, 4.4f)) << "the wall starts at 4.5";
    // The length limit is inclusive: a face exactly at the limit still counts.
    EXPECT_TRUE(physics().castRay(ray, 4.5f));
    EXPECT_FALSE(physics().castRay(ray, 10, PhysicsLayers::bit(PhysicsLayers::WATER)));

    world.findObject("Wall")->component<CollidableBox>()->setEnabled(false);
    EXPECT_FALSE(physics().castRay(ray)) << "a switched-off collider is not seen";
    // Switched on again first, so that the next miss can only come from the inactive object.
    world.findObject("Wall")->component<CollidableBox>()->setEnabled(true);
    world.findObject("Wall")->setOwnActive(false);
    EXPECT_FALSE(physics().castRay(ray)) << "nor one on an inactive object";
}

TEST_F(PhysicsSystemTest, RayFromInsideAColliderPassesItAndTriggersAreSeenUnlessLeftOut) {
    // The ray starts at the centre of this box, which reaches from -2 to 2. Leaving through the
    // far face at z = 2 is not reported as a hit.
    place<CollidableBox>("Around", {0, 0, 0}).size = {4, 4, 4};
    place<CollidableBox>("Zone", {0, 0, 5}).trigger = true;
    place<CollidableBox>("Wall", {0, 0, 8});
    const Ray ray{{0, 0, 0}, {0, 0, 1}};
    EXPECT_EQ(physics().castRay(ray)->collider->object().name(), "Zone");
    // The zone's face at 4.5 is dropped when triggers are ignored, and the ray carries on to the
    // wall at 7.5.
    EXPECT_EQ(physics().castRay(ray, 100, PhysicsLayers::DEFAULT_QUERY_MASK, TriggerHits::Ignore)->collider->object().name(),
              "Wall");
}

TEST_F(PhysicsSystemTest, SphereSweepReturnsEveryHitNearestFirstIncludingOnesOverlappingAtTheStart) {
    place<CollidableSphere>("Far", {0.9f, 0, 100});      // off the line by less than the two radii
    place<CollidableBox>("Start", {0, 0.8f, 0});          // the ball starts inside its reach
    place<CollidableCapsule>("Middle", {0, -1.2f, 10});   // lying along y, top end just below the line
    place<CollidableSphere>("Aside", {3, 0, 50});         // too far to the side
    auto& bar = place<CollidableCapsule>("Bar", {0, -0.8f, 60});  // lying across the path: met on its side
    bar.direction = CapsuleAxis::X;
    bar.height = 4;
    place<CollidableSphere>("Back", {0, 0, -10});         // behind the start
    // The ball's radius is 0.5, so a shape of radius 0.5 is met when its core passes within 1 of
    // the line. The objects were placed out of order, so the expected list also proves the
    // sorting.
    const auto hits = physics().sweepSphere({0, 0, 0}, 0.5f, {0, 0, 1});
    ASSERT_EQ(names(hits), (std::vector<std::string>{"Start", "Middle", "Bar", "Far"}));

    // The first box's underside is at y = 0.3, inside the ball's reach of 0.5. An overlap at the
    // start gives distance 0, the closest point on the collider, and a normal from that point
    // towards the ball's centre.
    EXPECT_EQ(hits[0].distance, 0.0f);
    EXPECT_TRUE(Vec3::approxEqual(hits[0].point, {0, 0.3f, 0})) << hits[0].point;
    EXPECT_TRUE(Vec3::approxEqual(hits[0].normal, {0, -1, 0}));

    // The ball meets the capsule's top cap (centre y -0.7) when the two centres are 1 apart.
    const float touch = 10.0f - std::sqrt(1.0f - 0.49f);
    // The cap centre is 0.7 below the line, leaving sqrt(1 - 0.49) = 0.714 along z, so contact
    // comes at about 9.286. Both radii are equal, so the contact point lies midway between the two
    // centres.
    EXPECT_NEAR(hits[1].distance, touch, 1e-4f);
    EXPECT_TRUE(Vec3::approxEqual(hits[1].point, {0, -0.35f, (touch + 10.0f) / 2}, 1e-4f)) << hits[1].point;
    // The bar's core passes 0.8 below the line, so the ball stops 0.6 short of it, at 59.4. The
    // normal is the offset from core to ball centre, (0, 0.8, -0.6), already of length 1.
    EXPECT_NEAR(hits[2].distance, 60.0f - std::sqrt(1.0f - 0.64f), 1e-4f);
    EXPECT_TRUE(Vec3::approxEqual(hits[2].point, {0, -0.4f, 59.7f}, 1e-4f)) << hits[2].point;
    EXPECT_TRUE(Vec3::approxEqual(hits[2].normal, Vec3{0, 0.8f, -0.6f}, 1e-4f)) << hits[2].normal;
    // The far ball is 0.9 to the side, so contact is at 100 - sqrt(1 - 0.81), about 99.56.
    EXPECT_GT(hits[3].distance, 99.0f);
}

TEST_F(PhysicsSystemTest, SphereSweepMeetsBoxFacesEdgesAndCornersAndRespectsDistanceAndLayers) {
    place<CollidableBox>("Corner", {1.1f, 1.1f, 10});  // only its edge at (0.6, 0.6) comes within the radius
    place<CollidableBox>("Missed", {1.5f, 1.5f, 20});  // edge at (1, 1): sqrt(2) > 1 away
    place<CollidableBox>("Face", {0, 0.3f, 30});        // straight ahead
    place<CollidableBox>("Edge", {0, 1.2f, 40});        // its lower front edge (y 0.7, z 39.5) is met first
    place<CollidableSphere>("Ignored", {0, 0, 5}, PhysicsLayers::IGNORE_RAYCAST);
    const auto hits = physics().sweepSphere({0, 0, 0}, 1.0f, {0, 0, 1});
    ASSERT_EQ(names(hits), (std::vector<std::string>{"Corner", "Face", "Edge"}));
    // First contact is the near corner of that edge, 1 from the ball's centre.
    const Vec3 corner{0.6f, 0.6f, 9.5f};
    // The corner is sqrt(0.36 + 0.36) = 0.849 from the line, inside the radius of 1. The ball's
    // centre is then sqrt(1 - 0.72) = 0.529 short of the corner along z, at about 8.971.
    const float t = 9.5f - std::sqrt(1.0f - 0.72f);
    EXPECT_NEAR(hits[0].distance, t, 1e-4f);
    EXPECT_TRUE(Vec3::approxEqual(hits[0].point, corner, 1e-4f)) << hits[0].point;
    EXPECT_TRUE(Vec3::approxEqual(hits[0].normal, (Vec3{0, 0, t} - corner).normalized(), 1e-4f)) << hits[0].normal;

    // The line runs through this face, which covers y from -0.2 to 0.8, so the ball stops one
    // radius before it: 29.5 - 1 = 28.5.
    EXPECT_NEAR(hits[1].distance, 28.5f, 1e-4f);
    EXPECT_TRUE(Vec3::approxEqual(hits[1].point, {0, 0, 29.5f}, 1e-4f)) << hits[1].point;
    EXPECT_TRUE(Vec3::approxEqual(hits[1].normal, {0, 0, -1}, 1e-4f)) << hits[1].normal;

    const Vec3 edge{0, 0.7f, 39.5f};
    // The edge is 0.7 above the line, so the ball touches it at about 38.786, before its front
    // would reach the plane of the face at 38.5 + 1.
    const float te = 39.5f - std::sqrt(1.0f - 0.49f);
    EXPECT_NEAR(hits[2].distance, te, 1e-4f);
    EXPECT_TRUE(Vec3::approxEqual(hits[2].point, edge, 1e-4f)) << hits[2].point;

    // The limit applies to how far the ball's centre travels. The nearest collider in the default
    // mask is met at 8.971, past 5, while the ball on the ignored layer is met at 5 - 1.5 = 3.5.
    EXPECT_TRUE(physics().sweepSphere({0, 0, 0}, 1.0f, {0, 0, 1}, 5.0f).empty());
    EXPECT_EQ(names(physics().sweepSphere({0, 0, 0}, 1.0f, {0, 0, 1}, 5.0f, PhysicsLayers::ALL)),
              (std::vector<std::string>{"Ignored"}));
}

TEST_F(PhysicsSystemTest, OverlapSphereListsTouchingColliders) {
    // The box's near face is at x = 1.0, exactly one radius away, so touching counts as
    // overlapping. The other ball comes no closer than 2.5.
    place<CollidableBox>("Touching", {1.5f, 0, 0});
    place<CollidableSphere>("Apart", {0, 3, 0});
    const auto found = physics().overlapSphere({0, 0, 0}, 1.0f);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->object().name(), "Touching");
}

TEST_F(PhysicsSystemTest, LayersHaveTheirNamesBothWays) {
    EXPECT_EQ(PhysicsLayers::name(0), "Default");
    EXPECT_EQ(PhysicsLayers::name(1), "TransparentFX");
    EXPECT_EQ(PhysicsLayers::index("Ignore Raycast"), 2);
    EXPECT_EQ(PhysicsLayers::index("Water"), 4);
    EXPECT_EQ(PhysicsLayers::index("UI"), 5);
    EXPECT_EQ(PhysicsLayers::index(""), -1);
    EXPECT_EQ(PhysicsLayers::name(32), "");
    // Layers 0 and 4 give bits 1 and 16. A name with no layer adds no bit and does not spoil the
    // rest of the mask.
    EXPECT_EQ(PhysicsLayers::mask({"Default", "Water", "Nowhere"}), 0b10001u);
    EXPECT_FALSE(PhysicsLayers::setName(2, "Mine")) << "fixed names stay";
    // The name table is reached through static calls and not through the world, so a name set here
    // outlives the fixture.
    ASSERT_TRUE(PhysicsLayers::setName(9, "Props"));
    EXPECT_EQ(PhysicsLayers::index("Props"), 9);
    PhysicsLayers::setName(9, "");
}

} // namespace
} // namespace pw
