/*
 * Drives InverseKinematic chains in small in-memory worlds and compares the joint positions they
 * end in with values worked out by hand or taken from a second chain. Nearly each test runs the
 * same path: build a chain, call Init to measure it and create its handle, move the handle, step
 * one frame, then read the joints. Init has to come before the handle is used, because there is
 * none until then. LastPassCount tells which path a solve took: 0 for a chain laid straight or
 * allowed no iterations, 1 or more for an iterative solve. Tests that loop over cases mostly build
 * a new world per case, so no pose carries over.
 */
#include "game/gameplay/InverseKinematic.h"

#include "engine/core/World.h"
#include "engine/math/Quat.h"
#include "game/gameplay/DragControl.h"
#include "tests/game/gameplay/PosingRig.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace posing_test;
using pw::Quat;
using pw::Vec3;

class InverseKinematicTest : public ::testing::Test {
protected:
    // The log is shared by all tests in the process, so it is cleared here; otherwise a message
    // from an earlier test could satisfy a Log::contains check.
    void SetUp() override {
        registerTypes();
        pw::Log::clear();
    }

    // Two unit segments bent towards +z: a knee that already has a side to bend to.
    InverseKinematic& bentLeg() { return makeChain(world, "Leg", {{0, 0, 0}, {0, 0.8f, 0.6f}, {0, 1.6f, 0}}); }

    // Needs a chain whose Init has succeeded. The step runs a whole frame, so the joints are
    // already solved when this returns.
    void dragTo(InverseKinematic& ik, Vec3 target) {
        handleOf(ik).setPosition(target);
        world.step(FRAME);
    }

    // Owns the objects behind the references that the tests hold, and lives as long as one test.
    // Tests that need several independent chains make local worlds instead.
    pw::World world;
};

// Projects p onto the line through a and b and measures what is left. For p (1,1,0), a (0,0,0), b
// (2,0,0) the projection is (1,0,0) and the result 1. The points a and b must differ, or there is
// no direction to normalise. The line has no ends, so a point behind a counts as on it.
float distanceToLine(Vec3 p, Vec3 a, Vec3 b) {
    const Vec3 d = (b - a).normalized();
    const Vec3 along = a + d * Vec3::dot(p - a, d);
    return Vec3::distance(p, along);
}

TEST_F(InverseKinematicTest, InitCreatesOneNamedHandleOnTheEndWithTheChainsReach) {
    InverseKinematic& ik = bentLeg();
    world.step(FRAME);
    EXPECT_EQ(ik.Handle(), nullptr) << "no handle before Init";
    EXPECT_EQ(jointPositions(ik)[2], Vec3(0, 1.6f, 0)) << "before Init the solver leaves the bones alone";

    ik.Init();
    ASSERT_NE(ik.Handle(), nullptr);
    EXPECT_EQ(ik.Handle()->object().name(), "Drag Control Leg");
    EXPECT_TRUE(Vec3::approxEqual(handleOf(ik).position(), ik.transform().position()));
    // Each segment is sqrt(0.8² + 0.6²) = 1, which gives 2 for the length along the chain. Reach
    // is the straight distance from (0,0,0) to (0,1.6,0), so a bent chain has a smaller reach than
    // its length.
    EXPECT_NEAR(ik.CompleteLength(), 2.0f, 1e-5f);
    EXPECT_NEAR(ik.Handle()->Reach(), 1.6f, 1e-5f) << "end to first bone at set-up";

    // Puts the handle well away from the end, so that a second Init which placed it again would
    // show up in the position check below.
    handleOf(ik).setPosition({3, 3, 3});
    ik.Init();  // a second Init keeps, neither renames nor moves, the handle
    EXPECT_EQ(world.findObject("Drag Control Leg"), &ik.Handle()->object());
    EXPECT_EQ(handleOf(ik).position(), Vec3(3, 3, 3));
}

