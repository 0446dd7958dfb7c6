// The studio through the real input path, over the shipped game: a pose made by dragging handles,
// tested, saved, found under "Yours", played and deleted (the replay the README's pictures come
// from), the rule that only the pose the autoplay finished is saved, and which ends count as moved.

#include "app/GameSession.h"
#include "app/replay/PointerDriver.h"
#include "app/replay/ReplayRunner.h"
#include "app/replay/ReplayScript.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiLabel.h"
#include "game/data/LevelManager.h"
#include "game/data/LevelStars.h"
#include "game/data/UserDataManager.h"
#include "game/gameplay/PoseLevel.h"
#include "game/gameplay/PoseProver.h"
#include "game/gameplay/PoseReading.h"
#include "game/gameplay/PoseStudio.h"
#include "tests/support/ShippedSettings.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>

namespace pw::app {
namespace {

using GameAssets::Scripts::GameManager::LevelManager;
using GameAssets::Scripts::GameManager::LevelStars;
using GameAssets::Scripts::GameManager::UserDataManager;
using GameAssets::Scripts::GameModel::PoseEnd;
using GameAssets::Scripts::GamePlay::PlanarPose;
using GameAssets::Scripts::GamePlay::PoseLevel;
using GameAssets::Scripts::GamePlay::PoseReading;
using GameAssets::Scripts::GamePlay::PoseSolver;
using GameAssets::Scripts::GamePlay::PoseStudio;

class StudioRun : public ::testing::Test {
protected:
    void SetUp() override {
        GameSettings settings = pw::test::shippedSettings();
        settings.dataDir = temp.path();
        session = std::make_unique<GameSession>(settings);
        ASSERT_TRUE(session->start());
        driver = std::make_unique<PointerDriver>(session->world(), [this] {
            session->step();
            return true;
        });
    }

    ReplayOutcome play(const std::string& text, const std::string& name = "studio-test.replay") {
        pw::Result<std::vector<ReplayCommand>> script = ReplayScript::parse(text, name);
        if (!script) return {2, script.error()};
        return ReplayRunner(session->world(), *driver).run(*script, name);
    }
    std::size_t savedFiles() const {
        const auto levels = temp.path() / "poses" / "levels";
        if (!std::filesystem::exists(levels)) return 0;
        return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(levels), {}));
    }
    PoseStudio* studio() { return session->world().findFirst<PoseStudio>(); }

    pw::test::TempFolder temp{"posewise-studio"};
    std::unique_ptr<GameSession> session;
    std::unique_ptr<PointerDriver> driver;
};

TEST_F(StudioRun, APoseIsMadeTestedSavedFoundUnderYoursPlayedAndDeleted) {
    pw::Result<std::vector<ReplayCommand>> script =
        ReplayScript::load(std::string(POSEWISE_ASSET_DIR) + "/../docs/replays/studio.replay");
    ASSERT_TRUE(script) << script.error();
    const ReplayOutcome outcome = ReplayRunner(session->world(), *driver).run(*script, "studio.replay");
    ASSERT_EQ(outcome.exitCode, 0) << outcome.message;
    // Deleted at the end: neither file is left.
    EXPECT_EQ(savedFiles(), 0u);
    EXPECT_TRUE(std::filesystem::is_empty(temp.path() / "poses" / "templates"));
    // Two rounds won (the test and the saved pose), and the progress is where it was.
    pw::World& world = session->world();
    EXPECT_EQ(UserDataManager::Instance(world)->userDataSave.level, 0);
    EXPECT_EQ(LevelStars::Best(world.prefs(), 0), 0);
    EXPECT_FALSE(LevelManager::Instance(world)->PlaysAPose());
}

