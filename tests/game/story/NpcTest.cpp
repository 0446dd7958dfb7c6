/*
 * Checks how bystanders answer the event bus and the player's tap action. Each test places
 * bystanders on the shared stage, raises a bus event or calls the action directly, steps game time
 * and then reads states, positions, rotations and log lines. Talking and walking start from the
 * bus, and the end of a talk raises a camera event in turn; the reaction is started by a sweep
 * from the player or by a direct call. The angle checks take the player to stand at the origin, so
 * a bystander's position doubles as its offset from the player.
 */
#include "game/gameplay/Npc.h"

#include "engine/physics/PhysicsLayers.h"
#include "game/gameplay/PlayerTap.h"
#include "tests/game/story/StoryStage.h"

#include <gtest/gtest.h>

#include <cmath>

namespace story_test {
namespace {

using GameAssets::Scripts::GamePlay::Player::PlayerTap;

class NpcTest : public StoryStage {};

// The tolerance absorbs rounding left over from the turn, which arrives by many small steps.
bool sameRotation(pw::Quat a, pw::Quat b) { return pw::Quat::approxEqual(a, b, 1e-4f); }

TEST_F(NpcTest, TalkingPlaysStateOneAndEachBystanderRaisesCameraMoveWhenItsTalkEnds) {
    Npc& first = makeNpc("First", {-3.0f, 0.0f, 2.0f});
    Npc& second = makeNpc("Second", {3.0f, 0.0f, 2.0f});
    // The counter has to exist before the talk starts, since it can count just what is raised
    // while it listens.
    Raises<&GameEvent::Lists::OnCameraMove> cameraMoves{*world};
    steps(1);
    GameEvent::DoTalking(*world);
    EXPECT_EQ(state(first), 1);
    EXPECT_EQ(state(second), 1);
    const float talkStart = time();
    seconds(TALK_SECONDS - 0.1f);
    EXPECT_EQ(cameraMoves.count, 0) << "not before the talk clip has played to its end";
    // The two waits add up to 0.1 s past the clip's length. The 3 s that follow are longer than
    // another whole talk, so a repeated raise would show.
    seconds(0.2f);
    EXPECT_EQ(cameraMoves.count, 2);
    EXPECT_GE(time() - talkStart, TALK_SECONDS);
    seconds(3.0f);
    EXPECT_EQ(cameraMoves.count, 2) << "once per talk";
}

TEST_F(NpcTest, WalkRestartsTowardsMinusThirteenAndGoesBackToTheStartAreaEveryLoop) {
    Npc& walker = makeNpc("Walker", {5.0f, 0.25f, 1.0f}, false, 1.0f);
    Npc& stayer = makeNpc("Stayer", {-5.0f, 0.0f, 1.0f}, true);
    GameEvent::DoStartMove(*world);
    EXPECT_EQ(state(walker), 2);
    EXPECT_EQ(state(stayer), 0) << "a bystander with move set never walks";
    seconds(0.5f);
    const float halfway = walker.transform().localPosition().x;
    EXPECT_LT(halfway, 5.0f);
    EXPECT_GT(halfway, -13.0f);
    // Find the frame that ends the first loop: the walker lands on the area's x and z, keeps its y.
    int frames = 0;
    // The walker starts at z = 1 and the walk itself moves it along x, so z = 7 marks the jump to
    // the start area. The limit of 120 frames ends the search if the jump never comes, and the
    // assertion below then reports it.
    while (walker.transform().position().z != 7.0f && frames < 120) {
        steps(1);
        ++frames;
    }
    ASSERT_LT(frames, 120);
    EXPECT_FLOAT_EQ(walker.transform().position().x, 2.0f);
    EXPECT_FLOAT_EQ(walker.transform().position().y, 0.25f);
    steps(1);
    // The landing put x at 2, yet one frame later it is back near 5: the new loop counts from the
    // x where the walk began and not from the landing point. z is left alone and stays at 7.
    EXPECT_GT(walker.transform().localPosition().x, 4.5f) << "the next loop starts again from where the walk began";
    seconds(1.0f);
    EXPECT_FLOAT_EQ(walker.transform().position().z, 7.0f);
    EXPECT_EQ(stayer.transform().position(), (pw::Vec3{-5.0f, 0.0f, 1.0f}));
}

TEST_F(NpcTest, ReactionTurnsByTheAngleFormulaOverHalfASecondAndLogs) {
    makePlayer();
    struct Case {
        pw::Vec3 at;
        float angle;  // ((atan2(dx, dz) in degrees + 360) mod 360) - 90
    };
    // Worked through for (-5, 0, 0): atan2 gives -90, adding 360 gives 270, the mod leaves 270,
    // and taking off 90 gives 180. Adding 360 first keeps the mod from seeing a negative number,
    // so results run from -90 up to just under 270.
    const Case cases[] = {{{0.0f, 0.0f, 5.0f}, -90.0f},
                          {{5.0f, 0.0f, 0.0f}, 0.0f},
                          {{0.0f, 0.0f, -5.0f}, 90.0f},
                          {{-5.0f, 0.0f, 0.0f}, 180.0f},
                          {{3.0f, 0.0f, 3.0f}, -45.0f}};
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(index);
        // Bystanders from earlier cases stay in the world, so each needs a name of its own, and
        // the log is cleared per case to keep the count at one.
        Npc& npc = makeNpc("Npc" + std::to_string(index++), c.at);
        steps(1);
        pw::Log::clear();
        npc.SetBeHeek();
        EXPECT_TRUE(npc.heek);
        EXPECT_EQ(state(npc), 3);
        EXPECT_EQ(logCount("be heek"), 1u);
        const pw::Quat expected = pw::Quat::euler(0.0f, c.angle, 0.0f);
        seconds(0.25f);
        // At angle 0 the bystander already faces the final way, so there is no halfway rotation to
        // tell apart.
        if (c.angle != 0.0f) {
            EXPECT_FALSE(sameRotation(npc.transform().rotation(), expected)) << "still turning";
        }
        // Together with the first wait this is 0.51 s, just past the half second that the turn
        // takes.
        seconds(0.26f);
        EXPECT_TRUE(sameRotation(npc.transform().rotation(), expected));
    }
}

TEST_F(NpcTest, ReactionWithoutACurrentPlayerStopsWithOneErrorLine) {
    Npc& npc = makeNpc("Alone", {0.0f, 0.0f, 4.0f});
    pw::Log::clear();
    npc.SetBeHeek();
    // The flag is set even though the reaction goes no further, so it tells that a bystander was
    // hit and not that it turned.
    EXPECT_TRUE(npc.heek);
    EXPECT_EQ(pw::Log::lines().size(), 1u);
    EXPECT_EQ(logCount("be heek"), 0u);
}

// The tap action's sweep: a ball of the player's radius along +z, with no distance limit, that
// does not see the "Ignore Raycast" layer.
TEST_F(NpcTest, TapActionMakesTheBystandersTheSweepMeetsReact) {
    Player& player = makePlayer();
    player.radius = 1.0f;
    // At x = 1.2 the centre lies outside the ball's radius of 1, so it is the bystander's own
    // width that brings it into the sweep; at x = 2 that width is not enough. Being met behind
    // another bystander also shows that the sweep does not stop at its first hit.
    Npc& farAhead = makeNpc("FarAhead", {1.2f, 0.0f, 400.0f});
    Npc& beside = makeNpc("Beside", {0.0f, 0.0f, 3.0f});
    Npc& tooWide = makeNpc("TooWide", {2.0f, 0.0f, 6.0f});
    Npc& behind = makeNpc("Behind", {0.0f, 0.0f, -4.0f});
    // Straight ahead and in reach, so the layer is the one thing that keeps it out.
    Npc& ignored = makeNpc("Ignored", {0.0f, 0.0f, 8.0f});
    ignored.object().setLayer(pw::PhysicsLayers::IGNORE_RAYCAST);
    steps(1);
    PlayerTap::Heek(player);
    EXPECT_TRUE(farAhead.heek);
    EXPECT_TRUE(beside.heek);
    EXPECT_FALSE(tooWide.heek);
    EXPECT_FALSE(behind.heek);
    EXPECT_FALSE(ignored.heek);
    EXPECT_EQ(logCount("be heek"), 2u);
}

TEST_F(NpcTest, TapActionPlaysStateOneStopsTheSolversAndTurnsPoseAndTargetOnlyWithRotate) {
    for (const bool rotate : {false, true}) {
        SCOPED_TRACE(rotate);
        Player& player = makePlayer();
        auto& ik = posing_test::makeChain(*world, "Arm", {{0, 1, 0}, {0.5f, 1, 0}, {1, 1, 0}}, &player.transform());
        player.inverseKinematics = {ik};
        player.rotate = rotate;
        // Switched off here so that the check below proves the action itself turns the animator
        // on.
        player.animator->setEnabled(false);
        const pw::Quat before = player.playerPose->rotation();
        // A reference, so later reads see the target as it is then, while the two rotations are
        // copies from before the action.
        const pw::Transform& target = *player.finalPoseHip->parent();
        const pw::Quat targetBefore = target.rotation();
        steps(1);
        PlayerTap::Heek(player);
        EXPECT_TRUE(player.animator->ownEnabled());
        EXPECT_EQ(player.animator->integer("State"), 1);
        EXPECT_FALSE(ik.ownEnabled());
        steps(1);
        // The turned pose is compared with a fixed half turn about y, not with the old rotation
        // plus 180 degrees.
        const pw::Quat turned = rotate ? pw::Quat::euler(0.0f, 180.0f, 0.0f) : before;
        EXPECT_TRUE(sameRotation(player.playerPose->rotation(), turned));
        // The target turns with the pose, so the completion never shows the pose mirrored beside it.
        EXPECT_TRUE(sameRotation(target.rotation(), rotate ? turned : targetBefore));
        // The target is not removed along with the player, so both are destroyed, and a step is
        // run before the next round builds a new pair under the same names.
        player.object().destroy();
        world->findObject("Target")->destroy();
        steps(1);
    }
}

TEST_F(NpcTest, WalkingBystanderHitByTheTapStopsWhereItIsAndTurns) {
    Player& player = makePlayer();
    Npc& walker = makeNpc("Walker", {2.0f, 0.0f, 5.0f}, false, 20.0f);
    GameEvent::DoStartMove(*world);
    seconds(0.5f);
    ASSERT_LT(walker.transform().position().x, 2.0f) << "walking";
    PlayerTap::Heek(player);
    ASSERT_TRUE(walker.heek);
    const pw::Vec3 stoppedAt = walker.transform().position();
    seconds(3.0f);
    EXPECT_EQ(walker.transform().position(), stoppedAt) << "the walk does not come back";
    // The walk has changed x by an amount that is not fixed here, so the angle is worked out from
    // where the walker stopped. Still at (2, 5) it would be about 21.8 - 90 = -68.2; the factor
    // turns radians into degrees.
    const float a = std::fmod(std::atan2(stoppedAt.x, stoppedAt.z) * 57.29578f + 360.0f, 360.0f) - 90.0f;
    EXPECT_TRUE(sameRotation(walker.transform().rotation(), pw::Quat::euler(0.0f, a, 0.0f)));
    EXPECT_EQ(state(walker), 3);
}

TEST_F(NpcTest, DestroyedBystanderNoLongerHearsTheBus) {
    // Counts are compared with those from before the bystander existed, since the stage may have
    // listeners of its own.
    const std::size_t talking = GameEvent::Of(*world).OnTalking.size();
    const std::size_t walking = GameEvent::Of(*world).OnStartMove.size();
    Npc& npc = makeNpc("Gone", {0.0f, 0.0f, 2.0f});
    // A bystander created with move set does not walk, so a clean-up that looked at the flag's
    // present value would leave this subscription behind, pointing at a destroyed object.
    npc.move = true;  // changed after creation: the walk subscription must still go
    EXPECT_EQ(GameEvent::Of(*world).OnTalking.size(), talking + 1);
    EXPECT_EQ(GameEvent::Of(*world).OnStartMove.size(), walking + 1);
    npc.object().destroy();
    steps(1);
    EXPECT_EQ(GameEvent::Of(*world).OnTalking.size(), talking);
    EXPECT_EQ(GameEvent::Of(*world).OnStartMove.size(), walking);
}

} // namespace
} // namespace story_test
