/*
 * Follows pointer presses through the interface and checks what fade groups do to colours and to
 * presses. Boxes and buttons are placed by centre, a tap goes to UiSystem as a press and a
 * release, and a Counter bound to the button shows whether it fired. The hit test and the draw
 * order tell which drawable is on top. The last test goes through the world's input and steps
 * instead, so that a drag handle in the scene competes with the button for the same press.
 */
#include "engine/core/World.h"
#include "engine/input/PointerReceiver.h"
#include "engine/input/PointerCircle.h"
#include "engine/render/Camera.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/Frame.h"

#include <gtest/gtest.h>

#include <string>

namespace pw {
namespace {

using pw::test::FRAME;

// Target for press handlers. Both methods raise the same number, so delegates to them differ in
// the method bound and not in the effect.
struct Counter {
    void hit() { ++hits; }
    void other() { ++hits; }
    int hits = 0;
};

// A drag handle under the interface.
class DragHandle : public Component, public PointerReceiver {
public:
    void pointerPressed(Vec2) override { ++presses; }
    void pointerReleased(Vec2) override {}
    int presses = 0;
};

// One canvas on a reference-sized screen (canvas units are pixels) and 200 x 100 boxes placed by centre.
class UiSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.setScreenSize({1080, 1920});
        canvas = &world.createObject("Canvas");
        canvas->addComponent<UiCanvas>();
    }
    SceneObject& box(std::string name, Vec2 centre, SceneObject* parent = nullptr) {
        // A null parent stands for the canvas.
        SceneObject& o = world.createObject(std::move(name), &(parent ? *parent : *canvas).transform());
        UiRect& r = o.addComponent<UiRect>();
        // The centre is measured from the parent's lower-left corner. With the pivot left in the
        // middle, a box at (500, 500) covers (400, 450) to (600, 550).
        r.setAnchors({0, 0}, {0, 0});
        r.setSizeDelta({200, 100});
        r.setAnchoredPosition(centre);
        o.addComponent<UiImage>();
        return o;
    }
    UiButton& button(std::string name, Vec2 centre, Counter& counter) {
        UiButton& b = box(std::move(name), centre).addComponent<UiButton>();
        b.addPressHandler(UiButton::PressHandler::bind<&Counter::hit>(counter));
        return b;
    }
    UiSystem& ui() { return UiSystem::of(world); }
    void tap(Vec2 down, Vec2 up) {
        ui().pointerPressed(down);
        ui().pointerReleased(up);
    }
    std::string hitName(Vec2 at) {
        UiDrawable* d = ui().hitTest(at);
        return d ? d->object().name() : "nothing";
    }

    World world;
    SceneObject* canvas = nullptr;
};

TEST_F(UiSystemTest, AButtonFiresOnlyOnPressAndReleaseOverItWhileInteractable) {
    Counter counter;
    UiButton& b = button("Button", {500, 500}, counter);
    box("Elsewhere", {900, 900});
    tap({500, 500}, {590, 540});
    EXPECT_EQ(counter.hits, 1) << "released anywhere over the button";

    struct Case {
        const char* what;
        Vec2 down, up;
    };
    const Case misses[] = {
        {"released off the button", {500, 500}, {700, 500}},
        {"released over another element", {500, 500}, {900, 900}},
        {"pressed elsewhere, released over it", {900, 900}, {500, 500}},
        {"pressed over nothing, released over it", {50, 1800}, {500, 500}},
    };
    // The count must stay at the 1 from the tap above, so a wrong firing shows up under the name
    // of its row.
    for (const Case& c : misses) {
        tap(c.down, c.up);
        EXPECT_EQ(counter.hits, 1) << c.what;
    }

    b.interactable = false;
    tap({500, 500}, {500, 500});
    EXPECT_EQ(counter.hits, 1) << "not interactable";
    b.interactable = true;
    ui().pointerPressed({500, 500});
    b.interactable = false;  // turned off while held
    // Being interactable at the press is not enough: the state at the release counts too.
    ui().pointerReleased({500, 500});
    EXPECT_EQ(counter.hits, 1);
    b.interactable = true;

    // The group sits on an ancestor, so it reaches the button although the button's own flag is
    // on.
    canvas->addComponent<FadeGroup>().interactable = false;
    tap({500, 500}, {500, 500});
    EXPECT_EQ(counter.hits, 1) << "under a group that is not interactable";
    canvas->component<FadeGroup>()->interactable = true;
    b.setEnabled(false);
    tap({500, 500}, {500, 500});
    EXPECT_EQ(counter.hits, 1) << "switched off";
    b.setEnabled(true);
    // With every switch back on the button fires again, which shows that the switches caused the
    // misses.
    tap({500, 500}, {500, 500});
    EXPECT_EQ(counter.hits, 2);
}

