/*
 * Drives PointerDelivery through a whole World: the tests place the pointer, feed edges to the
 * world's Input and step a frame, and delivery then asks the layers, looks for a circle under the
 * pointer and calls the receiver on its object. Receivers and layers write to one shared journal,
 * so a comparison checks which calls were made and in which order. Most positions are given in
 * world space and turned into screen points by the fixture's camera.
 */
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/PointerDelivery.h"
#include "engine/input/PointerLayer.h"
#include "engine/input/PointerReceiver.h"
#include "engine/input/PointerCircle.h"
#include "engine/render/Camera.h"
#include "tests/support/Frame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pw {
namespace {

using pw::test::FRAME;

// Shared by handles and layers so that their relative order is recorded. SetUp empties it, since
// it outlives each test.
std::vector<std::string> g_journal;

// Records each call under its object's name, as in "A:pressed", and keeps the release point for
// the test that lets go away from the handle.
class Handle : public Component, public PointerReceiver {
public:
    void pointerPressed(Vec2) override { note("pressed"); }
    void pointerDragged(Vec2) override { note("dragged"); }
    void pointerReleased(Vec2 screen) override {
        note("released");
        releasedAt = screen;
    }
    Vec2 releasedAt;

private:
    void note(const char* what) { g_journal.push_back(object().name() + ":" + what); }
};

// A layer whose answer to a press is fixed by the test: returning true stops the press from going
// any further.
class Overlay : public PointerLayer {
public:
    Overlay(std::string layerName, bool blocking) : name(std::move(layerName)), blocks(blocking) {}
    bool pointerPressed(Vec2) override {
        g_journal.push_back(name + ":asked");
        return blocks;
    }
    void pointerHeld(Vec2) override { g_journal.push_back(name + ":held"); }
    void pointerReleased(Vec2) override { g_journal.push_back(name + ":released"); }
    std::string name;
    bool blocks;
};

// A camera at z -10 looking along +z at handles placed in front of it.
class PointerDeliveryTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_journal.clear();
        SceneObject& eye = world.createObject("Camera");
        // Delivery finds its camera through this tag; the last test takes the tag away to show
        // what happens without it.
        eye.setTag("MainCamera");
        eye.transform().setPosition({0, 0, -10});
        camera = &eye.addComponent<Camera>();
        camera->projection.orthographic = true;
    }
    // The circle makes the object hittable and the Handle receives the calls, so both sit on the
    // same object.
    SceneObject& handle(std::string name, Vec3 position, float radius = 1.0f) {
        SceneObject& o = world.createObject(std::move(name));
        o.transform().setPosition(position);
        o.addComponent<PointerCircle>().radius = radius;
        o.addComponent<Handle>();
        return o;
    }
    // Uses the camera's current projection, so a test that changes the projection must do so
    // before asking for a point.
    Vec2 screenOf(Vec3 point) const {
        const Vec3 s = camera->worldToScreen(point);
        return {s.x, s.y};
    }
    void frame() { world.step(FRAME); }
    // The position is set before the button so that both land in the same frame. That one frame
    // delivers the press and, with the button still held, the first drag.
    void pressAt(Vec3 where) {
        world.input().setPointerPosition(screenOf(where));
        world.input().pointerDown();
        frame();
    }
    void moveTo(Vec3 where) {
        world.input().setPointerPosition(screenOf(where));
        frame();
    }
    void release() {
        world.input().pointerUp();
        frame();
    }
    PointerDelivery& delivery() { return world.system<PointerDelivery>(); }

    World world;
    Camera* camera = nullptr;
};

using Journal = std::vector<std::string>;

