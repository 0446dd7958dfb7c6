// Poses played as levels in the real game: the target pose the solver bends is where the world's
// markers stand, the bystander asks for the request and the title shows the name, reachable ends
// are reached, joint ranges hold, and finishing a pose never moves the player's progress.

#include "app/GameSession.h"
#include "app/autoplay/Autoplay.h"
#include "app/replay/PointerDriver.h"
#include "app/replay/ScreenTarget.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collidable.h"
#include "engine/ui/UiLabel.h"
#include "game/core/LevelChoice.h"
#include "game/data/LevelManager.h"
#include "game/data/LevelStars.h"
#include "game/data/PoseCode.h"
#include "game/data/UserDataManager.h"
#include "game/gameplay/DailyPose.h"
#include "game/gameplay/Player.h"
#include "game/gameplay/PoseLevel.h"
#include "game/helpers/SpawnerHelper.h"
#include "tests/support/ShippedSettings.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <sstream>

namespace pw::app {
namespace {

using GameAssets::Scripts::GameManager::LevelChoice;
using GameAssets::Scripts::GameManager::LevelManager;
using GameAssets::Scripts::GameManager::UserDataManager;
using GameAssets::Scripts::GameModel::Level;
using GameAssets::Scripts::GameModel::PoseCode;
using GameAssets::Scripts::GameModel::PoseEnd;
using GameAssets::Scripts::GameModel::PoseEndJoint;
using GameAssets::Scripts::GameModel::POSE_END_COUNT;
using GameAssets::Scripts::GameModel::SharedPose;
using GameAssets::Scripts::GamePlay::DailyPose;
using GameAssets::Scripts::GamePlay::JointRanges;
using GameAssets::Scripts::GamePlay::PlanarPose;
using GameAssets::Scripts::GamePlay::PoseSolver;
using GameAssets::Scripts::GamePlay::Player::Player;

SharedPose handsUp() {
    SharedPose pose;
    pose.name = "Reach";
    pose.request = "Up high, and lean!";
    pose.at(PoseEnd::LeftHand) = pw::Vec2{0.48f, 1.92f};
    pose.at(PoseEnd::RightHand) = pw::Vec2{-0.6f, 1.6f};
    pose.at(PoseEnd::Head) = pw::Vec2{0.12f, 1.68f};
    pose.at(PoseEnd::Hips) = pw::Vec2{0.08f, 0.96f};
    return pose;
}

// The rig of the shipped game's first level, as the program builds pose levels on it.
PoseSolver shippedRig(pw::World& world) {
    const auto first = LevelManager::Instance(world)->FirstLevel();
    std::string error;
    const auto prefab = first->levelPrefab.get(error);
    EXPECT_TRUE(prefab) << error;
    return *PoseSolver::FromTarget(*GameAssets::Scripts::GamePlay::PoseLevel::TargetPose(prefab->root));
}

class PoseLevelRun : public ::testing::Test {
protected:
    bool start(const SharedPose& pose) {
        GameSettings settings = pw::test::shippedSettings();
        settings.pose = [pose](const Level&) { return pw::Result(pose); };
        session = std::make_unique<GameSession>(settings);
        return session->start();
    }
    // Each end's target marker, in the level's own space (where pose codes place ends).
    std::array<pw::Vec2, POSE_END_COUNT> targetMarkers() {
        const Player* player = Player::Instance(session->world());
        const pw::Vec3 stage = player->transform().parent()->position();
        std::array<pw::Vec2, POSE_END_COUNT> out{};
        const auto& colliders = player->colliders;
        for (std::size_t e = 0; e < POSE_END_COUNT; ++e) {
            const std::string name = "Marker" + std::string(PoseEndJoint(static_cast<PoseEnd>(e)));
            for (std::size_t i = colliders.size() / 2; i < colliders.size(); ++i) {
                if (colliders[i] && colliders[i]->object().name() == name) {
                    const pw::Vec3 at = colliders[i]->transform().position() - stage;
                    out[e] = {at.x, at.y};
                }
            }
        }
        return out;
    }
    std::unique_ptr<GameSession> session;
};

TEST_F(PoseLevelRun, TheTargetStandsWhereTheSolveBentItAndTheTextsAreThePoses) {
    const SharedPose pose = handsUp();
    ASSERT_TRUE(start(pose));
    pw::World& world = session->world();
    const PoseSolver rig = shippedRig(world);
    const auto first = LevelManager::Instance(world)->FirstLevel();
    // Bent within the rig's limits, as the game bends it.
    std::string error;
    const auto prefab = first->levelPrefab.get(error);
    ASSERT_TRUE(prefab) << error;
    const auto solved = rig.Ends(rig.Solve(pose, GameAssets::Scripts::GamePlay::JointLimits(prefab->root)));
    const auto markers = targetMarkers();
    for (std::size_t e = 0; e < POSE_END_COUNT; ++e) {
        SCOPED_TRACE(PoseEndJoint(static_cast<PoseEnd>(e)));
        EXPECT_NEAR(markers[e].x, solved[e].x, 1e-4f);
        EXPECT_NEAR(markers[e].y, solved[e].y, 1e-4f);
    }
    // Said by the bystanders, and kept in the bubble over the one who asks.
    for (const char* said : {"PlayerTalkText", "Request"}) {
        const auto* talk = world.findObjectIf([said](pw::SceneObject& o) { return o.name() == said; }, true);
        ASSERT_NE(talk, nullptr) << said;
        EXPECT_EQ(talk->component<pw::UiLabel>()->text, "Up high, and lean!") << said;
    }
    EXPECT_EQ(LevelManager::Instance(world)->CurrentLevel()->title, "Reach");
    EXPECT_FALSE(LevelManager::Instance(world)->IsLastLevel());
}

TEST_F(PoseLevelRun, FinishingAPoseLeavesTheProgressAndTheNextSceneIsTheSavedLevel) {
    ASSERT_TRUE(start(handsUp()));
    pw::World& world = session->world();
    PointerDriver driver(world, [this] {
        session->step();
        return true;
    });
    std::ostringstream lines;
    ASSERT_EQ(Autoplay(world, driver, lines).run(1), 0) << lines.str();
    EXPECT_EQ(UserDataManager::Instance(world)->userDataSave.level, 0);
    EXPECT_FALSE(world.prefs().has(GameAssets::Scripts::GameManager::LevelStars::KeyOf(0)))
        << "the first level's stars are its own, not the pose's";
    EXPECT_FALSE(LevelChoice::IsReplay(world)) << "the pose is given up once it is finished";
    const LevelManager* levels = LevelManager::Instance(world);
    EXPECT_EQ(levels->CurrentLevel(), levels->FirstLevel()) << "the scene after the pose plays the saved level";
}

// The level select on a pose's title plays the level picked there, not the pose again.
TEST_F(PoseLevelRun, ALevelPickedOnAPosesTitleReplacesThePose) {
    ASSERT_TRUE(start(handsUp()));
    pw::World& world = session->world();
    PointerDriver driver(world, [this] {
        session->step();
        return true;
    });
    const auto tap = [&](const char* name) {
        const pw::SceneObject* object = ScreenTarget::find(world, name);
        const auto at = object ? ScreenTarget::pointOf(world, *object) : std::nullopt;
        return at && driver.tap(*at);
    };
    const auto waitFor = [&](const std::function<bool()>& ready) {
        for (int i = 0; i < 600 && !ready(); ++i) driver.wait(1);
        return ready();
    };
    ASSERT_TRUE(driver.wait(10));
    ASSERT_NE(LevelManager::Instance(world)->CurrentLevel(), LevelManager::Instance(world)->FirstLevel());
    ASSERT_TRUE(tap("BtnLevels"));
    ASSERT_TRUE(waitFor([&] { return ScreenTarget::find(world, "LevelSelectPanel") != nullptr; }));
    ASSERT_TRUE(tap("Level1"));
    ASSERT_TRUE(waitFor([&] {
        const LevelManager* levels = LevelManager::Instance(world);
        return levels && levels->CurrentLevel() == levels->FirstLevel();
    }));
    EXPECT_FALSE(LevelChoice::IsReplay(world));
}

// Ends placed by turning joints are where the solve brings them back, whatever the turns. The head's
// chain has a joint to spare, so it may reach the head with another spine than the one that placed
// it, and the arms then hang from elsewhere: limbs are checked on an unturned spine, the head alone
// on a turned one, to well inside the grid a code keeps ends on.
TEST_F(PoseLevelRun, EndsThatTheBonesCanReachAreReached) {
    ASSERT_TRUE(start(handsUp()));
    const PoseSolver rig = shippedRig(session->world());
    std::mt19937 random(7);
    std::uniform_real_distribution<float> turn(-150.0f, 150.0f);
    for (int sample = 0; sample < 200; ++sample) {
        PlanarPose turned = rig.Rest();
        const bool spine = sample % 2 == 1;
        if (spine) {
            for (const std::string& joint : PoseSolver::ChainOf(PoseEnd::Head)) turned.turns[joint] = turn(random) / 5.0f;
        } else {
            for (const PoseEnd end : {PoseEnd::LeftHand, PoseEnd::RightHand, PoseEnd::LeftFoot, PoseEnd::RightFoot}) {
                for (const std::string& joint : PoseSolver::ChainOf(end)) turned.turns[joint] = turn(random);
            }
        }
        turned.hips += pw::Vec2{turn(random) / 500.0f, turn(random) / 500.0f};
        const auto ends = rig.Ends(turned);
        SharedPose pose;
        for (std::size_t e = 0; e < POSE_END_COUNT; ++e) {
            if (spine == (static_cast<PoseEnd>(e) == PoseEnd::Head) || static_cast<PoseEnd>(e) == PoseEnd::Hips) pose.ends[e] = ends[e];
        }
        const auto reached = rig.Ends(rig.Solve(pose, {}));
        for (std::size_t e = 0; e < POSE_END_COUNT; ++e) {
            if (!pose.ends[e]) continue;
            ASSERT_LT(pw::Vec2::distance(reached[e], ends[e]), spine ? PoseCode::GRID / 4.0f : 0.001f)
                << "sample " << sample << ", " << PoseEndJoint(static_cast<PoseEnd>(e));
        }
    }
}

TEST_F(PoseLevelRun, JointRangesHoldForSolvedPosesAndDailyPoses) {
    ASSERT_TRUE(start(handsUp()));
    const PoseSolver rig = shippedRig(session->world());
    const JointRanges narrow = {{"LeftUpperArm", {0.0f, 60.0f}}, {"RightLowerArm", {-30.0f, 0.0f}}, {"Neck", {-2.0f, 2.0f}}};
    SharedPose pose = handsUp();
    pose.at(PoseEnd::LeftHand) = pw::Vec2{0.2f, 2.1f};
    const PlanarPose solved = rig.Solve(pose, narrow);
    EXPECT_LE(solved.turns.at("LeftUpperArm"), 60.0f);
    for (int day = 0; day < 60; ++day) {
        const auto date = std::chrono::year_month_day(std::chrono::sys_days(std::chrono::year{2027} / 1 / 1) + std::chrono::days(day));
        const PlanarPose daily = rig.Solve(DailyPose::Candidate(rig, date, 0, narrow), narrow);
        for (const auto& [joint, range] : narrow) {
            const auto turn = daily.turns.find(joint);
            if (turn == daily.turns.end()) continue;
            EXPECT_GE(turn->second, range.least) << joint;
            EXPECT_LE(turn->second, range.most) << joint;
        }
    }
}

// The rig's limits come from the bend limits of the player's chains in the level template, and
// no day's pose, solved as its level is, bends a joint past them.
TEST_F(PoseLevelRun, EveryDailyPoseKeepsToTheRigsBendLimits) {
    ASSERT_TRUE(start(handsUp()));
    const auto first = LevelManager::Instance(session->world())->FirstLevel();
    std::string error;
    const auto prefab = first->levelPrefab.get(error);
    ASSERT_TRUE(prefab) << error;
    const JointRanges limits = GameAssets::Scripts::GamePlay::JointLimits(prefab->root);
    struct Expected {
        const char* joint;
        float least, most;
    };
    for (const Expected& e : {Expected{"Spine", -25, 25}, Expected{"Neck", -40, 40}, Expected{"LeftUpperArm", -15, 170},
                              Expected{"RightLowerArm", -150, 5}, Expected{"LeftUpperLeg", -40, 110}, Expected{"RightLowerLeg", -5, 150}}) {
        ASSERT_TRUE(limits.contains(e.joint)) << e.joint;
        EXPECT_EQ(limits.at(e.joint).least, e.least) << e.joint;
        EXPECT_EQ(limits.at(e.joint).most, e.most) << e.joint;
    }
    EXPECT_EQ(limits.size(), 11u) << "three for the head's chain, two for each limb";
    const PoseSolver rig = shippedRig(session->world());
    for (int day = 0; day < 365; ++day) {
        const auto date = std::chrono::year_month_day(std::chrono::sys_days(std::chrono::year{2027} / 1 / 1) + std::chrono::days(day));
        const PlanarPose daily = rig.Solve(DailyPose::Candidate(rig, date, 0, limits), limits);
        for (const auto& [joint, range] : limits) {
            const auto turn = daily.turns.find(joint);
            if (turn == daily.turns.end()) continue;
            ASSERT_GE(turn->second, range.least - 1e-3f) << joint << " on " << DailyPose::DateText(date);
            ASSERT_LE(turn->second, range.most + 1e-3f) << joint << " on " << DailyPose::DateText(date);
        }
    }
}

// A code that cannot be played leaves the game at its title with the reason on screen.
TEST(PoseNotice, ANoticeShowsOnTheTitle) {
    GameSettings settings = pw::test::shippedSettings();
    settings.notice = "pose code: cut short (30 of 37 characters)";
    GameSession session(settings);
    ASSERT_TRUE(session.start());
    session.steps(2);
    const pw::SceneObject* toast = GameAssets::Scripts::GameHelper::SpawnerHelper::CurrentToast(session.world());
    ASSERT_NE(toast, nullptr);
    EXPECT_TRUE(toast->active());
    EXPECT_EQ(toast->componentInChildren<pw::UiLabel>()->text, settings.notice);
    EXPECT_EQ(LevelManager::Instance(session.world())->CurrentLevel(), LevelManager::Instance(session.world())->FirstLevel());
}

} // namespace
} // namespace pw::app
