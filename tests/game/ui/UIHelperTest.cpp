/*
 * Exercises the interface helpers on live engine objects: a test builds them in the fixture's
 * world, calls one helper and reads the outcome from the components or the returned value. The
 * base fixture gives an empty world; one derived fixture adds a canvas whose units equal pixels,
 * the other the posing stage with its camera, so the expected numbers depend on which fixture a
 * test names. Effects that take time, such as a particle system running out, need the world to be
 * stepped between the call and the check.
 */
#include "game/ui/UIHelper.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/Visual.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiRect.h"
#include "tests/game/gameplay/PosingRig.h"

#include <gtest/gtest.h>

namespace {

using GameAssets::Scripts::GameHelper::UIHelper;
using pw::Vec2;
using pw::Vec3;

// A visual that covers a fixed box in its object's space.
class BoxVisual : public pw::Visual {
public:
    // Hands out the public field as it is now, so boxAt can still resize the box after the
    // component has been added.
    pw::Bounds localBounds() const override { return box; }
    pw::Bounds box = pw::Bounds::fromCenterSize({}, {1, 1, 1});
};

class UIHelperTest : public ::testing::Test {
protected:
    pw::World world;
};

// Alpha goes to 0 from a positive value and to 1 from 0, while blocking is negated from its own
// former value. The last two rows start out of step, (0, true) and (1, false), and must end out of
// step as (1, false) and (0, true); deriving one value from the other would fail them.
TEST_F(UIHelperTest, OpenCloseTogglesAlphaAndFlipsPointerBlockingIndependently) {
    struct Case {
        float alpha;
        bool blocks;
        float alphaAfter;
        bool blocksAfter;
    };
    const Case cases[] = {
        {0.3f, true, 0.0f, false}, {0.0f, false, 1.0f, true}, {0.0f, true, 1.0f, false}, {1.0f, false, 0.0f, true},
    };
    for (const Case& c : cases) {
        auto& group = world.createObject("Group").addComponent<pw::FadeGroup>();
        group.alpha = c.alpha;
        group.blocksPointer = c.blocks;
        UIHelper::OpenClose(group);
        EXPECT_EQ(group.alpha, c.alphaAfter) << c.alpha;
        EXPECT_EQ(group.blocksPointer, c.blocksAfter) << c.alpha;
    }
}

TEST_F(UIHelperTest, SetActiveOffLetsTheEffectSwitchItselfOffAndOnPlaysItAgainOnTheIgnoredLayer) {
    pw::SceneObject& o = world.createObject("Confetti");
    pw::SceneObject& child = world.createObject("Spark", &o.transform());
    auto& effect = o.addComponent<pw::ParticleEffect>();
    // The short life lets the particles run out within the twenty steps further down, while the
    // high rate has some in flight after the first ten.
    effect.lifetime = 0.05f;
    effect.emissionRate = 100.0f;
    for (int i = 0; i < 10; ++i) world.step(posing_test::FRAME);
    // Without particles in flight, the later check that the object stays on for a while would
    // prove nothing, so these two stop the test.
    ASSERT_TRUE(effect.isPlaying());
    ASSERT_FALSE(effect.particles().empty());

    // Switching off has two stages: playing stops and the layer changes at once, but the object
    // stays on until its particles are gone. The second stage happens while the world steps, not
    // inside the call.
    UIHelper::SetActive(effect, false);
    EXPECT_FALSE(effect.isPlaying());
    EXPECT_EQ(o.layer(), pw::PhysicsLayers::IGNORE_RAYCAST);
    EXPECT_EQ(child.layer(), pw::PhysicsLayers::DEFAULT) << "only the effect's own object moves";
    EXPECT_TRUE(o.ownActive()) << "particles in flight live out their lifetimes first";
    for (int i = 0; i < 20; ++i) world.step(posing_test::FRAME);
    EXPECT_FALSE(o.ownActive()) << "the stop action switched the object off";

    // The object's own switch is off by now, so the helper has to turn the object on as well as
    // play the effect.
    UIHelper::SetActive(effect, true);
    EXPECT_TRUE(o.ownActive());
    EXPECT_TRUE(effect.isPlaying());
    EXPECT_EQ(o.layer(), pw::PhysicsLayers::IGNORE_RAYCAST) << "the former layer is not restored";
}

TEST_F(UIHelperTest, IgnoreRaycastMovesOnlyTheComponentsObject) {
    pw::SceneObject& o = world.createObject("Thing");
    o.setLayer(pw::PhysicsLayers::UI);
    pw::SceneObject& child = world.createObject("Child", &o.transform());
    child.setLayer(pw::PhysicsLayers::UI);
    UIHelper::IgnoreRaycast(o.addComponent<BoxVisual>());
    // Looks the layer up by name, where the effect test uses the constant; together they tie the
    // two to the same layer.
    EXPECT_EQ(o.layer(), pw::PhysicsLayers::index("Ignore Raycast"));
    EXPECT_EQ(child.layer(), pw::PhysicsLayers::UI);
}

// A reference-sized screen, so that one canvas unit is one pixel.
class UIHelperRectTest : public UIHelperTest {
protected:
    void SetUp() override {
        world.setScreenSize({1080, 1920});
        canvas = &world.createObject("Canvas");
        canvas->addComponent<pw::UiCanvas>();
    }
    // Elements hang directly under the canvas, so their anchors are fractions of the 1080 by 1920
    // screen.
    pw::UiRect& element() { return world.createObject("Element", &canvas->transform()).addComponent<pw::UiRect>(); }
    pw::SceneObject* canvas = nullptr;
};

TEST_F(UIHelperRectTest, WorldRectIsTheLowerLeftWorldCornerWithTheLocalSizeScaled) {
    pw::UiRect& rt = element();
    // With anchors and pivot at the lower left, the anchored position (10, 20) is the element's
    // lower-left corner itself, and scaling about that pivot leaves it there.
    rt.setAnchors({0, 0}, {0, 0});
    rt.setPivot({0, 0});
    rt.setSizeDelta({100, 40});
    rt.setAnchoredPosition({10, 20});
    rt.transform().setLocalScale({3, 3, 1});  // the world rectangle is three times larger; the local size is not
    // The passed scale multiplies the local size: 100 * 2 = 200 and 40 * 0.5 = 20. The transform's
    // own factor of 3 stays out of it, and the z of 7 has no effect.
    const pw::Rect r = UIHelper::GetWorldRect(rt, {2, 0.5f, 7});
    EXPECT_NEAR(r.x, 10.0f, 1e-3f);
    EXPECT_NEAR(r.y, 20.0f, 1e-3f);
    EXPECT_FLOAT_EQ(r.width, 200.0f);
    EXPECT_FLOAT_EQ(r.height, 20.0f);

    const pw::Rect none = UIHelper::GetWorldRect(rt, {0, 0, 0});
    EXPECT_EQ(none.width, 0.0f);
    EXPECT_EQ(none.height, 0.0f);
}

TEST_F(UIHelperRectTest, SetLeftRightSetsTheHorizontalInsetsAndKeepsTheVerticalOnes) {
    pw::UiRect& rt = element();
    // Anchors stretched over the parent turn the offsets into insets: positive inward from the
    // left and bottom, negative inward from the right and top. A right inset of 20 is therefore
    // read back as -20.
    rt.setAnchors({0, 0}, {1, 1});
    rt.setOffsetMin({3, 15});
    rt.setOffsetMax({-4, -25});
    UIHelper::SetLeftRight(rt, 10, 20);
    EXPECT_NEAR(rt.offsetMin().x, 10.0f, 1e-3f);
    EXPECT_NEAR(rt.offsetMin().y, 15.0f, 1e-3f);
    EXPECT_NEAR(rt.offsetMax().x, -20.0f, 1e-3f);
    EXPECT_NEAR(rt.offsetMax().y, -25.0f, 1e-3f);
    // Corner 2 is the upper right one, at 1080 - 20 = 1060.
    EXPECT_NEAR(rt.worldCorners()[2].x, 1060.0f, 1e-3f) << "the right edge 20 units inside the right anchor";
}

// The game camera of the posing stage: perspective, at (0, 1, -10) looking along +z.
class UIHelperCameraTest : public UIHelperTest {
protected:
    void SetUp() override {
        posing_test::registerTypes();
        posing_test::buildStage(world);
    }
    BoxVisual& boxAt(Vec3 p, Vec3 size = {1, 1, 1}) {
        pw::SceneObject& o = world.createObject("Box");
        o.transform().setPosition(p);
        auto& visual = o.addComponent<BoxVisual>();
        visual.box = pw::Bounds::fromCenterSize({}, size);
        return visual;
    }
};

TEST_F(UIHelperCameraTest, VisibleWhenTheBoxIsAtLeastPartlyInsideTheFrustum) {
    const pw::Camera& camera = *world.findFirst<pw::Camera>();
    // A point on the left edge of the view, 20 units ahead of the camera, taken from the camera so
    // that the rows hold for its actual field of view. A unit box centred here straddles the edge;
    // moved 2 units left, its nearest face is still 1.5 units away from this point.
    const Vec3 leftEdge = camera.viewportToWorld({0, 0.5f, 20});
    struct Case {
        const char* what;
        Vec3 at, size;
        bool visible;
    };
    // The last row puts the camera inside the box, where a check of the box's corners alone could
    // miss that it is in view.
    const Case cases[] = {
        {"in front", {0, 1, 0}, {1, 1, 1}, true},
        {"wholly behind the camera", {0, 1, -20}, {1, 1, 1}, false},
        {"wholly beyond the left edge", leftEdge - Vec3(2, 0, 0), {1, 1, 1}, false},
        {"across the left edge", leftEdge, {1, 1, 1}, true},
        {"beyond the far plane", {0, 1, 2000}, {1, 1, 1}, false},
        {"around the camera", {0, 1, -10}, {100, 100, 100}, true},
    };
    for (const Case& c : cases) EXPECT_EQ(UIHelper::IsVisibleCamera(boxAt(c.at, c.size)), c.visible) << c.what;
}

TEST_F(UIHelperTest, ChildrenListsTheFirstLevelInSiblingOrderAsASnapshot) {
    pw::SceneObject& parent = world.createObject("Parent");
    pw::SceneObject& b = world.createObject("B", &parent.transform());
    pw::SceneObject& a = world.createObject("A", &parent.transform());
    world.createObject("Grandchild", &b.transform());
    // A was created after B, so moving it to the front makes sibling order differ from creation
    // order, and the expected {A, B} can come only from the former.
    a.transform().setSiblingIndex(0);

    const std::vector<pw::SceneObject*> children = UIHelper::Children(parent.transform());
    EXPECT_EQ(children, (std::vector<pw::SceneObject*>{&a, &b}));
    world.createObject("C", &parent.transform());
    EXPECT_EQ(children.size(), 2u) << "later changes do not reach the list";
    EXPECT_TRUE(UIHelper::Children(a.transform()).empty()) << "a leaf gives an empty list";
}

} // namespace
