/*
 * Checks 4x4 transforms from the pose they are built from through to clip space. Translation,
 * rotation and scale are compared with the same steps done by hand on vectors and quaternions.
 * Storage layout and product order are pinned separately, because callers that read the raw floats
 * or chain matrices depend on them.
 */
#include "engine/math/Mat4.h"

#include <gtest/gtest.h>

namespace pw {
namespace {

TEST(Mat4Test, TrsScalesThenRotatesThenMoves) {
    const Vec3 pos{1.0f, 2.0f, 3.0f};
    const Quat rot = Quat::euler(10.0f, 70.0f, -20.0f);
    const Vec3 scl{2.0f, 0.5f, 3.0f};
    const Mat4 m = Mat4::trs(pos, rot, scl);
    const Vec3 p{0.3f, -1.0f, 2.0f};
    EXPECT_TRUE(Vec3::approxEqual(m.transformPoint(p), rot * scale(scl, p) + pos, 1e-5f));
    // A vector is a direction, so unlike the point above it must not pick up the translation.
    EXPECT_TRUE(Vec3::approxEqual(m.transformVector(p), rot * scale(scl, p), 1e-5f));
    EXPECT_TRUE(Vec3::approxEqual(m.inverse().transformPoint(m.transformPoint(p)), p, 1e-5f));
    EXPECT_TRUE(Vec3::approxEqual((m * m.inverse()).transformPoint(p), p, 1e-5f));
}

TEST(Mat4Test, StorageIsColumnMajor) {
    const Mat4 m = Mat4::trs({4.0f, 5.0f, 6.0f}, Quat::identity(), Vec3::one());
    // The first index is the column and the second the row, so the translation sits in column 3
    // and starts at 3 * 4 + 0 = 12 in the raw array.
    EXPECT_EQ(m.at(3, 0), 4.0f);
    EXPECT_EQ(m.at(3, 2), 6.0f);
    EXPECT_EQ(m.data()[12], 4.0f);
    EXPECT_EQ(m.data()[14], 6.0f);
    EXPECT_EQ(Mat4().data()[0], 1.0f);
    EXPECT_EQ(Mat4().data()[1], 0.0f);
}

TEST(Mat4Test, ProductAppliesRightOperandFirst) {
    const Mat4 move = Mat4::trs({10.0f, 0.0f, 0.0f}, Quat::identity(), Vec3::one());
    const Mat4 turn = Mat4::trs(Vec3::zero(), Quat::angleAxis(90.0f, Vec3::up()), Vec3::one());
    // Turning first takes forward to (1, 0, 0), and the move makes it 11. In the other order the
    // point (10, 0, 1) is turned, which gives (1, 0, -10).
    EXPECT_TRUE(Vec3::approxEqual((move * turn).transformPoint(Vec3::forward()), {11.0f, 0.0f, 0.0f}, 1e-5f));
    EXPECT_TRUE(Vec3::approxEqual((turn * move).transformPoint(Vec3::forward()), {1.0f, 0.0f, -10.0f}, 1e-5f));
}

// The view mirrors z so that GL-style projections see the world's forward as their -z.
TEST(Mat4Test, ViewAndProjectionMapForwardDepthToClipRange) {
    const Vec3 camPos{0.0f, 1.0f, -5.0f};
    const Quat camRot = Quat::euler(0.0f, 90.0f, 0.0f); // looking along +x
    const Mat4 view = Mat4::viewFromPose(camPos, camRot);
    const Vec3 ahead = camPos + Vec3::right() * 7.0f;
    EXPECT_TRUE(Vec3::approxEqual(view.transformPoint(ahead), {0.0f, 0.0f, -7.0f}, 1e-5f));
    // The camera's right (world -z here) stays eye +x.
    EXPECT_GT(view.transformPoint(ahead + Vec3::back()).x, 0.5f);

    const Mat4 persp = Mat4::perspective(60.0f, 2.0f, 0.5f, 100.0f);
    const Vec4 nearClip = persp.multiplyPoint4({0.0f, 0.0f, -0.5f, 1.0f});
    const Vec4 farClip = persp.multiplyPoint4({0.0f, 0.0f, -100.0f, 1.0f});
    EXPECT_NEAR(nearClip.z / nearClip.w, -1.0f, 1e-5f);
    EXPECT_NEAR(farClip.z / farClip.w, 1.0f, 1e-4f);
    // Clip w is the distance in front of the eye, here 0.5, which the divide by w relies on.
    EXPECT_NEAR(nearClip.w, 0.5f, 1e-6f);

    // The first argument is half the height: 3 up, and 3 * 2 = 6 sideways at this aspect.
    const Mat4 ortho = Mat4::orthographic(3.0f, 2.0f, 1.0f, 11.0f);
    EXPECT_TRUE(Vec3::approxEqual(ortho.transformPoint({6.0f, 3.0f, -1.0f}), {1.0f, 1.0f, -1.0f}, 1e-5f));
    EXPECT_TRUE(Vec3::approxEqual(ortho.transformPoint({-6.0f, -3.0f, -11.0f}), {-1.0f, -1.0f, 1.0f}, 1e-5f));
}

} // namespace
} // namespace pw
