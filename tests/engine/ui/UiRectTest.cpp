/*
 * Pins down how anchors, pivot, size delta and anchored position place a rectangle, and how that
 * place reaches its Transform and its children. The fixture's canvas has no rectangle of its own;
 * rectUnder hangs new ones below it or below one another. Results of the setters are read at once,
 * while changes to a live canvas, the screen or the parent link get a world step first. Corners
 * and positions are in screen pixels; sizes, offsets and anchored positions are in canvas units.
 */
#include "engine/core/World.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiRect.h"
#include "tests/support/Frame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace pw {
namespace {

using pw::test::FRAME;

::testing::AssertionResult near2(Vec2 actual, Vec2 expected, float eps = 1e-3f) {
    // An assertion result instead of a bool lets a failing EXPECT_TRUE print both points.
    if (Vec2::approxEqual(actual, expected, eps)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << actual.x << ", " << actual.y << "), expected (" << expected.x
                                         << ", " << expected.y << ")";
}

Vec2 xy(Vec3 v) { return {v.x, v.y}; }

// A reference-sized screen, so one canvas unit is one pixel unless a test changes the screen.
class UiRectTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.setScreenSize({1080, 1920});
        canvasObject = &world.createObject("Canvas");
        canvas = &canvasObject->addComponent<UiCanvas>();
    }
    UiRect& rectUnder(SceneObject& parent, std::string name = "Element") {
        // The new rectangle starts centred, with anchors and pivot in the middle and no anchored
        // position; tests that leave these unset count on it.
        return world.createObject(std::move(name), &parent.transform()).addComponent<UiRect>();
    }

    World world;
    SceneObject* canvasObject = nullptr;
    UiCanvas* canvas = nullptr;
};

struct PlacementCase {
    const char* what;
    Vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    Vec2 lowerLeft, upperRight;  // world corners, screen pixels
    // How far the lower-left corner lies from the lower-left anchor point, and the upper-right
    // corner from the upper-right one.
    Vec2 offsetMin, offsetMax;
};

