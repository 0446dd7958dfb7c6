/*
 * Checks the boxes that mesh, sprite, line and skinned mesh visuals report against corners worked
 * out by hand. Each test builds its own World, places objects through their transforms and
 * compares through expectBox, which allows for rounding. The skinned mesh test also follows the
 * skinning matrices through a bone's move and another bone's destruction.
 */
#include "engine/core/World.h"
#include "engine/render/LineVisual.h"
#include "engine/render/MeshVisual.h"
#include "engine/render/SkinnedMeshVisual.h"
#include "engine/render/SpriteVisual.h"
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

namespace pw {
namespace {

void expectBox(const Bounds& actual, Vec3 lo, Vec3 hi) {
    EXPECT_TRUE(Vec3::approxEqual(actual.min(), lo, 1e-4f)) << actual;
    EXPECT_TRUE(Vec3::approxEqual(actual.max(), hi, 1e-4f)) << actual;
}

TEST(VisualBoundsTest, MeshBoundsFollowPositionRotationAndScale) {
    World world;
    SceneObject& o = world.createObject("Prop");
    auto& visual = o.addComponent<MeshVisual>();
    visual.mesh = Mesh::primitive(PrimitiveShape::Capsule);
    o.transform().setPosition({5, 0, 0});
    o.transform().setLocalScale({2, 1, 1});
    o.transform().setRotation(Quat::euler(0, 0, 90));  // lays the capsule's long y axis along x
    // The half extents 0.5, 1, 0.5 are scaled first to 1, 1, 0.5 and then turned, so x spans 5 ±
    // 1. Rotating before scaling would give 3 to 7 instead.
    expectBox(visual.worldBounds(), {4, -1, -0.5f}, {6, 1, 0.5f});
}

TEST(VisualBoundsTest, SpriteBoundsSitAroundThePivotAndFlipAboutIt) {
    World world;
    auto& visual = world.createObject("Icon").addComponent<SpriteVisual>();
    EXPECT_EQ(visual.localBounds().size(), Vec3::zero());
    auto sprite = std::make_shared<Sprite>(std::make_shared<Texture>(200, 100));
    sprite->pivot = {0.25f, 0.0f};
    visual.sprite = sprite;
    // The 200 by 100 texture measures 2 by 1 units. A pivot a quarter of the way along puts 0.5 to
    // its left and 1.5 to its right; a flip negates and swaps these ends.
    expectBox(visual.localBounds(), {-0.5f, 0, 0}, {1.5f, 1, 0});
    visual.flipX = true;
    visual.flipY = true;
    expectBox(visual.localBounds(), {-1.5f, -1, 0}, {0.5f, 0, 0});
}

TEST(VisualBoundsTest, LineBoundsAreWorldPointsOrMoveWithTheObject) {
    World world;
    SceneObject& o = world.createObject("Line");
    o.transform().setPosition({0, 10, 0});
    auto& line = o.addComponent<LineVisual>();
    line.width = 0.2f;
    line.positions = {{0, 0, 0}, {2, 0, 1}};
    // Points in world space ignore the object's height of 10; half the width, 0.1, is added on
    // every side.
    expectBox(line.worldBounds(), {-0.1f, -0.1f, -0.1f}, {2.1f, 0.1f, 1.1f});
    line.useWorldSpace = false;
    expectBox(line.worldBounds(), {-0.1f, 9.9f, -0.1f}, {2.1f, 10.1f, 1.1f});

    // An index past the end is ignored and does not grow the line; setPositionCount has to make
    // room first.
    line.setPosition(5, {1, 1, 1});
    EXPECT_EQ(line.positionCount(), 2u);
    line.setPositionCount(3);
    line.setPosition(2, {1, 1, 1});
    EXPECT_EQ(line.position(2), Vec3(1, 1, 1));
}

TEST(VisualBoundsTest, SkinnedMeshFollowsItsBones) {
    World world;
    SceneObject& body = world.createObject("Body");
    SceneObject& hip = world.createObject("Hip");
    SceneObject& hand = world.createObject("Hand", &hip.transform());
    hand.transform().setLocalPosition({0, 1, 0});
    auto& skin = body.addComponent<SkinnedMeshVisual>();
    auto mesh = Mesh::box();
    // Bound as the skeleton stands now, so that each skinning matrix starts as the identity.
    mesh->bindPoses = {hip.transform().worldToLocal(), hand.transform().worldToLocal()};
    skin.mesh = mesh;
    skin.bones = {Ref<Transform>(hip.transform()), Ref<Transform>(hand.transform())};
    skin.rootBone = hip.transform();

    EXPECT_TRUE(Vec3::approxEqual(skin.skinMatrices()[1].transformPoint({0, 1, 0}), {0, 1, 0}));
    hip.transform().setPosition({3, 0, 0});
    const std::vector<Mat4> moved = skin.skinMatrices();
    ASSERT_EQ(moved.size(), 2u);
    EXPECT_TRUE(Vec3::approxEqual(moved[1].transformPoint({0, 1, 0}), {3, 1, 0}));
    // The box follows rootBone, now at x 3, and not the body, which stays at the origin.
    expectBox(skin.worldBounds(), {2.5f, -0.5f, -0.5f}, {3.5f, 0.5f, 0.5f});

    hand.destroy();
    world.step(1.0f / 120.0f);
    // The matrix of a destroyed bone leaves the point where it was bound, although the hip still
    // stands at x 3.
    EXPECT_TRUE(Vec3::approxEqual(skin.skinMatrices()[1].transformPoint({0, 1, 0}), {0, 1, 0}));
}

} // namespace
} // namespace pw
