/*
 * Checks the crossing test for two 2D segments, then the component that draws two segments in a
 * scene and colours them by the result. The table tests call the static functions directly,
 * comparing both the returned flag and the log line. The fixture places four end points and two
 * line visuals in a world, steps it and reads back points, materials and colours. Both parts read
 * the shared log, so it has to be cleared before anything is counted.
 */
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/LineVisual.h"
#include "engine/render/Material.h"
#include "game/gameplay/LineIntersection.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using GameAssets::Scripts::GamePlay::LineIntersection;
using pw::Vec2;

constexpr const char* CROSSING = "We have an intersection point!";
constexpr const char* PARALLEL = "The lines are parallel so no solutions!";
constexpr const char* SAME_LINE = "Same line so infinite amount of solutions!";

TEST(LineIntersection, SegmentsInTheGroundPlane) {
    struct Case {
        const char* what;
        Vec2 p1, p2, p3, p4;
        bool crossing;
        const char* logged; // null: no line at all
    };
    const Case cases[] = {
        {"crossing diagonals", {0, 0}, {2, 2}, {0, 2}, {2, 0}, true, CROSSING},
        {"parallel", {0, 0}, {1, 0}, {0, 1}, {1, 1}, false, PARALLEL},
        {"parallel, opposite directions", {0, 0}, {1, 0}, {1, 1}, {0, 1}, false, PARALLEL},
        {"lines cross outside segment 1", {0, 0}, {1, 0}, {2, -1}, {2, 1}, false, nullptr},
        {"segment 2 ends on segment 1's start", {0, 0}, {2, 0}, {-1, -1}, {0, 0}, false, nullptr},
        {"touching at segment 1's end", {0, 0}, {2, 0}, {2, -1}, {2, 1}, true, CROSSING},
        {"segment 2 starts inside segment 1", {0, 0}, {2, 0}, {1, 0}, {1, 1}, false, nullptr},
        {"collinear, apart", {0, 0}, {1, 0}, {2, 0}, {3, 0}, false, SAME_LINE},
        {"collinear, overlapping", {0, 0}, {2, 0}, {1, 0}, {3, 0}, false, SAME_LINE},
        {"segment 1 of zero length", {1, 1}, {1, 1}, {0, 0}, {2, 2}, false, PARALLEL},
        {"both of zero length", {0, 0}, {0, 0}, {0, 0}, {0, 0}, false, PARALLEL},
        {"nearly parallel, crossing far away", {0, 0}, {10, 0}, {0, 1}, {10, 1.1f}, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The checks below look at the whole log, so a line left by the previous case would be
        // counted for this one.
        pw::Log::clear();
        EXPECT_EQ(LineIntersection::IsIntersecting(c.p1, c.p2, c.p3, c.p4), c.crossing);
        if (c.logged) {
            // ASSERT rather than EXPECT, because front() on the next line needs at least one
            // entry.
            ASSERT_EQ(pw::Log::lines().size(), 1u);
            EXPECT_EQ(pw::Log::lines().front().text, c.logged);
        } else {
            EXPECT_TRUE(pw::Log::lines().empty());
        }
    }
}

TEST(LineIntersection, ParallelAndBetweenTests) {
    EXPECT_TRUE(LineIntersection::IsParallel({0, 1}, {0, 3}));
    EXPECT_TRUE(LineIntersection::IsParallel({0, 1}, {0, -1}));
    // A zero vector counts as parallel to (1, 0), which matches the zero-length segments in the
    // table above being reported as parallel.
    EXPECT_TRUE(LineIntersection::IsParallel({0, 0}, {1, 0}));
    // These directions are about 0.57 degrees apart, so the tolerance for parallel has to be
    // tighter than that.
    EXPECT_FALSE(LineIntersection::IsParallel({1, 0}, {1, 0.01f}));
    EXPECT_TRUE(LineIntersection::IsOrthogonal({1, 0}, {0, 5}));
    // The dot product is 1 * 1 + 0 * 5 = 1, not zero, although the second vector is steep.
    EXPECT_FALSE(LineIntersection::IsOrthogonal({1, 0}, {1, 5}));

    // The range is open at a and closed at b. This gives the start and end behaviour seen in the
    // segment table.
    EXPECT_FALSE(LineIntersection::IsBetween({0, 0}, {2, 0}, {0, 0})) << "a itself";
    EXPECT_TRUE(LineIntersection::IsBetween({0, 0}, {2, 0}, {2, 0})) << "b itself";
    EXPECT_TRUE(LineIntersection::IsBetween({0, 0}, {2, 0}, {1, 0}));
    EXPECT_FALSE(LineIntersection::IsBetween({0, 0}, {2, 0}, {-1, 0})) << "behind a";
    EXPECT_FALSE(LineIntersection::IsBetween({0, 0}, {2, 0}, {3, 0})) << "past b";
}

class LineProbe : public ::testing::Test {
protected:
    void SetUp() override {
        pw::Log::clear();
        pw::SceneObject& probeObject = world.createObject("Probe");
        probe = &probeObject.addComponent<LineIntersection>();
        // Seen from above, in x and z, segment 1 runs along z = x and segment 2 along z = 2 + x /
        // 2. The lines meet at x = 4, past both ends, so the fixture starts with the segments
        // apart.
        probe->vector1Start = &end("A1", {0, 0, 0});
        probe->vector1End = &end("A2", {2, 0, 2});
        probe->vector2Start = &end("B1", {0, 0, 2});
        probe->vector2End = &end("B2", {2, 0, 3});
        probe->lineRenderer1 = &world.createObject("Line1").addComponent<pw::LineVisual>();
        probe->lineRenderer2 = &world.createObject("Line2").addComponent<pw::LineVisual>();
    }
    pw::Transform& end(const std::string& name, pw::Vec3 at) {
        pw::Transform& t = world.createObject(name).transform();
        t.setPosition(at);
        return t;
    }
    // Dereferences the drawn material, so call it only after a step has given the line one.
    pw::Color colour(const pw::Ref<pw::LineVisual>& line) const { return line->drawnMaterial()->color(); }

    pw::World world;
    LineIntersection* probe = nullptr;
};

TEST_F(LineProbe, DrawsBothSegmentsRedApartAndBlueCrossingWithOwnUnlitMaterials) {
    world.step(1.0f / 120.0f);
    const pw::LineVisual& line1 = *probe->lineRenderer1;
    ASSERT_EQ(line1.positionCount(), 2u);
    EXPECT_EQ(line1.position(1), pw::Vec3(2, 0, 2));
    ASSERT_NE(line1.drawnMaterial(), nullptr);
    EXPECT_EQ(line1.drawnMaterial()->shader, "Unlit/Color");
    // The pointers are compared, not the colours: each line must have a material of its own.
    EXPECT_NE(line1.drawnMaterial(), probe->lineRenderer2->drawnMaterial());
    EXPECT_EQ(colour(probe->lineRenderer1), pw::Color(1, 0, 0, 1));
    EXPECT_EQ(colour(probe->lineRenderer2), pw::Color(1, 0, 0, 1));

    // Segment 2's end moved across segment 1, at another height: the height does not count.
    probe->vector2End->setPosition({2, 5, -1});
    // Segment 2 now follows z = 2 - 1.5x and meets z = x at x = 0.8, inside both segments. Two
    // steps are taken so that the count of 2 below shows one log line per frame.
    world.step(1.0f / 120.0f);
    world.step(1.0f / 120.0f);
    EXPECT_EQ(colour(probe->lineRenderer1), pw::Color(0, 0, 1, 1));
    EXPECT_EQ(colour(probe->lineRenderer2), pw::Color(0, 0, 1, 1));
    EXPECT_EQ(probe->lineRenderer2->position(1), pw::Vec3(2, 5, -1));
    EXPECT_EQ(pw::Log::count(CROSSING), 2u) << "once per frame";

    // Back at the starting point the colour must return to red, so it follows the current
    // positions and does not stay blue after one crossing.
    probe->vector2End->setPosition({2, 0, 3});
    world.step(1.0f / 120.0f);
    EXPECT_EQ(colour(probe->lineRenderer1), pw::Color(1, 0, 0, 1));
}

} // namespace