TEST_F(StudioRun, OnlyThePoseTheAutoplayFinishedCanBeSaved) {
    ASSERT_EQ(play("wait 10\ntap BtnCreate\nwait 5\npress \"Drag Control LeftHand\"\ndrag-by 120 260 30\nrelease\nwait 3\n"
                   "tap BtnStudioSave\nwait 2\n")
                  .exitCode,
              0);
    // "Save" cannot be pressed yet, and the press saved nothing.
    EXPECT_EQ(savedFiles(), 0u);
    const auto* save = session->world().findObjectIf([](pw::SceneObject& o) { return o.name() == "BtnStudioSave"; });
    ASSERT_NE(save, nullptr);
    EXPECT_FALSE(save->component<pw::UiButton>()->interactable);
    ASSERT_NE(studio(), nullptr);
    EXPECT_EQ(studio()->Status(), "Drag the circles, then Test");

    // Proven by the test; the studio opens again from the test's own title with the pose kept.
    ASSERT_EQ(play("tap BtnStudioTest\nwait 10\ntap BtnCreate\nwait 3\n").exitCode, 0);
    ASSERT_TRUE(studio()->IsOpen());
    EXPECT_TRUE(studio()->CurrentPose().at(PoseEnd::LeftHand).has_value());
    save = session->world().findObjectIf([](pw::SceneObject& o) { return o.name() == "BtnStudioSave"; });
    ASSERT_NE(save, nullptr);
    EXPECT_TRUE(save->component<pw::UiButton>()->interactable);
    ASSERT_EQ(play("tap BtnStudioSave\nwait 2\n").exitCode, 0);
    EXPECT_EQ(savedFiles(), 1u);
    EXPECT_EQ(studio()->Status().rfind("Saved under Yours. Code: B", 0), 0u) << studio()->Status();

    // A pose changed after its proof has to be tested again.
    ASSERT_EQ(play("press \"Drag Control RightHand\"\ndrag-by -100 200 30\nrelease\nwait 3\n").exitCode, 0);
    save = session->world().findObjectIf([](pw::SceneObject& o) { return o.name() == "BtnStudioSave"; });
    ASSERT_NE(save, nullptr);
    EXPECT_FALSE(save->component<pw::UiButton>()->interactable);
    ASSERT_EQ(play("tap BtnStudioSave\nwait 2\n").exitCode, 0);
    EXPECT_EQ(savedFiles(), 1u);
}

TEST_F(StudioRun, UndoAndResetTakeThePoseBackAndAnUnprovedPoseIsNotPlayed) {
    const auto movedEnds = [this] {
        const auto pose = studio()->CurrentPose();
        return std::count_if(pose.ends.begin(), pose.ends.end(), [](const auto& end) { return end.has_value(); });
    };
    ASSERT_EQ(play("wait 10\ntap BtnCreate\nwait 5\npress \"Drag Control LeftHand\"\ndrag-by 120 260 30\nrelease\nwait 3\n"
                   "press \"Drag Control RightFoot\"\ndrag-by -80 90 30\nrelease\nwait 3\n")
                  .exitCode,
              0);
    EXPECT_EQ(movedEnds(), 2);
    ASSERT_EQ(play("tap BtnStudioUndo\nwait 3\n").exitCode, 0);
    EXPECT_EQ(movedEnds(), 1);
    EXPECT_TRUE(studio()->CurrentPose().at(PoseEnd::LeftHand).has_value());
    ASSERT_EQ(play("tap BtnStudioReset\nwait 3\n").exitCode, 0);
    EXPECT_EQ(movedEnds(), 0);
    ASSERT_EQ(play("tap BtnStudioTest\nwait 3\n").exitCode, 0);
    EXPECT_EQ(studio()->Status(), "Drag a circle first: the pose asks for the ends you move");

    // The autoplay's answer decides: refused, the studio stays open and nothing is picked.
    session->world().system<GameAssets::Scripts::GamePlay::PoseProver>().SetProof([](const auto&) { return false; });
    ASSERT_EQ(play("press \"Drag Control LeftHand\"\ndrag-by 120 260 30\nrelease\nwait 3\ntap BtnStudioTest\nwait 5\n").exitCode, 0);
    ASSERT_TRUE(studio()->IsOpen());
    EXPECT_EQ(studio()->Status(), "The autoplay could not finish this pose: change it and test again");
    EXPECT_FALSE(LevelManager::Instance(session->world())->PlaysAPose());
}

