/*
 * Checks the frame-based snapshot that Input gives of keys, pointer and touches. Each test feeds
 * device events, calls beginFrame and then reads the state, because events stay invisible until
 * beginFrame folds them into the new frame. A later beginFrame without events ends the edges and
 * ages the touches, so the number of calls between reads matters as much as the events.
 */
#include "engine/core/Input.h"

#include <gtest/gtest.h>

namespace pw {
namespace {

// The defaulted comparison lets one EXPECT_EQ check three flags together. The literals in the
// tests follow the declared order: down, held, up.
struct KeyEdges {
    bool down, held, up;
    bool operator==(const KeyEdges&) const = default;
};

KeyEdges edges(const Input& in, Key k) { return {in.wentDown(k), in.isHeld(k), in.wentUp(k)}; }
KeyEdges pointerEdges(const Input& in) { return {in.pointerWentDown(), in.pointerHeld(), in.pointerWentUp()}; }

TEST(InputTest, HoldingAKeyReportsTheDownEdgeOnlyInTheFirstFrame) {
    Input in;
    in.keyDown(Key::W);
    in.beginFrame();
    EXPECT_EQ(edges(in, Key::W), (KeyEdges{true, true, false}));
    in.keyDown(Key::W); // auto-repeat from the device
    in.beginFrame();
    EXPECT_EQ(edges(in, Key::W), (KeyEdges{false, true, false}));
    in.keyUp(Key::W);
    in.beginFrame();
    EXPECT_EQ(edges(in, Key::W), (KeyEdges{false, false, true}));
    // No event precedes this frame, so the up edge lasts exactly one frame.
    in.beginFrame();
    EXPECT_EQ(edges(in, Key::W), (KeyEdges{false, false, false}));
    EXPECT_EQ(edges(in, Key::L), (KeyEdges{false, false, false}));
}

TEST(InputTest, PressAndReleaseWithinOneFrameStillReportsBothEdges) {
    Input in;
    in.keyDown(Key::L);
    in.keyUp(Key::L);
    in.beginFrame();
    // Held follows the last event, the release, while the down edge is still kept so that a quick
    // press is not lost.
    EXPECT_EQ(edges(in, Key::L), (KeyEdges{true, false, true}));
    in.beginFrame();
    EXPECT_EQ(edges(in, Key::L), (KeyEdges{false, false, false}));

    // Released and pressed again between two frames: both edges, still held.
    in.keyDown(Key::Space);
    // This frame uses up the first down edge, so the edges read below can only come from the
    // release and second press.
    in.beginFrame();
    in.keyUp(Key::Space);
    in.keyDown(Key::Space);
    in.beginFrame();
    EXPECT_EQ(edges(in, Key::Space), (KeyEdges{true, true, true}));
}

TEST(InputTest, EventsFedBetweenFramesBelongToTheNextFrame) {
    Input in;
    in.beginFrame();
    in.keyDown(Key::A);
    in.setPointerPosition({100.0f, 50.0f});
    in.pointerDown();
    // The current frame is unchanged until the next beginFrame.
    EXPECT_EQ(edges(in, Key::A), (KeyEdges{false, false, false}));
    EXPECT_EQ(pointerEdges(in), (KeyEdges{false, false, false}));
    EXPECT_EQ(in.pointerPosition(), Vec2::zero());
    // The mouse counts as present only once a frame has taken in a pointer event, just like the
    // position.
    EXPECT_FALSE(in.mousePresent());
    in.beginFrame();
    EXPECT_EQ(edges(in, Key::A), (KeyEdges{true, true, false}));
    EXPECT_EQ(pointerEdges(in), (KeyEdges{true, true, false}));
    EXPECT_EQ(in.pointerPosition(), Vec2(100.0f, 50.0f));
    EXPECT_TRUE(in.mousePresent());
}

TEST(InputTest, PointerFollowsTheSameEdgeRules) {
    Input in;
    in.setPointerPosition({10.0f, 10.0f});
    in.pointerDown();
    in.beginFrame();
    in.setPointerPosition({14.0f, 7.0f});
    in.pointerDown(); // repeated press while held is no new edge
    in.beginFrame();
    EXPECT_EQ(pointerEdges(in), (KeyEdges{false, true, false}));
    // Delta is the movement between two frames: (14 - 10, 7 - 10) = (4, -3).
    EXPECT_EQ(in.pointerDelta(), Vec2(4.0f, -3.0f));
    in.pointerUp();
    in.beginFrame();
    EXPECT_EQ(pointerEdges(in), (KeyEdges{false, false, true}));
    // The pointer did not move since the last frame, so a release by itself gives no delta.
    EXPECT_EQ(in.pointerDelta(), Vec2::zero());
    in.pointerDown();
    in.pointerUp();
    in.beginFrame();
    EXPECT_EQ(pointerEdges(in), (KeyEdges{true, false, true}));
}

TEST(InputTest, TouchPhasesAcrossFrames) {
    Input in;
    in.touchBegin(7, {10.0f, 20.0f});
    in.beginFrame();
    ASSERT_EQ(in.touchCount(), 1);
    // The argument of touch() is an index into this frame's list; the id is the number the device
    // gave at touchBegin.
    EXPECT_EQ(in.touch(0).id, 7);
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Began);
    in.beginFrame();
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Stationary);
    in.touchMove(7, {15.0f, 18.0f});
    in.beginFrame();
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Moved);
    // From (10, 20) to (15, 18) is (5, -2).
    EXPECT_EQ(in.touch(0).delta, Vec2(5.0f, -2.0f));
    EXPECT_EQ(in.touch(0).position, Vec2(15.0f, 18.0f));
    in.touchEnd(7, {16.0f, 18.0f});
    in.beginFrame();
    // An ended touch stays listed for one frame so that its end can be seen, then drops out. Its
    // end position still counts as movement: 16 - 15 = 1 on x.
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(in.touch(0).delta, Vec2(1.0f, 0.0f));
    in.beginFrame();
    EXPECT_EQ(in.touchCount(), 0);
}

