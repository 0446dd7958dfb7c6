/*
 * Checks the conversions between world, viewport and screen space in CameraMaths, together with
 * its rays, matrices and frustum planes. The parameterised tests run once in perspective and once
 * in orthographic mode, with one tilted camera and properties that must hold in both. The later
 * tests use an unrotated camera, where the expected numbers can be worked out by hand.
 */
#include "engine/render/CameraMaths.h"

#include <gtest/gtest.h>

#include "engine/math/MathUtil.h"

namespace pw {
namespace {

const Vec2 SCREEN{800.0f, 600.0f};

// Off the origin and turned about all three axes, so that a swapped axis or a wrong sign cannot
// cancel out.
struct Pose {
    Vec3 position{1.0f, 2.0f, -10.0f};
    Quat rotation = Quat::euler(10.0f, 20.0f, 5.0f);
};

// The viewport is given in fractions of the screen, and the default covers all of it.
CameraMaths camera(bool orthographic, Rect viewport = {0.0f, 0.0f, 1.0f, 1.0f}) {
    Projection p;
    p.orthographic = orthographic;
    p.viewport = viewport;
    const Pose pose;
    return CameraMaths(p, pose.position, pose.rotation, SCREEN);
}

// Distance from point to the infinite line of the ray.
float distanceToRay(const Ray& r, Vec3 point) {
    // Takes away the part of the vector that lies along the ray and measures the rest. This holds
    // only for a direction of unit length, which the ray test checks first.
    const Vec3 toPoint = point - r.origin;
    return (toPoint - r.direction * Vec3::dot(toPoint, r.direction)).length();
}

class CameraMathsTest : public ::testing::TestWithParam<bool> {};

TEST_P(CameraMathsTest, ScreenAndWorldRoundTripAtSeveralDepths) {
    const CameraMaths cam = camera(GetParam());
    for (float depth : {0.5f, 1.0f, 10.0f, 250.0f}) {
        for (Vec2 pixel : {Vec2{0.0f, 0.0f}, Vec2{400.0f, 300.0f}, Vec2{799.0f, 17.0f}, Vec2{123.0f, 580.0f}}) {
            const Vec3 screen{pixel.x, pixel.y, depth};
            const Vec3 world = cam.screenToWorld(screen);
            // The tolerance grows with depth, from 0.002 up to depth 1 to 0.5 at depth 250, as
            // float error grows with the distance.
            EXPECT_TRUE(Vec3::approxEqual(cam.worldToScreen(world), screen, 2e-3f * std::max(1.0f, depth)))
                << screen << " -> " << world << " -> " << cam.worldToScreen(world);
        }
    }
}

TEST_P(CameraMathsTest, ScreenDepthIsTheDistanceAlongTheForwardAxis) {
    const CameraMaths cam = camera(GetParam());
    const Pose pose;
    const Vec3 forward = pose.rotation * Vec3::forward();
    // Perpendicular to the forward axis, so the depth must stay 12; the straight-line distance
    // would be about 12.46.
    const Vec3 sideways = pose.rotation * Vec3(3.0f, -1.5f, 0.0f);
    const Vec3 point = pose.position + forward * 12.0f + sideways;
    EXPECT_NEAR(cam.worldToScreen(point).z, 12.0f, 1e-4f);
    EXPECT_NEAR(cam.worldToViewport(point).z, 12.0f, 1e-4f);
}

TEST_P(CameraMathsTest, CentreOfTheViewLiesOnTheForwardAxis) {
    const Rect rightHalf{0.5f, 0.0f, 0.5f, 1.0f};
    const CameraMaths cam = camera(GetParam(), rightHalf);
    const Pose pose;
    EXPECT_EQ(cam.pixelRect(), (Rect{400.0f, 0.0f, 400.0f, 600.0f}));
    EXPECT_FLOAT_EQ(cam.aspect(), 400.0f / 600.0f);
    const Vec3 onAxis = pose.position + pose.rotation * Vec3::forward() * 7.0f;
    // The right half runs from pixel 400 to 800, so its centre is at (600, 300). In viewport
    // coordinates the same point is (0.5, 0.5), as those are relative to the half and not to the
    // screen.
    EXPECT_TRUE(Vec3::approxEqual(cam.screenToWorld({600.0f, 300.0f, 7.0f}), onAxis, 1e-4f));
    EXPECT_TRUE(Vec3::approxEqual(cam.worldToViewport(onAxis), {0.5f, 0.5f, 7.0f}, 1e-5f));
}

TEST_P(CameraMathsTest, RayThroughAPixelHitsThePointSeenThere) {
    const CameraMaths cam = camera(GetParam());
    for (Vec3 world : {Vec3{0.0f, 0.0f, 0.0f}, Vec3{4.0f, 5.0f, 20.0f}, Vec3{-2.0f, 1.0f, -3.0f}}) {
        const Vec3 screen = cam.worldToScreen(world);
        const Ray ray = cam.screenPointToRay(Vec2{screen.x, screen.y});
        EXPECT_NEAR(ray.direction.length(), 1.0f, 1e-5f);
        EXPECT_LT(distanceToRay(ray, world), 1e-3f) << world;
        // Distance to an infinite line would also accept a ray pointing the wrong way, so the
        // point must lie ahead of the origin as well.
        EXPECT_GT(Vec3::dot(world - ray.origin, ray.direction), 0.0f) << world; // ahead of the origin
    }
}

TEST_P(CameraMathsTest, MatricesAgreeWithTheConversions) {
    const CameraMaths cam = camera(GetParam());
    const Vec3 world{2.0f, 3.0f, 15.0f};
    const Vec3 ndc = cam.viewProjectionMatrix().transformPoint(world);
    const Vec3 viewport = cam.worldToViewport(world);
    // Clip space runs from -1 to 1 and the viewport from 0 to 1, hence the half scale and shift.
    EXPECT_NEAR(ndc.x * 0.5f + 0.5f, viewport.x, 1e-5f);
    EXPECT_NEAR(ndc.y * 0.5f + 0.5f, viewport.y, 1e-5f);
    EXPECT_GT(ndc.z, -1.0f);
    EXPECT_LT(ndc.z, 1.0f);
}

TEST_P(CameraMathsTest, FrustumPlanesFaceInwardAndCullBoxes) {
    const CameraMaths cam = camera(GetParam());
    const Pose pose;
    const Vec3 forward = pose.rotation * Vec3::forward();
    const Vec3 right = pose.rotation * Vec3::right();
    const auto planes = cam.frustumPlanes();
    const Vec3 inside = pose.position + forward * 20.0f;
    for (const Plane& p : planes) {
        EXPECT_GT(p.signedDistance(inside), 0.0f);
        // Unit normals make signedDistance a true distance, which the near and far checks below
        // rely on.
        EXPECT_NEAR(p.normal.length(), 1.0f, 1e-5f);
    }
    // The order of the planes matters to callers that pick one by index: 0 is left, 1 right, 4
    // near and 5 far.
    EXPECT_LT(planes[0].signedDistance(inside - right * 1000.0f), 0.0f); // left plane rejects far left
    EXPECT_LT(planes[1].signedDistance(inside + right * 1000.0f), 0.0f);
    EXPECT_NEAR(planes[4].signedDistance(pose.position + forward * 0.3f), 0.0f, 1e-3f); // near plane
    // The far plane is 1000 units out, where rounding is coarser, hence the wider tolerance.
    EXPECT_NEAR(planes[5].signedDistance(pose.position + forward * 1000.0f), 0.0f, 0.5f);

    const Vec3 unit{0.5f, 0.5f, 0.5f};
    EXPECT_TRUE(planesIntersectBox(planes, Bounds{inside, unit}));
    EXPECT_FALSE(planesIntersectBox(planes, Bounds{pose.position - forward * 5.0f, unit})); // behind
    EXPECT_FALSE(planesIntersectBox(planes, Bounds{inside + right * 1000.0f, unit}));
    EXPECT_TRUE(planesIntersectBox(planes, Bounds{pose.position, unit})); // straddles the near plane
    // None of this box's corners is in view, so a test that only looked for corners inside the
    // planes would wrongly cull it.
    EXPECT_TRUE(planesIntersectBox(planes, Bounds{inside, {5000.0f, 5000.0f, 5000.0f}})); // encloses the view
}

// The generator turns the flag into a readable suffix, so a failure names the projection it
// happened in.
INSTANTIATE_TEST_SUITE_P(Modes, CameraMathsTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& mode) { return mode.param ? "Orthographic" : "Perspective"; });

TEST(CameraMathsAxesTest, RightAndUpOfTheWorldAreRightAndUpOnScreen) {
    const CameraMaths cam(Projection{}, Vec3::zero(), Quat::identity(), SCREEN);
    // The screen centre is (400, 300), and screen y grows upwards.
    EXPECT_GT(cam.worldToScreen({1.0f, 0.0f, 5.0f}).x, 400.0f);
    EXPECT_GT(cam.worldToScreen({0.0f, 1.0f, 5.0f}).y, 300.0f);
    // The top of a 60 degree view at depth d is d * tan(30 degrees) up.
    const Vec3 top = cam.viewportToWorld({0.5f, 1.0f, 10.0f});
    EXPECT_NEAR(top.y, 10.0f * std::tan(math::deg2rad(30.0f)), 1e-4f);
    // In perspective the view shrinks to the eye at depth 0, so even a corner maps to the camera's
    // position.
    EXPECT_TRUE(Vec3::approxEqual(cam.viewportToWorld({0.0f, 0.0f, 0.0f}), Vec3::zero()));
}

TEST(CameraMathsAxesTest, OrthographicViewRectAtDepthZero) {
    Projection p;
    p.orthographic = true;
    p.orthographicSize = 4.0f;
    const CameraMaths cam(p, {10.0f, 0.0f, 0.0f}, Quat::identity(), SCREEN);
    // The size of 4 is half the height; half the width is 4 * 800 / 600 = 5.33, so the view spans
    // x 4.67 to 15.33.
    EXPECT_TRUE(Vec3::approxEqual(cam.viewportToWorld({0.0f, 0.0f, 0.0f}), {10.0f - 4.0f * 800.0f / 600.0f, -4.0f, 0.0f}));
    EXPECT_TRUE(Vec3::approxEqual(cam.viewportToWorld({1.0f, 1.0f, 0.0f}), {10.0f + 4.0f * 800.0f / 600.0f, 4.0f, 0.0f}));
    const Ray r = cam.screenPointToRay(Vec2{0.0f, 600.0f});
    EXPECT_EQ(r.direction, Vec3::forward());
    // Pixel (0, 600) is the top left corner, and the ray starts on the near plane at 0.3 and not
    // at the camera's own depth.
    EXPECT_TRUE(Vec3::approxEqual(r.origin, {10.0f - 4.0f * 800.0f / 600.0f, 4.0f, 0.3f}, 1e-5f));
}

// A view narrower than the least ratio keeps that ratio's width and sees more height; a wider one
// is left alone. The matrices agree with the closed-form conversions either way.
TEST(CameraMathsAxesTest, ANarrowerViewThanTheLeastRatioKeepsItsWidth) {
    for (const bool orthographic : {false, true}) {
        SCOPED_TRACE(orthographic ? "orthographic" : "perspective");
        Projection p;
        p.orthographic = orthographic;
        p.minAspect = 9.0f / 16.0f;
        // 540 by 960 is exactly 9:16 and serves as the reference. 824 by 1830 is about 0.45, below
        // the least ratio of 0.5625, and 960 by 540 is far above it.
        const CameraMaths designed(p, Vec3::zero(), Quat::identity(), {540.0f, 960.0f});
        const CameraMaths tall(p, Vec3::zero(), Quat::identity(), {824.0f, 1830.0f});
        const CameraMaths wide(p, Vec3::zero(), Quat::identity(), {960.0f, 540.0f});
        const Vec3 designedCorner = designed.viewportToWorld({1.0f, 1.0f, 10.0f});
        const Vec3 tallCorner = tall.viewportToWorld({1.0f, 1.0f, 10.0f});
        EXPECT_NEAR(tallCorner.x, designedCorner.x, 1e-4f) << "the same width";
        // The height grows by the least ratio over the real one: 0.5625 / 0.4503, about 1.25
        // times.
        EXPECT_NEAR(tallCorner.y, designedCorner.y * (9.0f / 16.0f) / (824.0f / 1830.0f), 1e-4f) << "more height";
        // The same wide screen without a least ratio, to show that the setting made no difference
        // there.
        p.minAspect = 0.0f;
        const CameraMaths plainWide(p, Vec3::zero(), Quat::identity(), {960.0f, 540.0f});
        EXPECT_TRUE(Vec3::approxEqual(wide.viewportToWorld({1.0f, 1.0f, 10.0f}), plainWide.viewportToWorld({1.0f, 1.0f, 10.0f})));
        // Through the matrices: the corner lands on the corner of clip space.
        const Vec4 clip = (tall.projectionMatrix() * tall.viewMatrix()).multiplyPoint4(Vec4{tallCorner.x, tallCorner.y, tallCorner.z, 1.0f});
        // The division by w is what brings the perspective result into the -1 to 1 range.
        EXPECT_NEAR(clip.x / clip.w, 1.0f, 1e-4f);
        EXPECT_NEAR(clip.y / clip.w, 1.0f, 1e-4f);
    }
}

} // namespace
} // namespace pw
