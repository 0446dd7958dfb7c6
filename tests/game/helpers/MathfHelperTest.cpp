/*
 * Checks the math helpers, first the pure functions on numbers, vectors and text, then those that
 * need a camera or input. The pure ones run mostly as tables of inputs and expected results. Two
 * fixtures supply worlds: one with an orthographic camera whose round numbers allow exact
 * comparison, the other with the perspective camera of the posing stage. Random helpers are
 * checked by their bounds, by paired generators with one seed, or by counts over many draws.
 */
#include "game/helpers/MathfHelper.h"

#include "engine/core/World.h"
#include "engine/core/Input.h"
#include "engine/core/RandomSource.h"
#include "engine/physics/CollidableSphere.h"
#include "engine/render/Camera.h"
#include "game/core/Const.h"
#include "tests/game/gameplay/PosingRig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

namespace {

using GameAssets::Scripts::GameHelper::MathfHelper;
using pw::Vec3;

// NaN compares unequal even to itself, so a plain == cannot satisfy the table row that expects two
// NaNs to match.
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
// Infinity minus infinity is NaN, so a pair of infinities has to be matched before any relative
// difference is taken.
constexpr float INF = std::numeric_limits<float>::infinity();

TEST(MathfHelperTest, NearlyEqualComparesRelativelyAndNeverMatchesZeroWithANonZero) {
    // The constant must be the double one, about 2.2e-308. Even multiplied by the largest float,
    // about 3.4e38, it gives some 7.6e-270, far below the smallest positive float, about 1.4e-45.
    // That is what keeps a zero and a non-zero apart at every epsilon in the table.
    EXPECT_EQ(GameAssets::Scripts::General::Const::MIN_NORMAL, std::numeric_limits<double>::min());
    // For finite values that are not zero, equal means that |a - b| / (|a| + |b|) is strictly
    // below epsilon. The bound is therefore a share of the operands' size, not an absolute
    // distance.
    struct Case {
        float a, b, epsilon;
        bool equal;
    };
    const Case cases[] = {
        {1.0f, 1.05f, 0.1f, true},    // 0.05 / 2.05
        {1.0f, 1.25f, 0.1f, false},   // 0.25 / 2.25
        {1.0f, 3.0f, 0.5f, false},    // exactly 0.5: the test is strict
        {-1.0f, -1.05f, 0.1f, true},
        {NaN, NaN, 0.0f, true},
        {0.0f, -0.0f, 0.0f, true},
        {INF, INF, 0.0f, true},
        {1.0f, NaN, 1.0f, false},
        {0.0f, 1e-30f, 0.1f, false},
        // The smallest float beside zero: a single-precision MIN_NORMAL (1.18e-38) would call these equal.
        {0.0f, std::numeric_limits<float>::denorm_min(), 1e8f, false},
        {0.0f, std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::max(), false},
        {-1e-38f, 0.0f, std::numeric_limits<float>::max(), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MathfHelper::NearlyEqual(c.a, c.b, c.epsilon), c.equal) << c.a << " vs " << c.b << " within " << c.epsilon;
    }
}

TEST(MathfHelperTest, DominantAxisTiesFallToForward) {
    // Index 0 is x, 1 is y and 2 is z, chosen by magnitude. X or y must be strictly larger than
    // both others to win, and everything else falls to z: (5, 5, 0) gives 2 although its z is
    // zero, and (3, -4, 1) gives 1.
    struct Case {
        Vec3 v;
        int index;
    };
    const Case cases[] = {
        {{5, 5, 0}, 2}, {{0, 2, 1}, 1}, {{0, 1, 1}, 2}, {{-9, 1, 1}, 0}, {{3, -4, 1}, 1}, {{0, 0, 0}, 2}, {{0, 0, -1}, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MathfHelper::XYZDirection(c.v), c.index) << c.v;
        // The direction is the positive axis, with the sign of the input dropped: (-9, 1, 1) gives
        // right, not left.
        EXPECT_EQ(MathfHelper::GetDirection(c.v), MathfHelper::GetDirectionFromInt(c.index)) << c.v;
    }
    EXPECT_EQ(MathfHelper::GetDirectionFromInt(0), Vec3::right());
    EXPECT_EQ(MathfHelper::GetDirectionFromInt(1), Vec3::up());
    EXPECT_EQ(MathfHelper::GetDirectionFromInt(2), Vec3::forward());
    EXPECT_THROW(MathfHelper::GetDirectionFromInt(3), std::logic_error);
    EXPECT_THROW(MathfHelper::GetDirectionFromInt(-1), std::logic_error);
}

TEST(MathfHelperTest, LowestLayerIndexAndMaxAbs) {
    EXPECT_EQ(MathfHelper::GetIndexOfLowestLayer(0), std::nullopt);
    // 12 is binary 1100, whose lowest set bit is bit 2. The result is a bit position, so a mask of
    // 0 has none and yields no value instead of 0, which would mean bit 0.
    EXPECT_EQ(MathfHelper::GetIndexOfLowestLayer(12), 2);
    EXPECT_EQ(MathfHelper::GetIndexOfLowestLayer(1), 0);
    EXPECT_EQ(MathfHelper::GetIndexOfLowestLayer(-1), 0);
    EXPECT_EQ(MathfHelper::GetIndexOfLowestLayer(std::numeric_limits<std::int32_t>::min()), 31) << "only bit 31";

    // The result keeps its sign: it is the argument with the larger magnitude, not the magnitude
    // itself.
    EXPECT_EQ(MathfHelper::MaxAbs(-3, 3), 3.0f) << "a tie gives b";
    EXPECT_EQ(MathfHelper::MaxAbs(3, -3), -3.0f);
    EXPECT_EQ(MathfHelper::MaxAbs(-4, 3), -4.0f);
}

TEST(MathfHelperTest, TextBetweenMarks) {
    // The text after c1 and before c2 is expected. A c2 of '\0' means up to the end of the text,
    // and last picks the last c1 instead of the first. Without any c1 the text is taken from its
    // beginning, so "abc" comes back whole.
    struct Case {
        const char* s;
        char c1, c2;
        bool last;
        const char* expected;
    };
    const Case cases[] = {
        {"Game.States.Idle", '.', '\0', true, "Idle"},
        {"Game.States.Idle", '.', '\0', false, "States.Idle"},
        {"a(b)c", '(', ')', false, "b"},
        {"abc", '.', '\0', true, "abc"},
        {"", '.', '\0', true, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(MathfHelper::Match(c.s, c.c1, c.c2, c.last), c.expected) << c.s;
    EXPECT_THROW(MathfHelper::Match("abc", '(', ')', false), std::out_of_range) << "closing mark absent";
    // The opening mark is at index 3 and the closing one at index 1, which leaves no valid stretch
    // between them; the call throws rather than returning an empty text.
    EXPECT_THROW(MathfHelper::Match("a)b(c", '(', ')', false), std::out_of_range) << "closing mark first";
}

TEST(MathfHelperTest, Minimum10PutsAZeroBeforeEverythingBelowTen) {
    EXPECT_EQ(MathfHelper::Minimum10(10), "10");
    EXPECT_EQ(MathfHelper::Minimum10(0), "00");
    EXPECT_EQ(MathfHelper::Minimum10(7), "07");
    // The zero goes in front of the finished text, sign included, hence "0-3" and not "-03". The
    // test is on the value and not on the text's length, so 9.25 is padded as well.
    EXPECT_EQ(MathfHelper::Minimum10(-3), "0-3");
    EXPECT_EQ(MathfHelper::Minimum10(9.5f), "09.5");
    EXPECT_EQ(MathfHelper::Minimum10(12.0f), "12");
    EXPECT_EQ(MathfHelper::Minimum10(9.25), "09.25");
}

TEST(MathfHelperTest, RangesAndDraws) {
    // The arguments are value, upper bound, lower bound: (5 - 0) / (10 - 0) = 0.5. Equal bounds
    // lead to 0 / 0, which is why the last check expects NaN.
    EXPECT_EQ(MathfHelper::LimitRange(5, 10, 0), 0.5f);
    EXPECT_EQ(MathfHelper::LimitRange(15, 10, 0), 1.5f) << "not clamped";
    EXPECT_TRUE(std::isnan(MathfHelper::LimitRange(1, 1, 1)));

    // Both generators start from the same seed and must advance equally. In each pass a makes a
    // float draw and a double draw, b a float draw and one bare call; if the double took another
    // number of raw values, the up and down comparison would fail from the second pass on.
    MathfHelper::RandomSource a(7), b(7);
    for (int i = 0; i < 1000; ++i) {
        const float up = MathfHelper::NextFloat(a, 2, 5);
        const float down = MathfHelper::NextFloat(b, 5, 2);
        EXPECT_EQ(up, down) << "the order of the bounds does not matter";
        EXPECT_GE(up, 2.0f);
        EXPECT_LT(up, 5.0f);
        const double d = MathfHelper::NextDouble(a, -1.0, 1.0);
        EXPECT_GE(d, -1.0);
        EXPECT_LT(d, 1.0);
        b();  // keep b in step with a's extra draw
    }
}

TEST(MathfHelperTest, DropChanceReturnsTheWeightItself) {
    pw::RandomSource random;
    EXPECT_EQ(MathfHelper::DropChance(random, std::vector<float>{0.0f, 7.0f}), 7.0f) << "the weight, not its index";
    // A NaN among the weights makes their sum NaN, and every ordered comparison with NaN is false,
    // so no entry can be reached by the draw.
    EXPECT_EQ(MathfHelper::DropChance(random, std::vector<float>{1.0f, NaN}), 1.0f) << "no pick falls back to the first";
    EXPECT_THROW(MathfHelper::DropChance(random, std::vector<float>{}), std::out_of_range);

    const std::vector<float> drops{1.0f, 2.0f, 3.0f};
    // Indexed by the returned weight itself, 1 to 3, so slot 0 stays unused.
    int counts[4] = {};
    // The weights sum to 6, so weight 1 is expected in 6000 / 6 = 1000 draws. Its standard
    // deviation is the root of 6000 * 1/6 * 5/6, about 29, and five of those make roughly the 150
    // allowed.
    for (int i = 0; i < 6000; ++i) ++counts[static_cast<int>(MathfHelper::DropChance(random, drops))];
    // Expected 1000, 2000, 3000; the bands are about five standard deviations wide.
    EXPECT_NEAR(counts[1], 1000, 150);
    EXPECT_NEAR(counts[2], 2000, 190);
    EXPECT_NEAR(counts[3], 3000, 200);
}

TEST(MathfHelperTest, QuaternionFromADirectionIsNotNormalised) {
    // The angle for (2, 0, 0) is atan2(2, 0), the same quarter turn as atan2(1, 0). The vector
    // part is the direction times the sine of half the angle, without normalising, so x is 2 *
    // 0.707 = 1.414 beside a w of 0.707.
    const float s = std::sin(std::atan2(1.0f, 0.0f) / 2.0f);
    const pw::Quat q = MathfHelper::ToQuaternion({2, 0, 0});
    EXPECT_FLOAT_EQ(q.x, 2 * s);
    EXPECT_FLOAT_EQ(q.w, std::cos(std::atan2(1.0f, 0.0f) / 2.0f));
    // Straight along z the angle is 0, so the sine removes the direction's length and the identity
    // remains.
    EXPECT_EQ(MathfHelper::ToQuaternion({0, 0, 3}), pw::Quat(0, 0, 0, 1));
}

// An orthographic camera on a square screen, looking along +z from z = -10: the view spans
// x and y in [-5, 5], and viewport points convert without rounding.
class MathfHelperCameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        posing_test::registerTypes();
        world.setScreenSize({1000, 1000});
        pw::SceneObject& o = world.createObject("Camera");
        o.transform().setPosition({0, 0, -10});
        camera = &o.addComponent<pw::Camera>();
        camera->projection.orthographic = true;
        // This is half the height of the view. With the square screen's aspect of 1, the half
        // width is 5 as well.
        camera->projection.orthographicSize = 5;
    }

    // Makes a new object on each call, so two calls within one expression give two independent
    // points.
    pw::Transform& at(Vec3 p) {
        pw::Transform& t = world.createObject("Point").transform();
        t.setPosition(p);
        return t;
    }

    pw::World world;
    pw::Camera* camera = nullptr;
};

TEST_F(MathfHelperCameraTest, ViewEdgesAndContainment) {
    EXPECT_EQ(MathfHelper::Left(*camera), -5.0f);
    EXPECT_EQ(MathfHelper::Right(*camera), 5.0f);
    EXPECT_EQ(MathfHelper::Top(*camera), 5.0f);
    EXPECT_EQ(MathfHelper::Bottom(*camera), -5.0f);
    EXPECT_EQ(MathfHelper::Center(*camera), Vec3(0, 0, -10));

    // The view is half open: the lower bounds belong to it, the upper ones do not.
    EXPECT_TRUE(MathfHelper::ScreenContainsPoint(*camera, {-5, 0, 0})) << "left edge inside";
    EXPECT_FALSE(MathfHelper::ScreenContainsPoint(*camera, {5, 0, 0})) << "right edge outside";
    EXPECT_TRUE(MathfHelper::ScreenContainsPoint(*camera, {0, -5, 0})) << "bottom edge inside";
    EXPECT_FALSE(MathfHelper::ScreenContainsPoint(*camera, {0, 5, 0})) << "top edge outside";
    EXPECT_TRUE(MathfHelper::ScreenContainsPoint(*camera, {0, 0, -50})) << "depth is not tested";

    camera->projection.viewport = {0.5f, 0, 0.5f, 1};  // the right half of the screen
    EXPECT_TRUE(MathfHelper::ScreenContainsPoint(*camera, {0, 0, 0}));
    EXPECT_FALSE(MathfHelper::ScreenContainsPoint(*camera, {-1, 0, 0}));
}

TEST_F(MathfHelperCameraTest, ConstraintCameraKeepsTheViewInsideTheBoxTopAndRightWinning) {
    // Wider than the box and beyond both vertical sides: the right and top edges meet the box.
    MathfHelper::ConstraintCamera(*camera, pw::Bounds::fromCenterSize({0, 0, 0}, {2, 4, 0}));
    // The box spans x in [-1, 1] and y in [-2, 2], so the camera moves by -4 and -3. The left edge
    // then lies at -9, outside the box: when both sides cannot fit, right and top decide.
    EXPECT_FLOAT_EQ(MathfHelper::Right(*camera), 1.0f);
    EXPECT_FLOAT_EQ(MathfHelper::Top(*camera), 2.0f);
    EXPECT_EQ(camera->transform().position().z, -10.0f);

    // The previous call moved the camera, so it is put back before the next box.
    camera->transform().setPosition({0, 0, -10});
    MathfHelper::ConstraintCamera(*camera, pw::Bounds::fromCenterSize({20, 20, 0}, {40, 40, 0}));  // x, y in [0, 40]
    EXPECT_FLOAT_EQ(MathfHelper::Left(*camera), 0.0f) << "right is inside, so the left edge moves";
    EXPECT_FLOAT_EQ(MathfHelper::Bottom(*camera), 0.0f);

    camera->transform().setPosition({0, 0, -10});
    MathfHelper::ConstraintCamera(*camera, pw::Bounds::fromCenterSize({0, 0, 0}, {100, 100, 0}));
    EXPECT_EQ(camera->transform().position(), Vec3(0, 0, -10)) << "a view inside the box stays";
}

TEST_F(MathfHelperCameraTest, MoveLerpClosesAShareOfTheGap) {
    // With perStep the share is speed times the physics step: 10 * 0.02 = 0.2 of the gap of 4
    // gives 0.8. The share is held to 0..1, so 100 * 0.02 = 2 lands on the target without passing
    // it, and a negative speed does not move at all.
    struct Case {
        float speed;
        bool perStep;
        float x;  // after one call from 0 towards 4
    };
    // The physics step is 0.02 s.
    for (const Case c : {Case{0.25f, false, 1.0f}, Case{10.0f, true, 0.8f}, Case{100.0f, true, 4.0f}, Case{-1.0f, false, 0.0f}}) {
        pw::Transform& t = at({0, 0, 0});
        // Serves only as some component to pass in; what moves is the transform of its object.
        pw::Component& mover = t.object().addComponent<pw::CollidableSphere>();
        MathfHelper::MoveLerp(mover, {4, 0, 0}, c.speed, c.perStep);
        EXPECT_FLOAT_EQ(t.position().x, c.x) << c.speed;
    }
}

TEST_F(MathfHelperCameraTest, DistanceAngleAndRandomPoints) {
    EXPECT_FALSE(MathfHelper::Distance(at({0, 0, 0}), at({1, 0, 0}), 1.0f)) << "strictly below";
    EXPECT_TRUE(MathfHelper::Distance(at({0, 0, 0}), at({1, 0, 0}), 1.01f));

    // The points are taken as directions from the origin in the xy plane, and the angle is signed:
    // from +x to +y is 90, from +x to -y is -90.
    EXPECT_DOUBLE_EQ(MathfHelper::AngleBetween(at({1, 0, 5}), at({0, 1, -5})), 90.0) << "z is ignored";
    EXPECT_DOUBLE_EQ(MathfHelper::AngleBetween(at({1, 0, 0}), at({0, -1, 0})), -90.0);
    EXPECT_DOUBLE_EQ(MathfHelper::AngleBetween(at({1, 0, 0}), at({-1, 0, 0})), 180.0);

    // A box around (10, 0, 0) with scale 2 moves to x in [19, 21].
    pw::SceneObject& o = world.createObject("Box");
    o.transform().setPosition({10, 0, 0});
    const auto& sphere = o.addComponent<pw::CollidableSphere>();
    for (int i = 0; i < 200; ++i) {
        // The scale applies to the whole point, centre included: 10 * 2 = 20, and the half extent
        // of 0.5 becomes 1, hence 19 to 21.
        const Vec3 p = MathfHelper::Random(sphere, 2.0f);
        EXPECT_GE(p.x, 19.0f);
        EXPECT_LE(p.x, 21.0f);
        EXPECT_LE(std::fabs(p.y), 1.0f);
        const Vec3 r = MathfHelper::RandomRadius(world.system<pw::RandomSource>(), {0, 1, 0}, 3.0f);
        EXPECT_NEAR(r.length(), 3.0f, 1e-4f);
        EXPECT_NEAR(r.y, 0.0f, 1e-4f) << "in the plane whose normal is the original";
    }
}

// The game camera of the posing stage: perspective, at (0, 1, -10) looking along +z.
class MathfHelperGameCameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Registration has to come first, because the stage is built from templates that name
        // their components by string.
        posing_test::registerTypes();
        posing_test::buildStage(world);
        camera = world.findFirst<pw::Camera>();
    }
    pw::World world;
    pw::Camera* camera = nullptr;
};