TEST_F(InverseKinematicTest, OutOfReachLaysTheChainStraightWithTheEndAtReach) {
    InverseKinematic& ik = bentLeg();
    ik.Init();
    // The target is sqrt(9 + 16 + 1), about 5.1, from the root against a length of 2. The end
    // should stop near (1.18, 1.57, 0.39), two fifths of the way.
    const Vec3 target{3, 4, 1};
    dragTo(ik, target);
    const auto joints = jointPositions(ik);
    // Zero passes shows that the straight layout was computed directly and not approached by
    // iterating.
    EXPECT_EQ(ik.LastPassCount(), 0);
    EXPECT_TRUE(Vec3::approxEqual(joints[0], Vec3::zero()));
    EXPECT_NEAR(Vec3::distance(joints[0], joints[2]), 2.0f, 1e-4f);
    EXPECT_LT(distanceToLine(joints[1], joints[0], target), 1e-4f);
    EXPECT_LT(distanceToLine(joints[2], joints[0], target), 1e-4f);
    // The line checks above would also accept a chain pointing the opposite way, since
    // distanceToLine takes the line as endless. The sign of the dot product rules that out.
    EXPECT_GT(Vec3::dot(joints[2] - joints[0], target), 0.0f) << "towards the target, not away";
}

// A straight chain has no side to bend to: the pole leaves it straight, whatever rounding left of
// the joint's distance to the line (a turn chosen from that noise once folded a stretched arm while
// its end, placed on its own, stood at full reach).
TEST_F(InverseKinematicTest, OutOfReachWithAPoleStaysStraightAndKeepsItsSegments) {
    InverseKinematic& ik = bentLeg();
    pw::SceneObject& pole = world.createObject("Pole");
    pole.transform().setPosition({0.3f, 0.8f, 5.0f});
    ik.pole = &pole.transform();
    ik.Init();
    int laidOut = 0;
    // 72 steps of 0.0873 add up to about 6.29 radians, one full turn. The distance from the root
    // stays between 2.3 and about 2.33, so each target lies outside the length of 2 while its
    // direction keeps changing.
    for (int step = 0; step < 72; ++step) {
        const float angle = static_cast<float>(step) * 0.0873f;  // about 5 degrees a step
        const Vec3 target{2.3f * std::cos(angle), 2.3f * std::sin(angle), 0.37f * std::sin(3.0f * angle)};
        dragTo(ik, target);
        // The checks below hold only for a straight layout, so a step that was solved by iterating
        // is left out. The count after the loop keeps the test from passing with nearly everything
        // skipped.
        if (ik.LastPassCount() != 0) continue;
        ++laidOut;
        const auto joints = jointPositions(ik);
        // The two segments are measured separately because an end placed correctly says nothing
        // about the joint between: a folded joint would show here or in its distance to the line.
        EXPECT_NEAR(Vec3::distance(joints[0], joints[1]), 1.0f, 1e-4f) << target;
        EXPECT_NEAR(Vec3::distance(joints[1], joints[2]), 1.0f, 1e-4f) << target;
        EXPECT_LT(distanceToLine(joints[1], joints[0], target), 1e-3f) << target;
    }
    EXPECT_GT(laidOut, 60) << "the targets lie beyond the reach of 2";
}

TEST_F(InverseKinematicTest, ReachableTargetIsMetWithinDeltaAndSegmentsKeepTheirLength) {
    InverseKinematic& ik = bentLeg();
    ik.Init();
    // The targets are about 1.33, 1.14 and 1.71 from the root, all inside the length of 2. They
    // run one after another on the same chain, so the later ones also start from a chain that has
    // already been bent.
    for (const Vec3 target : {Vec3(0.5f, 1.2f, 0.3f), Vec3(-1.0f, 0.5f, 0.2f), Vec3(0.2f, 1.7f, 0.1f)}) {
        dragTo(ik, target);
        const auto joints = jointPositions(ik);
        // The solver may stop once the end is within delta, so that is the accuracy to expect; the
        // extra 1e-5 only covers rounding.
        EXPECT_LT(Vec3::distance(joints[2], target), ik.delta + 1e-5f) << target;
        EXPECT_NEAR(Vec3::distance(joints[0], joints[1]), 1.0f, 1e-4f);
        EXPECT_NEAR(Vec3::distance(joints[1], joints[2]), 1.0f, 1e-4f);
        EXPECT_GE(ik.LastPassCount(), 1);
        EXPECT_LE(ik.LastPassCount(), ik.iterations);
    }
}

