/*
 * Exercises a layout group through a small row layout of its own. RowLayout puts the participating
 * children into cells from left to right and counts passes; the fixture hangs one such group under
 * a canvas and hands out children for it. The tests change objects, step the world, then compare
 * corners or the pass count, so what they check is the state a step leaves behind. Expected
 * rectangles are screen pixels with y growing upwards.
 */
#include "engine/core/World.h"
#include "engine/math/Vec4.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiLayoutGroup.h"
#include "engine/ui/UiLayoutOptions.h"
#include "engine/ui/UiRect.h"
#include "tests/support/Frame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace pw {
namespace {

using pw::test::FRAME;

// Children in a row of fixed-width cells, each as high as the group inside its padding.
class RowLayout : public UiLayoutGroup {
public:
    float cellWidth = 100.0f;
    float spacing = 10.0f;
    int passes = 0;

protected:
    // Measures nothing and serves as the pass counter, so the exact counts in the change test rely
    // on one call per pass.
    void measureVertical() override { ++passes; }
    void arrangeHorizontal() override {
        // Cells start after the left padding and step by width plus spacing: with 10, 100 and 10
        // the left edges are 10, 120 and 230.
        float x = static_cast<float>(padding.left);
        for (UiRect* child : layoutChildren()) {
            setChildAlongAxis(*child, UiAxis::Horizontal, x, cellWidth);
            x += cellWidth + spacing;
        }
    }
    void arrangeVertical() override {
        // A height of 200 less the paddings 20 and 30 leaves 150. The offset passed below is
        // measured from the group's top, so a cell spans y 30 to 180.
        const float height = rect().height - static_cast<float>(padding.top + padding.bottom);
        for (UiRect* child : layoutChildren()) setChildAlongAxis(*child, UiAxis::Vertical, static_cast<float>(padding.top), height);
    }
};

// A 500 x 200 group at the canvas's lower-left corner, so its edges are screen pixels.
class UiLayoutGroupTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.setScreenSize({1080, 1920});
        SceneObject& canvas = world.createObject("Canvas");
        canvas.addComponent<UiCanvas>();
        group = &world.createObject("Row", &canvas.transform());
        UiRect& r = group->addComponent<UiRect>();
        r.setAnchors({0, 0}, {0, 0});
        r.setPivot({0, 0});
        r.setSizeDelta({500, 200});
        layout = &group->addComponent<RowLayout>();
        // In order: left, right, top, bottom.
        layout->padding = {10, 0, 20, 30};
    }
    SceneObject& child(std::string name) {
        SceneObject& o = world.createObject(std::move(name), &group->transform());
        UiRect& r = o.addComponent<UiRect>();
        r.setPivot({0.3f, 0.8f});  // an off-centre pivot must not move the cell
        return o;
    }
    // Left, bottom, right, top in screen pixels.
    static Vec4 edges(const SceneObject& o) {
        // Corners 0 and 2 are lower left and upper right; two opposite corners describe the whole
        // rectangle as long as it is not rotated.
        const auto c = o.component<UiRect>()->worldCorners();
        return {c[0].x, c[0].y, c[2].x, c[2].y};
    }
    static bool sameEdges(Vec4 a, Vec4 b) {
        return std::fabs(a.x - b.x) < 1e-3f && std::fabs(a.y - b.y) < 1e-3f && std::fabs(a.z - b.z) < 1e-3f &&
               std::fabs(a.w - b.w) < 1e-3f;
    }

    World world;
    SceneObject* group = nullptr;
    RowLayout* layout = nullptr;
};

TEST_F(UiLayoutGroupTest, ThePassPlacesTheActiveChildrenInSiblingOrderInsideThePadding) {
    SceneObject& a = child("A");
    SceneObject& hidden = child("Hidden");
    hidden.setOwnActive(false);
    SceneObject& c = child("C");
    SceneObject& ignored = child("Ignored");
    ignored.addComponent<UiLayoutOptions>().ignoreLayout = true;
    const Vec4 ignoredBefore = edges(ignored);
    world.step(FRAME);

    ASSERT_EQ(layout->layoutChildren().size(), 2u);
    EXPECT_EQ(layout->layoutChildren()[1], c.component<UiRect>());
    // Top edge 20 below the group's top (200), bottom padding 30.
    EXPECT_TRUE(sameEdges(edges(a), {10, 30, 110, 180}));
    EXPECT_TRUE(sameEdges(edges(c), {120, 30, 220, 180}));
    EXPECT_TRUE(sameEdges(edges(ignored), ignoredBefore)) << "an ignoring child keeps its own rectangle";

    // It kept its sibling place while inactive, so it comes back between A and C and pushes C one
    // step of 110 to the right.
    hidden.setOwnActive(true);
    world.step(FRAME);
    EXPECT_TRUE(sameEdges(edges(hidden), {120, 30, 220, 180})) << "switched on: it takes part again";
    EXPECT_TRUE(sameEdges(edges(c), {230, 30, 330, 180}));

    c.transform().setAsFirstSibling();
    world.step(FRAME);
    EXPECT_TRUE(sameEdges(edges(c), {10, 30, 110, 180})) << "reordering the siblings reorders the row";
}

TEST_F(UiLayoutGroupTest, ThePassRunsOnlyWhenTheGroupOrItsChildrenChange) {
    child("A");
    world.step(FRAME);
    // The first step has already run the pass for the new group, so counting starts from here.
    const int settled = layout->passes;
    world.step(FRAME);
    world.step(FRAME);
    EXPECT_EQ(layout->passes, settled) << "nothing changed, no pass";

    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    // The order matters: B must exist before it is switched off, and A is destroyed last, which
    // leaves the inactive B and so an empty child list. The padding is a plain field, so the step
    // has to notice that change without a setter.
    const Change changes[] = {
        {"a child added", [&] { child("B"); }},
        {"a child switched off", [&] { world.findObject("B")->setOwnActive(false); }},
        {"a child resized", [&] { world.findObject("A")->component<UiRect>()->setSizeDelta({7, 7}); }},
        {"the group resized", [&] { group->component<UiRect>()->setSizeDelta({600, 200}); }},
        {"the padding changed", [&] { layout->padding.left = 40; }},
        {"asked for", [&] { layout->markDirty(); }},
        {"a child destroyed", [&] { world.destroy(*world.findObject("A")); }},
    };
    for (const Change& change : changes) {
        const int before = layout->passes;
        change.apply();
        world.step(FRAME);
        // A second step shows that the pass, which itself resizes children, does not set off
        // another one.
        world.step(FRAME);
        EXPECT_EQ(layout->passes, before + 1) << change.what;
    }
    EXPECT_TRUE(layout->layoutChildren().empty());
}

TEST_F(UiLayoutGroupTest, PlacedChildrenScaleWithTheCanvas) {
    UiRect& r = *group->component<UiRect>();
    r.setAnchors({0, 0}, {1, 0});  // as wide as the screen, less the size delta
    r.setSizeDelta({-580, 200});
    layout->cellWidth = 50;
    SceneObject& a = child("A");
    world.step(FRAME);
    EXPECT_TRUE(sameEdges(edges(a), {10, 30, 60, 180}));
    world.setScreenSize({540, 960});  // half the screen: canvas units stay, the row keeps its size in them
    world.step(FRAME);
    // The group is still 1080 - 580 = 500 units wide; at scale 0.5 the edges 10, 30, 60 and 180
    // are halved.
    EXPECT_TRUE(sameEdges(edges(a), {5, 15, 30, 90}));
}

} // namespace
} // namespace pw
