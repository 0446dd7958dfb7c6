/*
 * Checks parabolic paths from the ground up: a flat curve through three points, an arc through
 * three points in space, a path of arcs over an object's child points, and the component that
 * flies an object along such a path. A path reads its points when it is constructed, and
 * RefreshTransforms then builds the arcs and their durations for a given speed, so the tests call
 * it before asking for positions. The component does this work within the world's frames, which
 * its tests drive with step.
 */
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/LineVisual.h"
#include "game/helpers/ParabolaHelper.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using GameAssets::Scripts::GameHelper::Parabola2D;
using GameAssets::Scripts::GameHelper::Parabola3D;
using GameAssets::Scripts::GameHelper::ParabolaFly;
using GameAssets::Scripts::GameHelper::ParabolaHelper;
using pw::Vec2;
using pw::Vec3;

// Failures here are reported at these lines and not at the caller's, which is why the table tests
// add a SCOPED_TRACE naming the case.
void expectNear(Vec3 actual, Vec3 expected, float eps = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
    EXPECT_NEAR(actual.z, expected.z, eps);
}

// Rejects NaN as well as both infinities, in any of the three coordinates.
bool finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The pointers do not own anything: the objects belong to the world that made them and are valid
// only while it keeps them.
struct Path {
    pw::SceneObject* root;
    std::vector<pw::SceneObject*> points;
};

/// A root with one child per point, named as given (default "0", "1", ...), placed in that order.
Path makePath(pw::World& world, const std::vector<Vec3>& positions, std::vector<std::string> names = {}) {
    // The root stays at the origin. Names matter because a path orders its points by name; the
    // default ones keep the given order for up to ten points, after which "10" would sort before
    // "2".
    Path path{&world.createObject("Root"), {}};
    for (std::size_t i = 0; i < positions.size(); ++i) {
        const std::string name = i < names.size() ? names[i] : std::to_string(i);
        pw::SceneObject& p = world.createObject(name, &path.root->transform());
        p.transform().setPosition(positions[i]);
        path.points.push_back(&p);
    }
    return path;
}