TEST_F(InverseKinematicTest, DeltaZeroRunsEveryPass) {
    InverseKinematic& ik = bentLeg();
    // No remaining distance is smaller than 0, so the solve cannot stop early and the pass count
    // must equal iterations. The test sets iterations itself, so the expected 7 does not depend on
    // a default.
    ik.delta = 0.0f;
    ik.iterations = 7;
    ik.Init();
    dragTo(ik, {0.5f, 1.2f, 0.3f});
    EXPECT_EQ(ik.LastPassCount(), 7);
}

// iterations 0: only the pull back towards the start shape, by the clamped strength.
TEST_F(InverseKinematicTest, SnapBackAloneWithItsStrengthClamped) {
    struct Case {
        float strength;
        float applied;
    };
    // Strengths 2.5 and -1 lie outside 0 to 1 and must act like 1 and 0. A strength of 1 restores
    // the start shape, 0 leaves the pose as it was, and 0.5 goes half way.
    for (const Case c : {Case{1.0f, 1.0f}, Case{2.5f, 1.0f}, Case{0.5f, 0.5f}, Case{-1.0f, 0.0f}, Case{0.0f, 0.0f}}) {
        pw::World local;
        InverseKinematic& ik = makeChain(local, "Arm", {{0, 0, 0}, {0, 1, 0}, {0, 2, 0}});
        ik.iterations = 0;
        ik.snapBackStrength = c.strength;
        ik.Init();
        pw::Transform& elbow = *ik.transform().parent();
        elbow.setPosition({0.6f, 0.8f, 0});  // the hand moves along with its parent to (0.6, 1.8, 0)
        // The target is 1.5 from the root, within the length of 2, so the straight layout does not
        // replace the pose being checked.
        handleOf(ik).setPosition({0, 1.5f, 0});
        local.step(FRAME);
        const auto joints = jointPositions(ik);
        // For strength 0.5 the elbow goes from (0.6, 0.8, 0) half way to (0, 1, 0), which is (0.3,
        // 0.9, 0).
        const Vec3 elbowExpected = Vec3::lerpUnclamped({0.6f, 0.8f, 0}, {0, 1, 0}, c.applied);
        // The hand is pulled towards the elbow's new place plus its start segment, so the pull has
        // to run from root to end. For strength 0.5 that goal is (0.3, 1.9, 0), and half way from
        // (0.6, 1.8, 0) is (0.45, 1.85, 0).
        const Vec3 handExpected = Vec3::lerpUnclamped({0.6f, 1.8f, 0}, elbowExpected + Vec3(0, 1, 0), c.applied);
        EXPECT_TRUE(Vec3::approxEqual(joints[1], elbowExpected, 1e-4f)) << c.strength << " " << joints[1];
        EXPECT_TRUE(Vec3::approxEqual(joints[2], handExpected, 1e-4f)) << c.strength << " " << joints[2];
        EXPECT_EQ(ik.LastPassCount(), 0);
    }
}