TEST(InputTest, TapWithinOneFrameShowsBeganThenEnded) {
    Input in;
    in.touchBegin(1, {5.0f, 5.0f});
    in.touchBegin(2, {50.0f, 5.0f});
    in.touchEnd(1, {5.0f, 5.0f});
    in.touchCancel(2);
    in.beginFrame();
    ASSERT_EQ(in.touchCount(), 2);
    // A touch has a single phase per frame, unlike a key with separate edge flags, so the end or
    // cancel is held back one frame to let Began be seen.
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Began);
    EXPECT_EQ(in.touch(1).phase, TouchPhase::Began);
    in.beginFrame();
    ASSERT_EQ(in.touchCount(), 2);
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(in.touch(1).phase, TouchPhase::Canceled);
    in.beginFrame();
    EXPECT_EQ(in.touchCount(), 0);
}

TEST(InputTest, ExplicitTouchListIsReportedAsGivenAndKeepsLiveTouches) {
    Input in;
    in.setTouches({{3, {1.0f, 2.0f}, {0.5f, 0.0f}, TouchPhase::Moved}, {4, {9.0f, 9.0f}, {}, TouchPhase::Ended}});
    in.beginFrame();
    ASSERT_EQ(in.touchCount(), 2);
    EXPECT_EQ(in.touch(0).delta, Vec2(0.5f, 0.0f));
    EXPECT_EQ(in.touch(1).phase, TouchPhase::Ended);
    in.beginFrame();
    // Touch 4 had ended and is gone. Touch 3 was still live, so it carries on as Stationary
    // without being passed in again.
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.touch(0).id, 3);
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Stationary);
    EXPECT_FALSE(in.mousePresent()); // touches are not a mouse
}

} // namespace
} // namespace pw