TEST(Parabola2D, ThroughThreePointsAndFromCoefficients) {
    // The coefficients are those of y = a x^2 + b x + c, and the vertex lies at x = -b / (2a). For
    // the first row, y = -2x^2 + 4x gives x = -4 / -4 = 1 and y = 2. The length is the x distance
    // from the first to the last point, or the number passed in beside the coefficients.
    struct Case {
        const char* what;
        Parabola2D parabola;
        float a, b, c, length;
        Vec2 vertex;
    };
    const Case cases[] = {
        {"through (0,0) (1,2) (2,0)", Parabola2D({0, 0}, {1, 2}, {2, 0}), -2.0f, 4.0f, 0.0f, 2.0f, {1.0f, 2.0f}},
        {"opening upwards, offset start", Parabola2D({1, 3}, {2, 2}, {3, 3}), 1.0f, -4.0f, 6.0f, 2.0f, {2.0f, 2.0f}},
        {"from coefficients", Parabola2D(-1.0f, 2.0f, 3.0f, 7.5f), -1.0f, 2.0f, 3.0f, 7.5f, {1.0f, 4.0f}},
        // A straight line has no vertex: the curve's start stands in for it, never NaN.
        {"three points on a line", Parabola2D({0, 0}, {1, 0}, {2, 0}), 0.0f, 0.0f, 0.0f, 2.0f, {0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(c.parabola.A(), c.a, 1e-5f);
        EXPECT_NEAR(c.parabola.B(), c.b, 1e-5f);
        EXPECT_NEAR(c.parabola.C(), c.c, 1e-5f);
        EXPECT_NEAR(c.parabola.Length(), c.length, 1e-5f);
        EXPECT_NEAR(c.parabola.E().x, c.vertex.x, 1e-5f);
        EXPECT_NEAR(c.parabola.E().y, c.vertex.y, 1e-5f);
    }
}

TEST(Parabola2D, ThreeEqualXValuesAreNudgedApartIntoAFiniteCurve) {
    // No function of x passes through three different heights at one x, and solving for the
    // coefficients would divide by zero. Without the nudge the results would be infinite or NaN.
    const Parabola2D p({0, 0}, {0, 1}, {0, 3});
    EXPECT_TRUE(std::isfinite(p.A()) && std::isfinite(p.B()) && std::isfinite(p.C()));
    EXPECT_TRUE(std::isfinite(p.E().x) && std::isfinite(p.E().y));
    EXPECT_FLOAT_EQ(p.Length(), 3.0f);
}

TEST(Parabola3D, PositionsAlongTheArc) {
    // The positions follow one parabola even outside its ends: at 1.5 of the length x is 3, and y
    // = -2 * 9 + 4 * 3 = -6. Half way meets b in these rows because b lies over the middle of the
    // chord, or because the close case places it there.
    struct Case {
        const char* what;
        Vec3 a, b, c;
        float fraction; // of Length
        Vec3 expected;
    };
    const Case cases[] = {
        {"start", {0, 0, 0}, {1, 2, 0}, {2, 0, 0}, 0.0f, {0, 0, 0}},
        {"half way is b", {0, 0, 0}, {1, 2, 0}, {2, 0, 0}, 0.5f, {1, 2, 0}},
        {"end", {0, 0, 0}, {1, 2, 0}, {2, 0, 0}, 1.0f, {2, 0, 0}},
        {"past the end continues the curve", {0, 0, 0}, {1, 2, 0}, {2, 0, 0}, 1.5f, {3, -6, 0}},
        {"b on the chord: straight", {0, 0, 0}, {1, 0, 0}, {2, 0, 0}, 0.25f, {0.5f, 0, 0}},
        {"arc in a slanted plane", {0, 0, 0}, {1, 0, 1}, {0, 0, 2}, 0.5f, {1, 0, 1}},
        // Almost one vertical line: the arc still meets a, b and c, keeping a's x and z.
        {"close case start", {0, 0, 0}, {0.01f, 1, 0}, {0.02f, 3, 0}, 0.0f, {0, 0, 0}},
        {"close case middle is b's height", {0, 0, 0}, {0.01f, 1, 0}, {0.02f, 3, 0}, 0.5f, {0, 1, 0}},
        {"close case end is c's height", {0, 0, 0}, {0.01f, 1, 0}, {0.02f, 3, 0}, 1.0f, {0, 3, 0}},
        {"close case going down", {0, 5, 0}, {0, 4, 0.05f}, {0, 1, 0}, 1.0f, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Parabola3D arc(c.a, c.b, c.c);
        expectNear(arc.GetPositionAtLength(c.fraction * arc.Length()), c.expected);
    }
}

TEST(Parabola3D, LengthTooCloseAndHeightDirection) {
    const Parabola3D arc({0, 0, 0}, {1, 2, 0}, {2, 0, 0});
    // The length is the distance from a to b plus that from b to c, each the root of 1 + 4 here.
    // It is neither the direct distance a to c, which is 2, nor the true length of the curve.
    EXPECT_FLOAT_EQ(arc.Length(), 2.0f * std::sqrt(5.0f));
    EXPECT_FALSE(arc.tooClose);
    // The height vector runs from b's foot on the line a to c up to b itself: (1, 2, 0) minus (1,
    // 0, 0).
    expectNear(arc.h, {0, 2, 0});
    // All three points lie within 0.05 of one vertical line, so the height can no longer be taken
    // from the chord and points straight up instead.
    const Parabola3D close({0, 0, 0}, {0.05f, 1, 0}, {0.0f, 2, 0.05f});
    EXPECT_TRUE(close.tooClose);
    expectNear(close.h, {0, 1, 0});
}

TEST(Parabola3D, DegenerateArcsStayFinite) {
    // With a length of 0, turning a distance into a share of the arc would be a division by zero.
    // The arc has to answer with its single point for any distance.
    const Parabola3D same({1, 1, 1}, {1, 1, 1}, {1, 1, 1});
    EXPECT_EQ(same.Length(), 0.0f);
    expectNear(same.GetPositionAtLength(0.0f), {1, 1, 1});
    expectNear(same.GetPositionAtLength(1.0f), {1, 1, 1});
    // The ends coincide, so the line from a to c has no direction to project b onto, although the
    // length through b is not zero.
    const Parabola3D backAtStart({0, 0, 0}, {2, 1, 0}, {0, 0, 0});
    EXPECT_TRUE(finite(backAtStart.GetPositionAtLength(0.5f * backAtStart.Length())));
    EXPECT_TRUE(finite(backAtStart.GetHighestPoint()));
}

TEST(Parabola3D, HighestPointIsTheTopOfTheArcOrAnEnd) {
    // The vertex counts only when it lies within the arc; otherwise the higher end is the top. In
    // the climbing case below, the heights 0, 1, 3 at even spacing give y = 0.5t^2 + 0.5t, whose
    // vertex at t = -0.5 is before the start and is the lowest point besides.
    expectNear(Parabola3D({0, 0, 0}, {1, 2, 0}, {2, 0, 0}).GetHighestPoint(), {1, 2, 0});
    // Lifted arc: the top is at b's height, not lowered by the end's height.
    expectNear(Parabola3D({0, 3, 0}, {1, 5, 0}, {2, 3, 0}).GetHighestPoint(), {1, 5, 0});
    // An arc that only climbs has its top at its end.
    expectNear(Parabola3D({0, 0, 0}, {0.01f, 1, 0}, {0.02f, 3, 0}).GetHighestPoint(), {0, 3, 0});
}

TEST(ParabolaLine, DistanceAndClosestPoint) {
    const pw::Ray ray({1, 0, 0}, {1, 0, 0});
    // From the ray's origin the point is off by (4, 3, 4). The 4 along the ray drops out, leaving
    // (0, 3, 4) with length 5. The ray is treated as a line without ends.
    EXPECT_FLOAT_EQ(ParabolaHelper::DistanceToLine(ray, {5, 3, 4}), 5.0f);
    expectNear(ParabolaHelper::ClosestPointInLine(ray, {5, 3, 4}), {5, 0, 0});
    // Behind the origin: the foot lies behind it too.
    expectNear(ParabolaHelper::ClosestPointInLine(ray, {-2, 1, 0}), {-2, 0, 0});
}

TEST(ParabolaFly, OddPointsMakeArcsAndEvenCountsAreRefused) {
    pw::World world;
    const Path five = makePath(world, {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 1, 0}, {4, 0, 0}});
    // Neighbouring arcs share a point, so n points make (n - 1) / 2 arcs: here 0, 1, 2 and 2, 3,
    // 4. An even count would leave an arc without its end.
    EXPECT_EQ(ParabolaFly(five.root->transform()).ArcCount(), 2u);
    const Path four = makePath(world, {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 1, 0}});
    // Caught by hand instead of with EXPECT_THROW so that the message can be compared too; the
    // flight tests look for the same text in the log.
    try {
        ParabolaFly fly(four.root->transform());
        FAIL() << "four points were accepted";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "ParabolaRoot needs odd number of points");
    }
}