TEST_F(InverseKinematicTest, ZeroSegmentsAlwaysTakeTheOutOfReachPathAndOnlyTurnTheEnd) {
    InverseKinematic& ik = makeChain(world, "Head", {{0, 0, 0}, {0, 1, 0}});
    // Must be set before Init, which measures the chain by this count.
    ik.chainBones = 0;
    ik.Init();
    EXPECT_EQ(ik.CompleteLength(), 0.0f);
    EXPECT_EQ(ik.Handle()->Reach(), 0.0f) << "a chain of no segment has no reach";
    const Quat turn = Quat::angleAxis(40.0f, {0, 0, 1});
    handleOf(ik).setPositionAndRotation({0, 1, 0}, turn);  // on the end: a reachable spot for any chain with length
    world.step(FRAME);
    EXPECT_EQ(ik.LastPassCount(), 0);
    EXPECT_TRUE(Vec3::approxEqual(ik.transform().position(), {0, 1, 0}));
    EXPECT_TRUE(Quat::approxEqual(ik.transform().rotation(), turn, 1e-5f));
}

TEST_F(InverseKinematicTest, ChangingChainBonesReinitialisesWithoutASecondHandle) {
    InverseKinematic& ik = makeChain(world, "Arm", {{0, 0, 0}, {0, 1, 0}, {0, 3, 0}});
    ik.Init();
    EXPECT_NEAR(ik.CompleteLength(), 3.0f, 1e-5f);
    // Only the last segment, from (0,1,0) to (0,3,0), stays in the chain, so the length drops from
    // 1 + 2 to 2. The test does not call Init again: the next frame has to notice the change.
    ik.chainBones = 1;
    world.step(FRAME);
    EXPECT_NEAR(ik.CompleteLength(), 2.0f, 1e-5f) << "re-measured from the shorter chain";
    int handles = 0;
    // Counts by name over the whole world, since findObject returns a single object and would hide
    // a duplicate. Each comparison adds 1 or 0.
    world.forEachObject([&handles](pw::SceneObject& o) { handles += o.name() == "Drag Control Arm"; });
    EXPECT_EQ(handles, 1);
}

TEST_F(InverseKinematicTest, PoleTurnsTheInnerJointTowardsTheHint) {
    // The leg starts bent towards +z, so the first two hints need a quarter turn of the knee and
    // the last one a half turn.
    for (const Vec3 hint : {Vec3(5, 0.6f, 0), Vec3(-5, 0.6f, 0), Vec3(0, 0.6f, -5)}) {
        pw::World local;
        InverseKinematic& ik = makeChain(local, "Leg", {{0, 0, 0}, {0, 0.8f, 0.6f}, {0, 1.6f, 0}});
        pw::SceneObject& pole = local.createObject("Pole");
        pole.transform().setPosition(hint);
        ik.pole = &pole.transform();
        ik.Init();
        // At distance 1.2 the knee sits above the middle, 0.6 along the line, and so sqrt(1 -
        // 0.36) = 0.8 away from it. That leaves a clear side to compare.
        const Vec3 target{0, 1.2f, 0};
        handleOf(ik).setPosition(target);
        local.step(FRAME);
        const auto joints = jointPositions(ik);
        // The knee's side of the hip-to-foot line points at the hint's side.
        const Vec3 axis = (joints[2] - joints[0]).normalized();
        // Removes the part along the hip-to-foot line, so only the sideways direction counts. With
        // the line along y, the hint (5, 0.6, 0) gives (5, 0, 0) and the knee should lie near
        // (0.8, 0.6, 0).
        const auto side = [&](Vec3 p) { return (p - joints[0]) - axis * Vec3::dot(p - joints[0], axis); };
        EXPECT_GT(Vec3::dot(side(joints[1]).normalized(), side(hint).normalized()), 0.999f) << hint;
        EXPECT_LT(Vec3::distance(joints[2], target), 0.01f) << "the pole keeps the end where it was";
    }
}