TEST_F(PointerDeliveryTest, TheDragGoesToThePressedHandleOnlyAndTheReleaseArrivesWhereverThePointerIs) {
    handle("A", {0, 0, 0});
    handle("B", {3, 0, 0});
    pressAt({0.5f, 0, 0});
    EXPECT_EQ(g_journal, (Journal{"A:pressed", "A:dragged"})) << "the drag starts in the press frame";
    frame();
    moveTo({3, 0, 0});  // over B now
    moveTo({0, 4, 0});  // over nothing
    // Four drags for four frames: the press frame, the still one and the two moves. A held pointer
    // is reported even when it does not move, and passing over B does not change the target.
    EXPECT_EQ(g_journal, (Journal{"A:pressed", "A:dragged", "A:dragged", "A:dragged", "A:dragged"}));
    g_journal.clear();
    release();
    EXPECT_EQ(g_journal, (Journal{"A:released"}));
    // The last move went to (0, 4, 0), where there is no circle, and the release still carries
    // that point.
    EXPECT_TRUE(Vec2::approxEqual(world.findObject("A")->component<Handle>()->releasedAt, screenOf({0, 4, 0}), 1e-3f));
    g_journal.clear();
    frame();
    moveTo({3, 0, 0});
    EXPECT_TRUE(g_journal.empty()) << "nothing after the release, and no hover presses";
}

TEST_F(PointerDeliveryTest, TheTopmostCircleNearestTheCameraWins) {
    for (bool orthographic : {true, false}) {
        g_journal.clear();
        camera->projection.orthographic = orthographic;
        const char* kind = orthographic ? "orthographic" : "perspective";
        // From the camera at z -10 the distances are 15, 7 and 10, so creation order is not depth
        // order. In perspective, the second press at y 0.8 and depth 7 reaches y 0.8 * 10 / 7 =
        // 1.14 at Middle and 1.71 at Back, both inside radius 2 but outside Front's 0.5.
        SceneObject& back = handle("Back", {0, 0, 5}, 2.0f);
        SceneObject& front = handle("Front", {0, 0, -3}, 0.5f);
        SceneObject& middle = handle("Middle", {0, 0, 0}, 2.0f);
        pressAt({0, 0, -3});
        release();
        EXPECT_EQ(g_journal, (Journal{"Front:pressed", "Front:dragged", "Front:released"})) << kind;
        g_journal.clear();
        // Off the small front circle but inside the two big ones: the middle one is in front.
        pressAt({0, 0.8f, -3});
        release();
        EXPECT_EQ(g_journal, (Journal{"Middle:pressed", "Middle:dragged", "Middle:released"})) << kind;
        // The extra frame lets the destruction take effect before the next pass creates handles at
        // the same places.
        for (SceneObject* o : {&back, &front, &middle}) world.destroy(*o);
        frame();
    }
}

TEST_F(PointerDeliveryTest, ASwitchedOffCircleOrInactiveObjectGetsNoPress) {
    SceneObject& top = handle("Top", {0, 0, -1});
    handle("Under", {0, 0, 1});
    // Only the circle is switched off here; the object and its Handle stay active, so the press
    // falls through to the circle behind.
    top.component<PointerCircle>()->setEnabled(false);
    pressAt({0, 0, 0});
    release();
    EXPECT_EQ(g_journal, (Journal{"Under:pressed", "Under:dragged", "Under:released"}));

    g_journal.clear();
    top.component<PointerCircle>()->setEnabled(true);
    top.setOwnActive(false);
    pressAt({0, 0, 0});
    release();
    EXPECT_EQ(g_journal, (Journal{"Under:pressed", "Under:dragged", "Under:released"}));

    g_journal.clear();
    // With circle and object both on again, Top wins, which shows that the earlier misses came
    // from the switches and not from the placement.
    top.setOwnActive(true);
    pressAt({0, 0, 0});
    release();
    EXPECT_EQ(g_journal, (Journal{"Top:pressed", "Top:dragged", "Top:released"}));
}