TEST_F(MathfHelperGameCameraTest, LimitCameraPutsAPointBeyondTheEdgeOnItAtTheSameDepth) {
    pw::Transform& handle = world.createObject("Handle").transform();
    // Viewport coordinates inside the view run from 0 to 1, so this point is half a view too far
    // left and 0.7 too high, at depth 10. Each axis is clamped by itself: -0.5 becomes 0, 1.7
    // becomes 1, and the depth stays.
    handle.setPosition(camera->viewportToWorld({-0.5f, 1.7f, 10.0f}));
    MathfHelper::LimitCamera(handle);
    const Vec3 v = camera->worldToViewport(handle.position());
    EXPECT_NEAR(v.x, 0.0f, 1e-5f);
    EXPECT_NEAR(v.y, 1.0f, 1e-5f);
    EXPECT_NEAR(v.z, 10.0f, 1e-4f);

    const Vec3 inView{0.5f, 1.5f, 2.0f};
    handle.setPosition(inView);
    MathfHelper::LimitCamera(handle);
    EXPECT_TRUE(Vec3::approxEqual(handle.position(), inView, 1e-5f)) << "a point in view stays";
}

// The pointer is the mouse wherever there is one; without, the first touch, or zero with none.
TEST_F(MathfHelperGameCameraTest, PlatformPositionReadsTheMouseElseTheFirstTouch) {
    pw::Input& input = world.input();
    pw::Touch first, second;
    // The ids start at 3, so the first touch is found by its place in the list and not by an id of
    // 0.
    first.id = 3;
    first.position = {5, 6};
    second.id = 4;
    second.position = {7, 8};
    input.setTouches({first, second});
    world.step(posing_test::FRAME);
    EXPECT_EQ(MathfHelper::GetPlatformPosition(input), Vec3(5, 6, 0)) << "no mouse: the first touch";

    input.setTouches({});
    world.step(posing_test::FRAME);
    EXPECT_EQ(MathfHelper::GetPlatformPosition(input), Vec3::zero()) << "no mouse, no touch";

    // The mouse comes last in this test, because once a pointer position is set the touch cases
    // above could no longer be reached.
    input.setPointerPosition({12, 34});
    input.touchBegin(1, {90, 90});
    world.step(posing_test::FRAME);
    EXPECT_EQ(MathfHelper::GetPlatformPosition(input), Vec3(12, 34, 0)) << "the mouse wins over a touch";
}

} // namespace