// A chain nobody moved is not solved again; any input that moves between frames must bring the solve
// back, so the pose never lags behind the root, a joint moved from outside, or the pole.
TEST_F(InverseKinematicTest, AChainIsSolvedAgainWhenAnyOfItsInputsMoves) {
    struct Case {
        const char* name;
        void (*move)(InverseKinematic& ik, pw::Transform& pole);
    };
    // Each entry changes one input after a settled frame; "nothing" is the control. Three parents
    // up from the end is the object above the first joint, so "root" shifts the whole chain.
    const Case cases[] = {
        {"nothing", [](InverseKinematic&, pw::Transform&) {}},
        {"root", [](InverseKinematic& ik, pw::Transform&) { ik.transform().parent()->parent()->parent()->setPosition({0.3f, 0, 0}); }},
        {"middle joint", [](InverseKinematic& ik, pw::Transform&) { ik.transform().parent()->setPosition({0, 0.5f, -0.9f}); }},
        {"pole", [](InverseKinematic&, pw::Transform& pole) { pole.setPosition({-5, 0.6f, 0}); }},
        {"iterations", [](InverseKinematic& ik, pw::Transform&) { ik.iterations = 1; }},
    };
    for (const Case& c : cases) {
        pw::World local;
        InverseKinematic& ik = makeChain(local, "Leg", {{0, 0, 0}, {0, 0.8f, 0.6f}, {0, 1.6f, 0}});
        pw::SceneObject& pole = local.createObject("Pole");
        pole.transform().setPosition({5, 0.6f, 0});
        ik.pole = &pole.transform();
        ik.Init();
        const Vec3 target{0.1f, 1.2f, 0.2f};
        handleOf(ik).setPosition(target);
        local.step(FRAME);
        // The first step has settled the chain, so a difference after the second step comes from
        // the changed input.
        const auto before = jointPositions(ik);

        c.move(ik, pole.transform());
        local.step(FRAME);
        const auto after = jointPositions(ik);

        // What a chain solved from scratch makes of the same inputs.
        pw::World fresh;
        InverseKinematic& reference = makeChain(fresh, "Leg", {{0, 0, 0}, {0, 0.8f, 0.6f}, {0, 1.6f, 0}});
        pw::SceneObject& freshPole = fresh.createObject("Pole");
        freshPole.transform().setPosition(pole.transform().position());
        reference.pole = &freshPole.transform();
        reference.iterations = ik.iterations;
        reference.Init();
        // The root is moved after Init, as in the chain under test, so both were measured in the
        // same place. The moved middle joint is deliberately not copied: the solve must give the
        // same result wherever that joint was left.
        reference.transform().parent()->parent()->parent()->setPosition(ik.transform().parent()->parent()->parent()->position());
        handleOf(reference).setPosition(target);
        fresh.step(FRAME);
        const auto expected = jointPositions(reference);
        for (std::size_t i = 0; i < after.size(); ++i) {
            EXPECT_LT(Vec3::distance(after[i], expected[i]), 1e-4f) << c.name << " joint " << i;
        }
        // The name is a char pointer, so it is wrapped in a std::string to compare text and not
        // addresses. The comparison below has no tolerance, so even rounding drift from another
        // solve would fail it.
        if (std::string(c.name) == "nothing") {
            EXPECT_EQ(after, before) << "a settled chain keeps its pose exactly";
        }
    }
}

TEST_F(InverseKinematicTest, WithoutPoleTheKneeKeepsTheSideOfItsStartShape) {
    InverseKinematic& ik = bentLeg();
    ik.Init();
    dragTo(ik, {0, 1.2f, 0});
    // The ideal knee is at (0, 0.6, 0.8); a knee that flipped over would have z near -0.8.
    EXPECT_GT(jointPositions(ik)[1].z, 0.5f);
}