TEST_F(PointerDeliveryTest, ABlockingLayerKeepsThePressFromTheCircleUnderneath) {
    handle("A", {0, 0, 0});
    Overlay passing("Hud", false);
    Overlay blocking("Menu", true);
    Overlay last("Toast", false);
    delivery().addLayer(passing);
    delivery().addLayer(blocking);
    delivery().addLayer(last);
    pressAt({0, 0, 0});
    frame();
    release();
    // The press frame gives asked and held, the second frame held again, and the last frame
    // released without held. The circle under the pointer hears nothing throughout.
    EXPECT_EQ(g_journal, (Journal{"Hud:asked", "Menu:asked", "Hud:held", "Menu:held", "Hud:held", "Menu:held",
                                  "Hud:released", "Menu:released"}))
        << "layers after the blocking one are not asked; the asked ones see the whole press";

    g_journal.clear();
    delivery().removeLayer(blocking);
    pressAt({0, 0, 0});
    release();
    // With nothing blocking, the press goes on to the world after every layer has been asked, and
    // in each later stage the layers are called before the receiver.
    EXPECT_EQ(g_journal, (Journal{"Hud:asked", "Toast:asked", "A:pressed", "Hud:held", "Toast:held", "A:dragged",
                                  "Hud:released", "Toast:released", "A:released"}));
    // The layers are locals while the world belongs to the fixture and lives longer, so they are
    // taken out before the test body returns.
    delivery().removeLayer(passing);
    delivery().removeLayer(last);
}

TEST_F(PointerDeliveryTest, EdgesInsideOneFrameAndAReceiverDestroyedMidDrag) {
    SceneObject& a = handle("A", {0, 0, 0});
    // Pressed and released before the frame: a press and its release, no drag.
    world.input().setPointerPosition(screenOf({0, 0, 0}));
    world.input().pointerDown();
    world.input().pointerUp();
    frame();
    EXPECT_EQ(g_journal, (Journal{"A:pressed", "A:released"}));

    g_journal.clear();
    pressAt({0, 0, 0});
    // The button is already held here, so the same two edges as above, in the opposite order, must
    // first end the old press and then start another.
    world.input().pointerUp();
    world.input().pointerDown();
    frame();
    EXPECT_EQ(g_journal, (Journal{"A:pressed", "A:dragged", "A:released", "A:pressed", "A:dragged"}))
        << "released and pressed again: the old press ends, the new one is held";

    g_journal.clear();
    a.component<Handle>()->setEnabled(false);
    frame();
    EXPECT_TRUE(g_journal.empty()) << "a switched-off receiver is skipped";
    // The press survived the switched-off frame: the next frame brings a drag without a new press.
    a.component<Handle>()->setEnabled(true);

    // Only the Handle component is destroyed; its object and circle remain.
    world.destroy(*a.component<Handle>());
    frame();  // destroyed at the end of this frame, after its last drag
    frame();
    release();
    EXPECT_EQ(g_journal, (Journal{"A:dragged"})) << "a destroyed receiver is dropped without a word";
    EXPECT_EQ(delivery().pressedObject(), nullptr);
}

TEST_F(PointerDeliveryTest, TheCircleIsScaledAndOffsetInItsObjectsPlane) {
    SceneObject& o = handle("A", {1, 0, 0}, 0.5f);
    o.transform().setLocalScale({2, 1, 1});
    // The offset is scaled too: 1 + 0.5 * 2 = 2. The x scale of 2 also widens the circle in y, so
    // (2, 0.95) is a hit although the y scale is 1. The point at x 0.9 lies close to the object's
    // origin but 1.1 from the circle's centre, so it misses.
    o.component<PointerCircle>()->offset = {0.5f, 0};  // world centre x 2, radius 1
    struct Case {
        Vec3 at;
        bool hit;
    };
    for (const Case& c : {Case{{2, 0, 0}, true}, Case{{2.95f, 0, 0}, true}, Case{{3.05f, 0, 0}, false},
                          Case{{2, 0.95f, 0}, true}, Case{{0.9f, 0, 0}, false}}) {
        EXPECT_EQ(delivery().circleAt(world, screenOf(c.at)) != nullptr, c.hit) << c.at;
    }
}

TEST_F(PointerDeliveryTest, WithoutAMainCameraTheWorldGetsNoPressAndOneWarning) {
    handle("A", {0, 0, 0});
    const Vec2 at = screenOf({0, 0, 0});
    camera->object().setTag("Untagged");
    // Starts the count from nothing, so the single warning expected below covers both presses of
    // the loop.
    Log::clear();
    for (int i = 0; i < 2; ++i) {
        world.input().setPointerPosition(at);
        world.input().pointerDown();
        frame();
        release();
    }
    EXPECT_TRUE(g_journal.empty());
    EXPECT_EQ(Log::count("pointer: [press] no main camera"), 1u);
}

} // namespace
} // namespace pw