TEST_F(UiRectTest, AnchorsPivotAndSizePlaceTheRectangleInsideTheCanvas) {
    // The last row worked out: the anchors span x 270 to 810 and y 0 to 1920, so the size is 540 +
    // 10 by 1920 - 100. The pivot is the upper-left corner and lands on (270 + 4, 1920 - 6), which
    // gives x 274 to 824 and y 94 to 1914. The offsets follow as 274 - 270, 94 - 0, 824 - 810 and
    // 1914 - 1920.
    const PlacementCase cases[] = {
        {"centred point anchors", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {10, 20},
         {500, 955}, {600, 1005}, {-40, -5}, {60, 45}},
        {"lower-left point, pivot at its corner", {0, 0}, {0, 0}, {0, 0}, {200, 100}, {5, 5},
         {5, 5}, {205, 105}, {5, 5}, {205, 105}},
        {"stretched both ways, inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -40}, {0, 0},
         {10, 20}, {1070, 1900}, {10, 20}, {-10, -20}},
        {"top strip stretched across", {0, 1}, {1, 1}, {0.5f, 1}, {0, 100}, {0, -10},
         {0, 1810}, {1080, 1910}, {0, -110}, {0, -10}},
        {"bottom centre, half a unit right", {0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {300, 80}, {0.5f, 100},
         {390.5f, 60}, {690.5f, 140}, {-149.5f, 60}, {150.5f, 140}},
        {"upper-right corner, pivot at its corner", {1, 1}, {1, 1}, {1, 1}, {100, 100}, {0, 0},
         {980, 1820}, {1080, 1920}, {-100, -100}, {0, 0}},
        {"stretched with an uneven pivot and a shift", {0.25f, 0}, {0.75f, 1}, {0, 1}, {10, -100}, {4, -6},
         {274, 94}, {824, 1914}, {4, 94}, {14, -6}},
    };
    for (const PlacementCase& c : cases) {
        UiRect& r = rectUnder(*canvasObject, c.what);
        r.setAnchors(c.anchorMin, c.anchorMax);
        r.setPivot(c.pivot);
        r.setSizeDelta(c.sizeDelta);
        r.setAnchoredPosition(c.anchoredPosition);
        // The corners run clockwise from the lower left. No step comes before this read, so the
        // setters must take effect at once.
        const auto corners = r.worldCorners();
        EXPECT_TRUE(near2(xy(corners[0]), c.lowerLeft)) << c.what;
        EXPECT_TRUE(near2(xy(corners[1]), {c.lowerLeft.x, c.upperRight.y})) << c.what;
        EXPECT_TRUE(near2(xy(corners[2]), c.upperRight)) << c.what;
        EXPECT_TRUE(near2(xy(corners[3]), {c.upperRight.x, c.lowerLeft.y})) << c.what;
        EXPECT_TRUE(near2(r.size(), c.upperRight - c.lowerLeft)) << c.what;
        EXPECT_TRUE(near2(r.offsetMin(), c.offsetMin)) << c.what;
        EXPECT_TRUE(near2(r.offsetMax(), c.offsetMax)) << c.what;
        // The Transform sits on the pivot point.
        const Vec2 pivotPoint = c.lowerLeft + scale(c.pivot, c.upperRight - c.lowerLeft);
        EXPECT_TRUE(near2(xy(r.transform().position()), pivotPoint)) << c.what;
    }
}

TEST_F(UiRectTest, AChildIsLaidOutInItsParentsRectangleWhateverTheParentsPivot) {
    UiRect& parent = rectUnder(*canvasObject, "Parent");
    parent.setAnchors({0, 0}, {0, 0});
    parent.setPivot({0, 0});
    parent.setSizeDelta({400, 200});
    parent.setAnchoredPosition({100, 100});
    UiRect& child = rectUnder(parent.object(), "Child");
    child.setAnchors({1, 1}, {1, 1});
    child.setPivot({1, 1});
    child.setSizeDelta({50, 50});
    EXPECT_TRUE(near2(xy(child.worldCorners()[0]), {450, 250}));
    EXPECT_TRUE(near2(xy(child.worldCorners()[2]), {500, 300}));

    // Moving or growing the parent carries the child with it at once.
    parent.setPivot({0.5f, 0.5f});
    // The anchored position (100, 100) now holds the parent's centre, so the parent covers (-200,
    // 0) to (400, 200) and the child hangs from its new upper-right corner.
    parent.setSizeDelta({600, 200});
    EXPECT_TRUE(near2(xy(child.worldCorners()[2]), {400, 200}));
}

TEST_F(UiRectTest, OffsetSettersKeepTheOppositeCorner) {
    UiRect& r = rectUnder(*canvasObject);
    r.setAnchors({0, 0}, {1, 1});
    // The uneven pivot matters: moving one corner changes the size, and unless the anchored
    // position shifts by the pivot's share of that change, the opposite corner moves too.
    r.setPivot({0.25f, 0.75f});
    r.setOffsetMin({10, 30});
    r.setOffsetMax({-40, -50});
    EXPECT_TRUE(near2(r.offsetMin(), {10, 30}));
    EXPECT_TRUE(near2(r.offsetMax(), {-40, -50}));
    EXPECT_TRUE(near2(xy(r.worldCorners()[0]), {10, 30}));
    EXPECT_TRUE(near2(xy(r.worldCorners()[2]), {1040, 1870}));

    // Left and right insets as the game's helper sets them: the vertical offsets stay.
    const float left = 10, right = 20;
    r.setOffsetMin(r.offsetMin() + Vec2{left - r.offsetMin().x, 0});
    // An inset from the right is a negative offset: subtracting -40 + 20 turns -40 into -20.
    r.setOffsetMax(r.offsetMax() - Vec2{r.offsetMax().x + right, 0});
    EXPECT_TRUE(near2(r.offsetMin(), {10, 30}));
    EXPECT_TRUE(near2(r.offsetMax(), {-20, -50}));
}

TEST_F(UiRectTest, WorldCornersFollowTheTransformsRotation) {
    UiRect& r = rectUnder(*canvasObject);
    r.setSizeDelta({100, 50});
    r.setAnchoredPosition({10, 0});
    // The turn is about the pivot, here the centre (550, 960), so the covered area stays x 500 to
    // 600 and y 935 to 985 while the corners trade places.
    r.transform().setLocalEulerAngles({0, 0, 180});
    const auto corners = r.worldCorners();
    EXPECT_TRUE(near2(xy(corners[0]), {600, 985})) << "the lower-left corner turned over to the upper right";
    EXPECT_TRUE(near2(xy(corners[2]), {500, 935}));
    EXPECT_TRUE(r.containsScreenPoint({595, 980}));
    EXPECT_FALSE(r.containsScreenPoint({605, 980}));
}

TEST_F(UiRectTest, TheCanvasScalesReferenceUnitsToTheScreenAndFollowsAResize) {
    world.setScreenSize({540, 960});
    world.step(FRAME);
    UiRect& r = rectUnder(*canvasObject);
    r.setAnchors({0, 0}, {1, 1});
    r.setSizeDelta({-100, -100});
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
    EXPECT_TRUE(near2(r.size(), {980, 1820})) << "the rectangle's own size is in canvas units";
    // The 100 units taken off are shared by both sides: 50 units each, which are 25 pixels at
    // scale 0.5.
    EXPECT_TRUE(near2(xy(r.worldCorners()[0]), {25, 25}));
    EXPECT_TRUE(near2(xy(r.worldCorners()[2]), {515, 935}));

    canvas->match = UiScaleMatch::Width;
    world.setScreenSize({1080, 2400});  // a taller phone: width decides
    world.step(FRAME);
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.0f);
    EXPECT_TRUE(near2(xy(r.worldCorners()[2]), {1030, 2350})) << "placed again in the frame after the resize";

    // Matching by width would give a scale of 0 / 1080 = 0, and a canvas size of 0 / 0 would then
    // be NaN; the scale has to stay a usable number.
    world.setScreenSize({0, 0});  // minimised: no NaN placements
    world.step(FRAME);
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.0f);
    EXPECT_FALSE(std::isnan(r.transform().position().x));
}