TEST_F(UiSystemTest, APressOnAChildDrawableBelongsToTheButtonAbove) {
    Counter counter;
    UiButton& b = button("Button", {500, 500}, counter);
    SceneObject& label = world.createObject("Caption", &b.transform());
    label.addComponent<UiRect>().setSizeDelta({150, 60});
    label.addComponent<UiLabel>().text = "Play";
    // The label lies on top and is what the hit test returns; the press then climbs from it to the
    // button on its parent.
    EXPECT_EQ(hitName({500, 500}), "Caption");
    tap({500, 500}, {510, 510});
    EXPECT_EQ(counter.hits, 1);
}

TEST_F(UiSystemTest, AHandlerIsRemovedByAnEqualDelegate) {
    Counter first, second;
    UiButton& b = button("Button", {500, 500}, first);
    b.addPressHandler(UiButton::PressHandler::bind<&Counter::hit>(first));
    // Three handlers are held now, because adding an equal delegate again keeps both.
    b.addPressHandler(UiButton::PressHandler::bind<&Counter::hit>(second));
    b.removePressHandler(UiButton::PressHandler::bind<&Counter::hit>(first));
    // The object matches but the method does not, so equality has to cover both; the count of 2
    // below comes from the removal before this one.
    b.removePressHandler(UiButton::PressHandler::bind<&Counter::other>(second));  // not added: no change
    EXPECT_EQ(b.pressHandlerCount(), 2u);
    tap({500, 500}, {500, 500});
    EXPECT_EQ(first.hits, 1) << "one of the two equal handlers is gone";
    EXPECT_EQ(second.hits, 1);
    b.removePressHandler(UiButton::PressHandler::bind<&Counter::hit>(first));
    tap({500, 500}, {500, 500});
    EXPECT_EQ(first.hits, 1);
    EXPECT_EQ(second.hits, 2);
}

TEST_F(UiSystemTest, FadeGroupAlphaMultipliesDownTheBranch) {
    SceneObject& panel = box("Panel", {500, 500});
    SceneObject& inner = box("Inner", {0, 0}, &panel);
    SceneObject& leaf = box("Leaf", {0, 0}, &inner);
    panel.addComponent<FadeGroup>().alpha = 0.5f;
    inner.addComponent<FadeGroup>().alpha = 0.4f;
    leaf.component<UiImage>()->color = Color(1, 1, 1, 0.5f);
    // A group also acts on the drawable of its own object. Down the branch the alpha is 0.5, then
    // 0.5 x 0.4 = 0.2, then 0.2 x 0.5 from the leaf's own colour = 0.1.
    EXPECT_FLOAT_EQ(panel.component<UiImage>()->drawColor().a, 0.5f);
    EXPECT_FLOAT_EQ(inner.component<UiImage>()->drawColor().a, 0.2f);
    EXPECT_FLOAT_EQ(leaf.component<UiImage>()->drawColor().a, 0.1f);
    inner.component<FadeGroup>()->setEnabled(false);
    EXPECT_FLOAT_EQ(leaf.component<UiImage>()->drawColor().a, 0.25f) << "a switched-off group has no effect";
    panel.component<FadeGroup>()->alpha = 3.0f;
    // Inner is still switched off, so this is 1 x 0.5; without the clamp it would be 3 x 0.5 =
    // 1.5.
    EXPECT_FLOAT_EQ(leaf.component<UiImage>()->drawColor().a, 0.5f) << "alpha is clamped to 1";
}

