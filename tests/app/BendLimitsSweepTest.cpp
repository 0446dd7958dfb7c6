// The shipped rig's bend limits hold through play: every handle of every shipped level, dragged
// through the real input path to 200 seeded points over the screen, leaves every limb's bones inside
// their ranges, while held and after the release.

#include "tests/app/LevelSession.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/gameplay/DragControl.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace pw::app {
namespace {

using GameAssets::Scripts::GamePlay::InverseKinematic;
using GameAssets::Scripts::GamePlay::Player::Player;
using testing::LevelSession;

using testing::LEVELS;
constexpr int POINTS = 200;
/// Degrees: the write-back's rounding.
constexpr float SLACK = 0.05f;

// Empty when every limited bone is inside its range, else what is outside.
std::string outsideLimits(const Player& player) {
    for (const auto& ref : player.inverseKinematics) {
        const InverseKinematic& ik = *ref;
        const std::vector<float> bends = ik.Bends();
        for (std::size_t b = 0; b < ik.bendLimits.size() && b < bends.size(); ++b) {
            if (bends[b] < ik.bendLimits[b].min - SLACK || bends[b] > ik.bendLimits[b].max + SLACK) {
                return ik.object().name() + " bone " + std::to_string(b) + " bends " + std::to_string(bends[b]) + " degrees";
            }
        }
    }
    return {};
}

class BendLimitsSweep : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override { pw::Log::setEcho(false); }
    void TearDown() override { pw::Log::setEcho(true); }
};

TEST_P(BendLimitsSweep, NoDragBendsABoneOutsideItsLimits) {
    LevelSession level(GetParam());
    ASSERT_TRUE(level.started());
    ASSERT_TRUE(level.startRound());
    const Player* player = Player::Instance(level.world());
    ASSERT_NE(player, nullptr);
    PointerDriver& driver = level.driver();
    std::mt19937 random(static_cast<std::uint32_t>(100 + GetParam()));
    std::uniform_real_distribution<float> x(0.0f, 540.0f), y(0.0f, 960.0f);
    for (const auto& ref : player->inverseKinematics) {
        for (int point = 0; point < POINTS; ++point) {
            const auto grab = ScreenTarget::worldPoint(level.world(), ref->Handle()->transform().position());
            ASSERT_TRUE(grab);
            ASSERT_TRUE(driver.press(*grab));
            ASSERT_TRUE(driver.moveTo({x(random), y(random)}, 3));
            ASSERT_TRUE(driver.wait(1));
            ASSERT_EQ(outsideLimits(*player), "") << "holding " << ref->object().name() << ", point " << point;
            ASSERT_TRUE(driver.release());
            ASSERT_TRUE(driver.wait(1));
            ASSERT_EQ(outsideLimits(*player), "") << "after " << ref->object().name() << ", point " << point;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, BendLimitsSweep, ::testing::Range(0, LEVELS),
                         [](const ::testing::TestParamInfo<int>& level) { return "Level" + std::to_string(level.param + 1); });

} // namespace
} // namespace pw::app