TEST_F(UiRectTest, AnOutsideMoveOfTheTransformBecomesTheAnchoredPosition) {
    UiRect& parent = rectUnder(*canvasObject, "Parent");
    parent.setSizeDelta({400, 400});
    UiRect& r = rectUnder(parent.object(), "Moved");
    r.setAnchors({0, 0}, {0, 0});
    r.setAnchoredPosition({50, 50});
    // A tween moves the world position, as the expanding menu does.
    r.transform().setPosition({400, 700, 0});
    // The parent covers (340, 760) to (740, 1160) and its lower-left corner is the anchor, so
    // (400, 700) becomes (60, -60).
    EXPECT_TRUE(near2(r.anchoredPosition(), {60, -60}));
    world.step(FRAME);
    EXPECT_TRUE(near2(xy(r.transform().position()), {400, 700})) << "the per-frame placement keeps the move";
    parent.setSizeDelta({600, 400});  // grows to the left: the anchored child moves with its anchor
    // Half of the 200 units of growth goes to the left, so the anchor moves from x 340 to 240, and
    // 240 + 60 is 300.
    EXPECT_TRUE(near2(xy(r.transform().position()), {300, 700}));
    EXPECT_TRUE(near2(r.anchoredPosition(), {60, -60}));
    // Nothing reads the rectangle between this move and the setter, so the setter meets a move
    // that has not been asked for yet.
    r.transform().setPosition({0, 0, 0});
    r.setAnchoredPosition({1, 2});
    EXPECT_TRUE(near2(r.anchoredPosition(), {1, 2})) << "a setter after a move wins over the move";
}