TEST_F(InverseKinematicTest, EndBoneRotationFollowsTheTargetsTurnAndInnerBonesAimAtTheirChild) {
    InverseKinematic& ik = bentLeg();
    // Gives the end a rotation of its own before set-up. With no rotation, a solver that forgot
    // the end's start rotation would still pass.
    ik.transform().setRotation(Quat::angleAxis(20.0f, {1, 0, 0}));
    const Quat endAtInit = ik.transform().rotation();
    ik.Init();
    const Quat handleAtInit = handleOf(ik).rotation();
    const Quat turn = Quat::angleAxis(75.0f, {0.3f, 1, 0});
    handleOf(ik).setPositionAndRotation({0.4f, 1.3f, 0.5f}, turn);
    world.step(FRAME);
    // turn * handleAtInit.inverse() is how far the handle has turned since Init. It multiplies
    // from the left, as a turn in world space on top of the end's start rotation.
    EXPECT_TRUE(Quat::approxEqual(ik.transform().rotation(), turn * handleAtInit.inverse() * endAtInit, 1e-4f));
    // The thigh's own up axis (its start direction to the knee) now points at the knee.
    const pw::Transform& thigh = *ik.transform().parent()->parent();
    const auto joints = jointPositions(ik);
    const Vec3 startDirection = Vec3(0, 0.8f, 0.6f);
    // Treats the start direction as one in the thigh's own space, which holds only while the chain
    // is built with an unrotated thigh.
    EXPECT_TRUE(Vec3::approxEqual((thigh.rotation() * startDirection).normalized(), (joints[1] - joints[0]).normalized(), 1e-4f));
}

TEST_F(InverseKinematicTest, UpdateDragPositionPutsTheHandleBackOnTheEnd) {
    InverseKinematic& ik = bentLeg();
    ik.Init();
    // The target is about 5.7 away, so the end stops at length 2 and the handle stays apart from
    // it until UpdateDragPosition brings it back, near (1.41, 1.41, 0).
    dragTo(ik, {4, 4, 0});
    ik.UpdateDragPosition();
    EXPECT_TRUE(Vec3::approxEqual(handleOf(ik).position(), ik.transform().position(), 1e-5f));
    EXPECT_NEAR(Vec3::distance(handleOf(ik).position(), Vec3::zero()), 2.0f, 1e-4f);
}

// Hips chains bend in the frame calls, limb chains after them: a component made later reads, in its
// own frame call, a hips chain already solved and a limb chain not yet.
class FrameReader : public pw::Component {
public:
    // Must be set before the first step, because everyFrame follows it without a check.
    pw::Ref<pw::Transform> watched;
    Vec3 seen;

protected:
    void everyFrame() override { seen = watched->position(); }
};

TEST_F(InverseKinematicTest, HipsSolveInTheFrameAndLimbsAfterIt) {
    for (const bool hips : {true, false}) {
        pw::World local;
        pw::SceneObject& base = local.createObject("Base");
        pw::SceneObject& body = local.createObject("Body", &base.transform());
        body.transform().setLocalPosition({0, 1, 0});
        auto& ik = body.addComponent<InverseKinematic>();
        ik.dragControlPrefab = handleTemplate();
        ik.hips = hips;
        ik.chainBones = 1;
        ik.bones = {{&base.transform(), nullptr}};
        ik.Init();
        auto& reader = local.createObject("Reader").addComponent<FrameReader>();
        reader.watched = &body.transform();
        // The distance is about 1.12 against a segment of 1, so the end should land near (0.447,
        // 0.894, 0), far enough from (0, 1, 0) for the checks to tell the two apart.
        handleOf(ik).setPosition({0.5f, 1, 0});  // beyond reach: the chain swings towards it
        local.step(FRAME);
        const bool solvedBeforeReader = !Vec3::approxEqual(reader.seen, {0, 1, 0}, 1e-4f);
        EXPECT_EQ(solvedBeforeReader, hips) << (hips ? "hips" : "limb");
        EXPECT_FALSE(Vec3::approxEqual(body.transform().position(), {0, 1, 0}, 1e-4f)) << "solved within the frame";
    }
}