TEST(ParabolaFly, PointsAreTheActiveDescendantsInOrdinalNameOrder) {
    pw::World world;
    // Names 1, 2, 10 sort as 1, 10, 2: the arc passes through the point named 10.
    const Path path = makePath(world, {{0, 0, 0}, {4, 0, 0}, {2, 3, 0}}, {"1", "2", "10"});
    ParabolaFly fly(path.root->transform());
    ASSERT_EQ(fly.Points().size(), 3u);
    EXPECT_EQ(fly.Points()[1]->object().name(), "10");
    // The constructor has only gathered the points. The arcs and the duration used in the next
    // line come from this call.
    fly.RefreshTransforms(1.0f);
    expectNear(fly.GetPositionAtTime(0.5f * fly.GetDuration()), {2, 3, 0});

    // A grandchild counts as a point too.
    pw::SceneObject& root = world.createObject("Nested");
    world.createObject("0", &root.transform());
    pw::SceneObject& one = world.createObject("1", &root.transform());
    world.createObject("2", &one.transform());
    // Were the grandchild missed, two points would remain and the constructor would throw.
    EXPECT_EQ(ParabolaFly(root.transform()).ArcCount(), 1u);
}

TEST(ParabolaFly, SwitchedOffPointsAndTheirChildrenAreNotPoints) {
    pw::World world;
    // Five points, two of them off: three points, one arc through the three that are on.
    const Path path = makePath(world, {{0, 0, 0}, {9, 9, 0}, {1, 2, 0}, {9, 9, 0}, {2, 0, 0}});
    path.points[1]->setOwnActive(false);
    path.points[3]->setOwnActive(false);
    // If this child still counted there would be four points, and the constructor would refuse
    // them.
    world.createObject("5", &path.points[3]->transform());  // under a switched-off point: off too
    ParabolaFly fly(path.root->transform());
    ASSERT_EQ(fly.Points().size(), 3u);
    EXPECT_EQ(fly.ArcCount(), 1u);
    EXPECT_EQ(fly.Points()[1]->object().name(), "2");
    fly.RefreshTransforms(1.0f);
    expectNear(fly.GetPositionAtTime(0.5f * fly.GetDuration()), {1, 2, 0});
}

