// Every handle of every shipped level, dragged a little through the real input path in each of four
// directions, moves its chain's end along with the drag, and no frame makes the end jump. A rig
// whose rest chains are straight fails here: a straight chain pushed along its own axis cannot fold.

#include "tests/app/LevelSession.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/gameplay/DragControl.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

namespace pw::app {
namespace {

using GameAssets::Scripts::GamePlay::InverseKinematic;
using GameAssets::Scripts::GamePlay::Player::Player;
using testing::LevelSession;
using testing::screenOf;

using testing::LEVELS;
// The drag is spread over DRAG_FRAMES, so the pointer moves 40 / 10 = 4 pixels a frame.
constexpr float DRAG_PIXELS = 40.0f;
constexpr int DRAG_FRAMES = 10;
// Frames with the pointer at rest after the drag, during which the end is still watched for jumps;
// with the 10 drag frames that makes 16.
constexpr int HOLD_FRAMES = 6;
// The limit for one frame's movement of the end, fifteen times the pointer's own 4 pixels, so
// quick following passes and a snap to another pose does not.
constexpr float MOST_JUMP_PIXELS = 60.0f;
/// The end counts as at full stretch this close to the chain's reach.
constexpr float STRETCHED = 0.985f;

// Finds the root of the chain. With hips set it is the first listed bone, or null for an empty
// list; otherwise it lies chainBones parents above the end, so 2 means the parent's parent. The
// result is null if the hierarchy ends before that.
const pw::Transform* firstBone(const InverseKinematic& ik) {
    if (ik.hips) return ik.bones.empty() ? nullptr : ik.bones.front().bone.get();
    const pw::Transform* t = &ik.transform();
    for (int i = 0; i < ik.chainBones && t; ++i) t = t->parent();
    return t;
}

// A chain of length 2 counts as stretched once its end is 1.97 or more from its root. Without a
// root the answer is false, which leaves the stricter movement check in force.
bool stretched(const InverseKinematic& ik) {
    const pw::Transform* first = firstBone(ik);
    return first && pw::Vec3::distance(first->position(), ik.transform().position()) >= STRETCHED * ik.CompleteLength();
}

float lengthOf(pw::Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

// The parameter is the level, counted from zero. The log's echo is switched back on in TearDown,
// which runs even when an ASSERT leaves the test early.
class RigDrag : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        pw::Log::setEcho(false);
        pw::Log::clear();
    }
    void TearDown() override { pw::Log::setEcho(true); }
};

TEST_P(RigDrag, EveryHandleMovesItsEndTowardsTheDragWithoutJumps) {
    LevelSession level(GetParam());
    ASSERT_TRUE(level.started());
    ASSERT_TRUE(level.startRound());
    pw::World& world = level.world();
    PointerDriver& driver = level.driver();
    const Player* player = Player::Instance(world);
    ASSERT_NE(player, nullptr);
    // A fixed count, so a rig that lost a handle fails here instead of passing with fewer drags.
    ASSERT_EQ(player->inverseKinematics.size(), 6u);
    const pw::SceneObject* replay = ScreenTarget::find(world, "TapToReplay");
    ASSERT_NE(replay, nullptr);
    const auto replayAt = ScreenTarget::pointOf(world, *replay);
    ASSERT_TRUE(replayAt);

    const std::array<pw::Vec2, 4> directions{{{1, 0}, {-1, 0}, {0, 1}, {0, -1}}};
    for (const auto& ref : player->inverseKinematics) {
        InverseKinematic& ik = *ref;
        for (const pw::Vec2 dir : directions) {
            SCOPED_TRACE(ik.object().name() + " dragged by (" + std::to_string(dir.x * DRAG_PIXELS) + ", " +
                         std::to_string(dir.y * DRAG_PIXELS) + ") px");
            // Taken before the press, as the reference for both the distance moved and the pose
            // the replay has to restore.
            const pw::Vec2 end0 = screenOf(world, ik.transform().position());
            const pw::Vec2 grab = screenOf(world, ik.Handle()->transform().position());
            ASSERT_TRUE(driver.press(grab));
            pw::Vec2 previous = screenOf(world, ik.transform().position());
            bool reachedStretch = stretched(ik);
            for (int frame = 0; frame < DRAG_FRAMES + HOLD_FRAMES; ++frame) {
                // Climbs to the full drag and then stays there: 4 pixels in frame 0, 40 in frame
                // 9, and still 40 in frames 10 to 15.
                const float along = std::min(frame + 1, DRAG_FRAMES) * DRAG_PIXELS / DRAG_FRAMES;
                ASSERT_TRUE(driver.moveTo({grab.x + dir.x * along, grab.y + dir.y * along}, 1));
                const pw::Vec2 now = screenOf(world, ik.transform().position());
                EXPECT_LE(lengthOf({now.x - previous.x, now.y - previous.y}), MOST_JUMP_PIXELS) << "frame " << frame;
                // Stays true once set: a chain that was taut in any frame had no length left to
                // follow the drag, so the weaker check below applies to it.
                reachedStretch = reachedStretch || stretched(ik);
                previous = now;
            }
            // The press took this very handle: it is where the pointer is.
            const pw::Vec2 held = screenOf(world, ik.Handle()->transform().position());
            EXPECT_NEAR(held.x, grab.x + dir.x * DRAG_PIXELS, 1.5f);
            EXPECT_NEAR(held.y, grab.y + dir.y * DRAG_PIXELS, 1.5f);
            const pw::Vec2 moved{previous.x - end0.x, previous.y - end0.y};
            // Projects the movement onto the drag: a move of (-25, 6) under a drag to the left
            // counts as 25, and the sideways 6 is ignored.
            const float towards = moved.x * dir.x + moved.y * dir.y;
            if (reachedStretch) {
                EXPECT_GE(towards, -1.0f) << "the stretched end went against the drag";
            } else {
                // Half the drag is enough, 20 of the 40 pixels, since the end need not match the
                // handle exactly.
                EXPECT_GE(towards, 0.5f * DRAG_PIXELS) << "the end moved only " << towards << " px along the drag";
            }
            ASSERT_TRUE(driver.release());
            // The replay button puts the pose back, so each direction starts from the same place.
            // The handle has to be let go first.
            ASSERT_TRUE(driver.tap(*replayAt));
            ASSERT_TRUE(driver.wait(2));
            const pw::Vec2 back = screenOf(world, ik.transform().position());
            // An ASSERT, because the remaining drags would otherwise be measured from a wrong
            // start pose.
            ASSERT_LT(lengthOf({back.x - end0.x, back.y - end0.y}), 0.5f) << "the replay did not restore the start pose";
        }
    }
}

// Range leaves out its upper bound, so the parameters run from 0 to LEVELS - 1, while the test
// names count from one: parameter 0 is Level1.
INSTANTIATE_TEST_SUITE_P(Levels, RigDrag, ::testing::Range(0, LEVELS),
                         [](const ::testing::TestParamInfo<int>& level) { return "Level" + std::to_string(level.param + 1); });

} // namespace
} // namespace pw::app