TEST_F(UiSystemTest, TheHitTestPicksTheTopmostTarget) {
    box("Below", {500, 500});
    // Covers x 420 to 620 against 400 to 600 for Below, so x 510 lies in both and 410 in Below
    // alone.
    SceneObject& above = box("Above", {520, 500});
    EXPECT_EQ(hitName({510, 500}), "Above") << "the later sibling is drawn above";
    EXPECT_EQ(hitName({410, 500}), "Below");
    EXPECT_EQ(hitName({10, 10}), "nothing");

    above.transform().setAsFirstSibling();
    EXPECT_EQ(hitName({510, 500}), "Below");
    above.transform().setAsLastSibling();

    above.component<UiImage>()->raycastTarget = false;
    EXPECT_EQ(hitName({510, 500}), "Below") << "not a raycast target";
    above.component<UiImage>()->raycastTarget = true;
    above.setOwnActive(false);
    EXPECT_EQ(hitName({510, 500}), "Below") << "inactive";
    above.setOwnActive(true);

    // A canvas made later but sorted lower is below, whatever its order.
    SceneObject& popup = world.createObject("Popup");
    UiCanvas& popupCanvas = popup.addComponent<UiCanvas>();
    popupCanvas.sortOrder = -1;
    // Covers x 410 to 610 and so holds x 510 as well, which leaves the canvases' sort order to
    // decide.
    box("Low", {510, 500}, &popup);
    EXPECT_EQ(hitName({510, 500}), "Above");
    popupCanvas.sortOrder = 1;
    EXPECT_EQ(hitName({510, 500}), "Low");
    ASSERT_FALSE(ui().drawOrder().empty());
    EXPECT_EQ(ui().drawOrder().back()->object().name(), "Low") << "drawn last, on top";
}

TEST_F(UiSystemTest, ABlockingOverlayHidesAButtonAndANonBlockingGroupLetsThePressThrough) {
    Counter counter;
    button("Button", {500, 500}, counter);
    SceneObject& overlay = box("Overlay", {500, 500});
    overlay.component<UiRect>()->setSizeDelta({1000, 1000});
    FadeGroup& group = overlay.addComponent<FadeGroup>();
    group.alpha = 0.0f;  // invisible, still blocking
    // The overlay is a later sibling and not a child of the button, so a press that lands on it
    // has no button above it to climb to.
    tap({500, 500}, {500, 500});
    EXPECT_EQ(counter.hits, 0);
    group.blocksPointer = false;
    tap({500, 500}, {500, 500});
    EXPECT_EQ(counter.hits, 1);
}

// Through the world's pointer delivery: the interface sees the press before the drag handles.
TEST_F(UiSystemTest, APressOnAButtonDoesNotReachAHandleUnderneath) {
    SceneObject& eye = world.createObject("Camera");
    eye.setTag("MainCamera");
    eye.transform().setPosition({0, 0, -10});
    Camera& camera = eye.addComponent<Camera>();
    camera.projection.orthographic = true;
    SceneObject& handleObject = world.createObject("Handle");
    handleObject.addComponent<PointerCircle>().radius = 1.0f;
    DragHandle& handle = handleObject.addComponent<DragHandle>();
    // The pixel at which the handle at the world's origin appears. Canvas units are pixels here,
    // so it can serve as the button's centre and puts the button right over the handle.
    const Vec3 over = camera.worldToScreen({0, 0, 0});

    Counter counter;
    UiButton& b = button("Button", {over.x, over.y}, counter);
    auto tapScreen = [&] {
        world.input().setPointerPosition({over.x, over.y});
        world.input().pointerDown();
        // Press and release get a frame each, so both are delivered as separate events.
        world.step(FRAME);
        world.input().pointerUp();
        world.step(FRAME);
    };
    tapScreen();
    EXPECT_EQ(counter.hits, 1);
    EXPECT_EQ(handle.presses, 0);

    // The group is on the button's own object: the button stops catching the press, its count
    // stays at 1, and the same tap goes on to the handle.
    b.object().addComponent<FadeGroup>().blocksPointer = false;
    tapScreen();
    EXPECT_EQ(counter.hits, 1);
    EXPECT_EQ(handle.presses, 1) << "a group that lets rays through lets the press reach the world";
}

} // namespace
} // namespace pw