TEST(ParabolaFly, DurationIsTheChordsOverTheSpeed) {
    pw::World world;
    const Path path = makePath(world, {{0, 0, 0}, {3, 4, 0}, {6, 0, 0}}); // chords 5 + 5
    ParabolaFly fly(path.root->transform());
    // The chords sum to 10, so speed 2 takes 5 seconds. Zero and negative speeds are treated as 1,
    // which avoids a division by zero and a negative duration.
    const std::pair<float, float> cases[] = {{2.0f, 5.0f}, {1.0f, 10.0f}, {0.0f, 10.0f}, {-1.0f, 10.0f}};
    for (const auto& [speed, duration] : cases) {
        fly.RefreshTransforms(speed);
        EXPECT_FLOAT_EQ(fly.GetDuration(), duration) << "speed " << speed;
    }
}

TEST(ParabolaFly, ArcAndTimeWithinItAtConstantSpeed) {
    pw::World world;
    // Two straight arcs of chord length 1 and 2: part durations [1, 2] at speed 1.
    const Path path = makePath(world, {{0, 0, 0}, {0.5f, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}});
    ParabolaFly fly(path.root->transform());
    fly.RefreshTransforms(1.0f);
    // The time within an arc is the time left after the durations of the arcs before it: 1.5 is
    // 0.5 into arc 1. The exact joint at 1.0 still belongs to arc 0. Times outside the path are
    // not clamped but stay with the first or last arc, so 4.0 is 3.0 into arc 1 and gives x = 4.
    struct Case {
        float time;
        std::size_t index;
        float within;
        float x;
    };
    const Case cases[] = {
        {-1.0f, 0, -1.0f, -1.0f}, {0.0f, 0, 0.0f, 0.0f}, {0.5f, 0, 0.5f, 0.5f}, {1.0f, 0, 1.0f, 1.0f},
        {1.5f, 1, 0.5f, 1.5f},    {3.0f, 1, 2.0f, 3.0f}, {4.0f, 1, 3.0f, 4.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("time " + std::to_string(c.time));
        const ParabolaFly::ArcTime at = fly.GetParabolaIndexAndTime(c.time);
        EXPECT_EQ(at.index, c.index);
        EXPECT_FLOAT_EQ(at.time, c.within);
        expectNear(fly.GetPositionAtTime(c.time), {c.x, 0, 0});
    }
    // The two arcs have indices 0 and 1, so 2 is the first index out of range.
    EXPECT_THROW(fly.GetHighestPoint(2), std::out_of_range);
}

TEST(ParabolaFly, ArcsKeepTheirPointsUntilTheNextRefresh) {
    pw::World world;
    const Path path = makePath(world, {{0, 0, 0}, {1, 2, 0}, {2, 0, 0}});
    ParabolaFly fly(path.root->transform());
    fly.RefreshTransforms(1.0f);
    // Moving a point does not reach arcs already built, so positions read between two refreshes
    // agree with one another and with the duration.
    path.points[2]->transform().setPosition({4, 0, 0});
    expectNear(fly.GetPositionAtTime(fly.GetDuration()), {2, 0, 0});
    fly.RefreshTransforms(1.0f);
    expectNear(fly.GetPositionAtTime(fly.GetDuration()), {4, 0, 0});
}

TEST(ParabolaFly, ASinglePointHasNoArcsAndStaysOnIt) {
    pw::World world;
    const Path path = makePath(world, {{1, 2, 3}});
    ParabolaFly fly(path.root->transform());
    fly.RefreshTransforms(1.0f);
    // One point is an odd count and passes the check, but (1 - 1) / 2 leaves no arc. The duration
    // is then 0, and every time gives the point itself.
    EXPECT_EQ(fly.ArcCount(), 0u);
    EXPECT_EQ(fly.GetDuration(), 0.0f);
    expectNear(fly.GetPositionAtTime(5.0f), {1, 2, 3});
}

class ParabolaHelperFlight : public ::testing::Test {
protected:
    void SetUp() override { pw::Log::clear(); }

    // The component is set up before any frame runs, because it acts on its root and autostart in
    // the first frame. The flyer itself starts at the world origin.
    ParabolaHelper& flyer(const Path& path, bool autostart = true, float speed = 1.0f) {
        pw::SceneObject& go = world.createObject("Flyer");
        ParabolaHelper& helper = go.addComponent<ParabolaHelper>();
        helper.parabolaRoot = path.root;
        helper.autostart = autostart;
        helper.speed = speed;
        return helper;
    }

    pw::World world;
};

TEST_F(ParabolaHelperFlight, NextParabolaIsTrueOnExactlyOneFramePerArcChange) {
    // Three arcs, chords 2 each, speed 2: one second per arc at 1/120 s frames.
    const Path path = makePath(world, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}, {5, 0, 0}, {6, 0, 0}});
    ParabolaHelper& helper = flyer(path, true, 2.0f);
    // Holds the numbers of the frames in which a change was reported. A flag that stayed set for a
    // second frame would add another entry and break the count below.
    std::vector<std::uint64_t> changes;
    bool wasFollowing = true;
    std::uint64_t endFrame = 0;
    // 500 frames at 1/120 s are a little over 4 seconds, enough for the 3 second flight and some
    // frames after its end.
    for (int i = 0; i < 500; ++i) {
        world.step(1.0f / 120.0f);
        if (helper.NextParabola()) changes.push_back(world.clock().frameCount);
        if (wasFollowing && !helper.Following()) {
            endFrame = world.clock().frameCount;
            EXPECT_FALSE(helper.NextParabola()) << "on the frame following ends";
        }
        wasFollowing = helper.Following();
    }
    // Three arcs have two joints. Neither the start of the flight nor its end counts as a change
    // of arc.
    ASSERT_EQ(changes.size(), 2u);
    // One arc lasts 2 / 2 = 1 second, or 120 frames, so the change shows up in the frame after.
    // The tolerance of one frame allows for rounding in the summed frame times.
    EXPECT_NEAR(static_cast<double>(changes[0]), 121.0, 1.0);
    EXPECT_NEAR(static_cast<double>(changes[1]), 241.0, 1.0);
    EXPECT_GT(endFrame, changes[1]);
    // A frame covers 2 / 120, about 0.017, so the object may stop a frame's travel short of the
    // end.
    EXPECT_NEAR(helper.transform().position().x, 6.0f, 0.05f);
}