TEST_F(InverseKinematicTest, ChainsThatCannotBeSetUpAreLoggedAndStayIdle) {
    auto& loose = world.createObject("Loose").addComponent<InverseKinematic>();
    loose.dragControlPrefab = handleTemplate();
    // The object has no parent at all, so Init must give up before it creates a handle.
    loose.chainBones = 2;
    loose.Init();
    EXPECT_EQ(loose.Handle(), nullptr);
    EXPECT_TRUE(pw::Log::contains("InverseKinematic: [Loose] the chain needs 2 ancestors above its end"));

    InverseKinematic& noTemplate = makeChain(world, "Bare", {{0, 0, 0}, {0, 1, 0}});
    noTemplate.dragControlPrefab = nullptr;
    noTemplate.Init();
    EXPECT_EQ(noTemplate.Handle(), nullptr);
    EXPECT_TRUE(pw::Log::contains("dragControlPrefab is not set"));
    // Steps a frame with both failed chains still in the world; neither has a handle, so the solve
    // has to skip them.
    world.step(FRAME);
}

// A chain whose root or bones carry scale (even skew) has its local values found another way than
// a rigid one; the bones must still end where the same chain without scale ends.
TEST_F(InverseKinematicTest, ScaledRootsAndBonesEndWhereAnUnscaledChainEnds) {
    const std::vector<Vec3> joints{{0, 0, 0}, {0, 0.8f, 0.6f}, {0, 1.6f, 0}};
    InverseKinematic& plain = makeChain(world, "Plain", joints);
    pw::Transform& skewedRoot = world.createObject("Skewed Root").transform();
    skewedRoot.setLocalScale({2.0f, 0.5f, 1.5f});
    InverseKinematic& skewed = makeChain(world, "Skewed", joints, &skewedRoot);
    skewed.transform().parent()->parent()->setLocalEulerAngles({0, 30, 10});  // turned under the scale
    // Positions are set from the root joint down, since moving a parent carries its children along
    // and would undo places set earlier.
    skewed.transform().parent()->parent()->setPosition(joints[0]);
    skewed.transform().parent()->setPosition(joints[1]);
    skewed.transform().setPosition(joints[2]);
    // A thicker thigh: the first bone scales what hangs from it.
    pw::Transform& thighRoot = world.createObject("Thigh Root").transform();
    pw::Transform& thigh = world.createObject("Thigh", &thighRoot).transform();
    thigh.setLocalScale({1.5f, 1.5f, 1.5f});
    pw::Transform& shin = world.createObject("Shin", &thigh).transform();
    // setPosition takes world coordinates, so the joint stands at the same spot as in the plain
    // chain while its local position is divided by the thigh's scale of 1.5.
    shin.setPosition(joints[1]);
    pw::Transform& foot = world.createObject("Foot", &shin).transform();
    foot.setPosition(joints[2]);
    auto& thick = foot.object().addComponent<InverseKinematic>();
    thick.dragControlPrefab = posing_test::handleTemplate();

    for (InverseKinematic* ik : {&plain, &skewed, &thick}) ik->Init();
    // The first two targets are within the length of 2 and the last is beyond it, so both the
    // iterative and the straight path are compared.
    for (const Vec3 target : {Vec3(0.5f, 1.2f, 0.3f), Vec3(-1.0f, 0.5f, 0.2f), Vec3(3, 4, 1)}) {
        for (InverseKinematic* ik : {&plain, &skewed, &thick}) handleOf(*ik).setPosition(target);
        world.step(FRAME);
        const auto expected = jointPositions(plain);
        for (InverseKinematic* ik : {&skewed, &thick}) {
            const auto got = jointPositions(*ik);
            for (std::size_t i = 0; i < got.size(); ++i) {
                EXPECT_LT(Vec3::distance(got[i], expected[i]), 1e-4f) << ik->object().name() << " joint " << i << " for " << target;
            }
        }
    }
}

} // namespace