TEST_F(StudioRun, TheNameAndRequestAreTypedAndKeepOnlyWhatACodeCarries) {
    ASSERT_EQ(play("wait 10\ntap BtnCreate\nwait 5\npress \"Drag Control LeftHand\"\ndrag-by 120 260 30\nrelease\nwait 3\n").exitCode, 0);
    pw::World& world = session->world();
    const auto typeInto = [&](const char* field, const std::string& text) {
        ASSERT_EQ(play(std::string("tap ") + field + "\nwait 2\n").exitCode, 0);
        // Every letter of the first text goes, then the new one comes from the keyboard.
        for (int i = 0; i < 50; ++i) ASSERT_TRUE(driver->key(pw::Key::Backspace));
        world.input().typeText(text);
        ASSERT_TRUE(driver->wait(2));
        ASSERT_TRUE(driver->key(pw::Key::Enter));
    };
    // A control character and letters outside the code's set never reach the pose; the field's limit
    // counts what was typed (the é too), before the letters a code cannot carry go.
    typeInto("FldStudioName", "Sky\x01 reach \xC3\xA9 twenty-one letters!");
    typeInto("FldStudioRequest", "Reach up\tto the sky with me!");
    const auto pose = studio()->CurrentPose();
    EXPECT_EQ(pose.name, "Sky reach  twenty-o");
    EXPECT_EQ(pose.request, "Reach upto the sky with me!");
    ASSERT_EQ(play("tap BtnStudioTest\nwait 10\n").exitCode, 0) << studio()->Status();
    const auto* title = world.findObjectIf([](pw::SceneObject& o) { return o.name() == "TxtTitle"; });
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->component<pw::UiLabel>()->text, "Sky reach  twenty-o");
}

TEST_F(StudioRun, AnEndCountsAsMovedOnlyWhenItsOwnChainCarriedIt) {
    const auto first = LevelManager::Instance(session->world())->FirstLevel();
    std::string error;
    const auto prefab = first->levelPrefab.get(error);
    ASSERT_TRUE(prefab) << error;
    const PoseSolver rig = *PoseSolver::FromTarget(*PoseLevel::TargetPose(prefab->root));
    const auto moved = [&rig](const PlanarPose& pose) {
        std::vector<PoseEnd> ends;
        const auto shared = PoseReading::MovedEnds(rig, pose);
        for (std::size_t e = 0; e < shared.ends.size(); ++e) {
            if (shared.ends[e]) ends.push_back(static_cast<PoseEnd>(e));
        }
        return ends;
    };
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, float>> turns;
        pw::Vec2 hipsShift;
        std::vector<PoseEnd> ends;
    };
    const std::vector<Case> cases = {
        {"at rest", {}, {}, {}},
        {"an arm raised", {{"LeftUpperArm", 120.0f}}, {}, {PoseEnd::LeftHand}},
        // The hands ride on the chest: only the head's chain carried its end.
        {"the spine bent", {{"Spine", 20.0f}, {"Chest", 15.0f}}, {}, {PoseEnd::Head}},
        {"the hips moved", {}, {0.3f, -0.2f}, {PoseEnd::Hips}},
        {"a turn too small to see", {{"RightUpperLeg", 1.0f}}, {}, {}},
        {"a knee bent and a hand lowered", {{"LeftLowerLeg", -60.0f}, {"RightLowerArm", -50.0f}}, {}, {PoseEnd::RightHand, PoseEnd::LeftFoot}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlanarPose pose = rig.Rest();
        for (const auto& [joint, degrees] : c.turns) pose.turns[joint] = degrees;
        pose.hips = pose.hips + c.hipsShift;
        EXPECT_EQ(moved(pose), c.ends);
    }
}

} // namespace
} // namespace pw::app