// The per-frame placement leaves a rect alone while its inputs hold, so every way a parent
// rectangle changes without a setter on the child must still reach the child and its children.
TEST_F(UiRectTest, AChangedParentRectangleReLaysTheChildrenInTheNextFrame) {
    canvas->match = UiScaleMatch::Width;
    UiRect& panel = rectUnder(*canvasObject, "Panel");
    panel.setAnchors({0, 0}, {1, 1});
    panel.setSizeDelta({0, 0});
    UiRect& badge = rectUnder(panel.object(), "Badge");  // pinned to the panel's upper-right corner
    badge.setAnchors({1, 1}, {1, 1});
    badge.setPivot({1, 1});
    badge.setSizeDelta({100, 100});
    UiRect& dot = rectUnder(badge.object(), "Dot");  // the badge's lower-left corner
    dot.setAnchors({0, 0}, {0, 0});
    dot.setSizeDelta({10, 10});
    world.step(FRAME);
    EXPECT_TRUE(near2(xy(badge.transform().position()), {1080, 1920}));
    EXPECT_TRUE(near2(xy(dot.transform().position()), {980, 1820}));

    world.setScreenSize({1080, 2400});  // the width match keeps the scale; the canvas grows in units
    world.step(FRAME);
    EXPECT_TRUE(near2(xy(badge.transform().position()), {1080, 2400})) << "child of a stretched parent";
    EXPECT_TRUE(near2(xy(dot.transform().position()), {980, 2300})) << "and its own child";

    canvas->referenceResolution = {540, 1200};  // a field, not a setter: seen through the frame
    world.step(FRAME);
    EXPECT_TRUE(near2(xy(badge.transform().position()), {1080, 2400}));
    // A reference width of 540 on 1080 pixels makes the scale 2, so the badge's lower-left corner,
    // where the dot sits, is 200 pixels in from its upper right.
    EXPECT_TRUE(near2(xy(dot.transform().position()), {880, 2200})) << "100 units are 200 pixels now";

    UiRect& other = rectUnder(*canvasObject, "Other");  // 100 x 100 units, centred
    other.setSizeDelta({100, 100});
    badge.transform().setParent(&other.transform(), false);
    world.step(FRAME);
    // Other covers 200 pixels each way around (540, 1200), so its upper-right corner is (640,
    // 1300). The badge is just as large, which puts the dot on Other's lower-left corner.
    EXPECT_TRUE(near2(xy(badge.transform().position()), {640, 1300})) << "re-parented: laid out in the new parent";
    EXPECT_TRUE(near2(xy(dot.transform().position()), {440, 1100}));
}

TEST_F(UiRectTest, ARectOnTheCanvasObjectIsLaidOutAgainstTheScreen) {
    // A toast template: its root carries the canvas and the rectangle that the game anchors.
    world.setScreenSize({540, 960});
    SceneObject& toast = world.createObject("Toast");
    toast.addComponent<UiCanvas>();
    UiRect& r = toast.addComponent<UiRect>();
    r.setSizeDelta({300, 80});
    // Set after the size delta, which survives the change of anchors: the toast stays 300 units
    // wide.
    r.setAnchors({0.5f, 0}, {0.5f, 0});
    r.setAnchoredPosition({0.5f, 100});
    // The anchor is the middle of the bottom edge, (540, 0) in units; (540.5, 100) at scale 0.5 is
    // (270.25, 50).
    EXPECT_TRUE(near2(xy(r.transform().position()), {270.25f, 50}));
    UiRect& label = rectUnder(toast, "Label");
    label.setAnchors({0, 0}, {1, 1});
    label.setSizeDelta({0, 0});
    // In units the toast covers (390.5, 60) to (690.5, 140); halved, these are the label's
    // corners.
    EXPECT_TRUE(near2(xy(label.worldCorners()[0]), {195.25f, 30}));
    EXPECT_TRUE(near2(xy(label.worldCorners()[2]), {345.25f, 70}));
}

} // namespace
} // namespace pw