TEST_F(ParabolaHelperFlight, FollowsAtConstantSpeedAndRestarts) {
    const Path path = makePath(world, {{0, 0, 0}, {1, 2, 0}, {2, 0, 0}});
    ParabolaHelper& helper = flyer(path);
    world.step(0.5f);
    world.step(0.5f);
    expectNear(helper.transform().position(), helper.GetPositionAtTime(1.0f));
    // Puts the object back at the start at once, without waiting for another frame.
    helper.FollowParabola();
    expectNear(helper.transform().position(), {0, 0, 0});
    EXPECT_TRUE(helper.Following());
}

TEST_F(ParabolaHelperFlight, WithoutAutostartTheFirstFrameSwitchesFollowingOff) {
    const Path path = makePath(world, {{0, 0, 0}, {1, 2, 0}, {2, 0, 0}});
    ParabolaHelper& helper = flyer(path, false);
    // Placed well off the path, so any write by the flight would be noticed.
    helper.transform().setPosition({9, 9, 9});
    world.step(1.0f / 120.0f);
    EXPECT_FALSE(helper.Following());
    expectNear(helper.transform().position(), {9, 9, 9});
}

TEST_F(ParabolaHelperFlight, AnEvenRootLogsAndLeavesTheObjectAlone) {
    const Path path = makePath(world, {{0, 0, 0}, {1, 2, 0}});
    ParabolaHelper& helper = flyer(path);
    // The refusal of the two points does not escape from the frame: it ends up in the log, the
    // component has no path and the object is not moved.
    world.step(1.0f / 120.0f);
    EXPECT_TRUE(pw::Log::contains("ParabolaRoot needs odd number of points"));
    EXPECT_FALSE(helper.HasPath());
    expectNear(helper.transform().position(), {0, 0, 0});
}

TEST_F(ParabolaHelperFlight, PathIsDrawnIntoTheLine) {
    const Path path = makePath(world, {{0, 0, 0}, {1, 2, 0}, {2, 0, 0}});
    ParabolaHelper& helper = flyer(path);
    pw::LineVisual& line = world.createObject("Line").addComponent<pw::LineVisual>();
    helper.pathLine = &line;
    world.step(1.0f / 120.0f);
    // The samples include both ends, which makes one more than the number of steps. With 50 steps,
    // index 25 is the middle of the arc and index 50 its end.
    ASSERT_EQ(line.positionCount(), static_cast<std::size_t>(ParabolaHelper::ACCURACY + 1));
    expectNear(line.position(0), {0, 0, 0});
    expectNear(line.position(25), {1, 2, 0});
    expectNear(line.position(50), {2, 0, 0});

    // Two arcs: one more point, on the joint.
    const Path two = makePath(world, {{0, 0, 0}, {1, 2, 0}, {2, 0, 0}, {3, 3, 0}, {4.5f, 0, 0}});
    ParabolaHelper& second = flyer(two);
    pw::LineVisual& line2 = world.createObject("Line2").addComponent<pw::LineVisual>();
    second.pathLine = &line2;
    world.step(1.0f / 120.0f);
    // The arcs are about 4.47 and 6.52 long, so the joint lies at about 0.407 of the path, between
    // the even samples 20 and 21. Without a point of its own, the drawn line would cut the corner
    // there.
    ASSERT_EQ(line2.positionCount(), static_cast<std::size_t>(ParabolaHelper::ACCURACY + 2));
    bool throughJoint = false;
    for (const Vec3& p : line2.positions) throughJoint = throughJoint || Vec3::approxEqual(p, {2, 0, 0}, 1e-4f);
    EXPECT_TRUE(throughJoint);
}

} // namespace
