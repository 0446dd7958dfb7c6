// Saved poses are level files under the data folder's poses/: the same format as the shipped
// levels, read back by the same reader (with its one-line errors) in a later run, playable, and
// never written over one another.

#include "app/GameSession.h"
#include "app/autoplay/Autoplay.h"
#include "app/replay/PointerDriver.h"
#include "engine/core/MemoryPrefsBackend.h"
#include "engine/storage/PosixFileSystem.h"
#include "game/core/LevelChoice.h"
#include "game/data/LevelManager.h"
#include "game/data/SavedPoses.h"
#include "game/data/UserDataManager.h"
#include "game/gameplay/PoseLevel.h"
#include "game/data/PoseLevelFile.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace pw::app {
namespace {

using GameAssets::Scripts::GameManager::LevelChoice;
using GameAssets::Scripts::GameManager::LevelManager;
using GameAssets::Scripts::GameModel::Level;
using GameAssets::Scripts::GameModel::PoseEnd;
using GameAssets::Scripts::GameModel::SharedPose;
using GameAssets::Scripts::GamePlay::PoseLevel;
using GameAssets::Scripts::GameModel::PoseLevelFile;

// Saves poses into a temporary data folder and reads them back through game sessions pointed at
// it, covering good files, broken files and removal. On disk the files lie in levels/ and
// templates/ under the pose folder, while the game addresses them with a yours/ prefix. Each
// session gets new in-memory preferences, so what passes from one session to the next is in the
// files. Good poses go through the level maker and the saver, whereas broken ones are written as
// raw text before the session starts. Expected errors are matched by their beginning and must stay
// on one line.
class PoseLevelFileRun : public ::testing::Test {
protected:
    std::unique_ptr<GameSession> startSession() {
        GameSettings settings;
        settings.assetsFolder = POSEWISE_ASSET_DIR;
        settings.dataDir = temp.path();
        settings.prefsBackend = std::make_shared<pw::MemoryPrefsBackend>();
        auto session = std::make_unique<GameSession>(settings);
        // A fatal check needs a function returning void, so a failed start is only recorded here
        // and the session is returned all the same.
        EXPECT_TRUE(session->start());
        return session;
    }
    std::filesystem::path poses() const { return temp.path() / PoseLevelFile::FOLDER; }
    // Builds a level in memory from the first shipped level and writes nothing. Only the left hand
    // and the head are given places, and value() insists that the maker succeeds.
    std::shared_ptr<Level> madeLevel(pw::World& world, const std::string& name) {
        SharedPose pose;
        pose.name = name;
        pose.request = "Lean with me!";
        pose.at(PoseEnd::LeftHand) = pw::Vec2{0.6f, 1.8f};
        pose.at(PoseEnd::Head) = pw::Vec2{0.12f, 1.68f};
        return PoseLevel::Make(*LevelManager::Instance(world)->FirstLevel(), pose, {}).value();
    }
    // The path is relative to the pose folder and has no yours/ prefix. The temporary stream
    // closes at the end of its statement, so the text is on disk before anything reads it.
    void writeFile(const std::string& relative, const std::string& text) {
        std::filesystem::create_directories((poses() / relative).parent_path());
        std::ofstream(poses() / relative) << text;
    }

    pw::test::TempFolder temp{"posewise-poses"};
    pw::PosixFileSystem& files = pw::PosixFileSystem::instance();
};

TEST_F(PoseLevelFileRun, ASavedPoseIsReadInALaterRunByTheLevelReaderAndPlays) {
    // Declared outside the block so that it outlives the first session and can be compared with
    // what the second one reads.
    std::shared_ptr<Level> made;
    {
        auto first = startSession();
        made = madeLevel(first->world(), "Lean out!");
        const auto saved = PoseLevelFile::Save(files, poses(), *made);
        ASSERT_TRUE(saved) << saved.error();
        // The file name comes from the title: "Lean out!" loses its mark and becomes lean-out.
        EXPECT_EQ(saved.value(), "yours/levels/lean-out.json");
    }
    // The listing needs only the folder, as no session exists at this point.
    EXPECT_EQ(PoseLevelFile::Saved(files, poses()), std::vector<std::string>{"yours/levels/lean-out.json"});
    auto later = startSession();
    pw::World& world = later->world();
    std::string error;
    const auto level = world.assets().get<Level>("yours/levels/lean-out.json", error);
    ASSERT_TRUE(level) << error;
    EXPECT_EQ(level->title, "Lean out!");
    // The level record and its template are separate files, so the template is fetched in a step
    // of its own with its own error.
    const auto savedTemplate = level->levelPrefab.get(error);
    ASSERT_TRUE(savedTemplate) << error;
    const auto madeTemplate = made->levelPrefab.get(error);
    ASSERT_TRUE(madeTemplate) << error;
    const pw::TemplateNode* savedTarget = PoseLevel::TargetPose(savedTemplate->root);
    const pw::TemplateNode* madeTarget = PoseLevel::TargetPose(madeTemplate->root);
    ASSERT_TRUE(savedTarget && madeTarget);
    // The whole tree comes back, the target's joints as they were bent (the reader normalises
    // rotations, so those agree to a float's last bits).
    int compared = 0;
    // A std::function lets the lambda call itself. A fatal check inside leaves only the current
    // call, so its siblings are still compared.
    std::function<void(const pw::TemplateNode&, const pw::TemplateNode&)> same = [&](const pw::TemplateNode& a,
                                                                                     const pw::TemplateNode& b) {
        ++compared;
        EXPECT_EQ(a.name, b.name);
        EXPECT_EQ(a.active, b.active) << a.name;
        EXPECT_EQ(a.layer, b.layer) << a.name;
        EXPECT_EQ(a.tag, b.tag) << a.name;
        EXPECT_EQ(a.position, b.position) << a.name;
        EXPECT_TRUE(pw::Quat::approxEqual(a.rotation, b.rotation, 1e-6f)) << a.name;
        EXPECT_EQ(a.scale, b.scale) << a.name;
        // The sizes have to agree before the loop indexes both lists; the same holds for the
        // children below.
        ASSERT_EQ(a.components.size(), b.components.size()) << a.name;
        for (std::size_t i = 0; i < a.components.size(); ++i) {
            EXPECT_EQ(a.components[i].type, b.components[i].type) << a.name;
            EXPECT_EQ(a.components[i].enabled, b.components[i].enabled) << a.name;
            EXPECT_EQ(a.components[i].fields, b.components[i].fields) << a.name;
        }
        ASSERT_EQ(a.children.size(), b.children.size()) << a.name;
        for (std::size_t i = 0; i < a.children.size(); ++i) same(a.children[i], b.children[i]);
    };
    same(savedTemplate->root, madeTemplate->root);
    // Guards against a comparison that passes because it visited hardly any nodes.
    EXPECT_GT(compared, 50) << "the whole level's tree";
    // And what came back is the bent pose, not the rest: the raised hand's shoulder turned.
    const pw::TemplateNode* arm = savedTarget;
    for (const char* step : {"Hips", "Spine", "Chest", "LeftShoulder", "LeftUpperArm"}) {
        const auto next = std::find_if(arm->children.begin(), arm->children.end(), [step](const auto& c) { return c.name == step; });
        // Has to be fatal, as the end iterator must not be dereferenced on the next line.
        ASSERT_NE(next, arm->children.end()) << step;
        arm = &*next;
    }
    EXPECT_GT(pw::Quat::angle(arm->rotation, pw::Quat::identity()), 30.0f);

    // The choice is made before the scene is loaded, so that the level is already picked when the
    // scene comes up.
    world.system<LevelChoice>().PickPose(level);
    ASSERT_TRUE(world.loadSceneNow("Game"));
    // Compares shared pointers, so the scene has to use this very object and not an equal copy.
    EXPECT_EQ(LevelManager::Instance(world)->CurrentLevel(), level);
    // The driver advances the game through this callback. It holds the session by reference, so
    // the session must outlive the driver.
    PointerDriver driver(world, [&later] {
        later->step();
        return true;
    });
    std::ostringstream lines;
    // A result of 0 means the run succeeded; the collected output is shown only on failure.
    EXPECT_EQ(Autoplay(world, driver, lines).run(1), 0) << lines.str();
    // Preferences start empty, so a level still at 0 shows that finishing a saved pose does not
    // move the player on through the shipped levels.
    EXPECT_EQ(GameAssets::Scripts::GameManager::UserDataManager::Instance(world)->userDataSave.level, 0);
}

TEST_F(PoseLevelFileRun, NamesComeFromTitlesSafelyAndNeverReplaceAFile) {
    // Letters are lowered, and a run of other characters becomes a single hyphen, or nothing at
    // either end: "../../etc/passwd" gives etc-passwd. The two bytes of the accented letter fall
    // into the same run as the space after them. Titles with nothing left become pose, and 60
    // letters are cut to 40.
    const std::vector<std::pair<std::string, std::string>> stems = {
        {"Hands up", "hands-up"},  {"../../etc/passwd", "etc-passwd"}, {"", "pose"},       {"!!!", "pose"},
        {"Caf\xC3\xA9 time", "caf-time"}, {std::string(60, 'a'), std::string(40, 'a')}, {"A--B", "a-b"},
    };
    for (const auto& [title, stem] : stems) EXPECT_EQ(PoseLevelFile::FileStem(title), stem) << title;

    auto session = startSession();
    const auto level = madeLevel(session->world(), "Twice");
    EXPECT_EQ(PoseLevelFile::Save(files, poses(), *level).value(), "yours/levels/twice.json");
    // The same level saved again gets a number instead of replacing the first file.
    EXPECT_EQ(PoseLevelFile::Save(files, poses(), *level).value(), "yours/levels/twice-2.json");
    EXPECT_EQ(PoseLevelFile::Saved(files, poses()).size(), 2u);
}

TEST_F(PoseLevelFileRun, BrokenSavedFilesFailWithTheReadersOneLine) {
    // Text where the field needs a number.
    writeFile("levels/words.json", R"({"kind": "data", "type": "Level", "fields": {"title": "Words", "gold": "ten"}})");
    // The template named here is never written, so the level itself already fails to read, and the
    // message names the field first and the missing file after it.
    writeFile("levels/lost.json", R"({"kind": "data", "type": "Level", "fields": {"levelPrefab": "yours/templates/lost.json"}})");
    // Ends in the middle of a string, so it is not valid JSON.
    writeFile("levels/cut.json", R"({"kind": "data", "type": "Le)");
    writeFile("levels/climb.json", R"({"kind": "data", "type": "Level", "fields": {"levelPrefab": "yours/../scenes/Game.json"}})");
    auto session = startSession();
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"yours/levels/words.json", "assets: [yours/levels/words.json, field \"Level.gold\"]"},
        {"yours/levels/lost.json", "assets: [yours/levels/lost.json, field \"Level.levelPrefab\"] assets: "
                                   "[yours/templates/lost.json] no such file in " + poses().string()},
        {"yours/levels/cut.json", "assets: [yours/levels/cut.json]"},
        {"yours/levels/none.json", "assets: [yours/levels/none.json] no such file in " + poses().string()},
    };
    for (const auto& [path, start] : cases) {
        std::string error;
        EXPECT_FALSE(session->world().assets().get<Level>(path, error)) << path;
        // Searching backwards from position 0 can match only at the very start, which makes this a
        // test for a prefix.
        EXPECT_EQ(error.rfind(start, 0), 0u) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}

// A template is read when its level is first played: a record naming a file that is there reads,
// and what is wrong inside the template comes then, in the reader's one line.
TEST_F(PoseLevelFileRun, BrokenSavedTemplatesFailWhenTheLevelIsPlayed) {
    // A number where the label needs text. The file is valid JSON, so the fault shows only when
    // the component's fields are read.
    writeFile("templates/bad.json", R"({"kind": "template", "root": {"name": "Bad", "components": [{"type": "UiLabel", "fields": {"text": 5}}]}})");
    writeFile("levels/bad.json", R"({"kind": "data", "type": "Level", "fields": {"levelPrefab": "yours/templates/bad.json"}})");
    writeFile("levels/climb.json", R"({"kind": "data", "type": "Level", "fields": {"levelPrefab": "yours/../scenes/Game.json"}})");
    auto session = startSession();
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"yours/levels/bad.json", "assets: [yours/templates/bad.json, object \"Bad\", field \"UiLabel.text\"]"},
        {"yours/levels/climb.json", "assets: [yours/../scenes/Game.json] is not of the needed kind"},
    };
    for (const auto& [path, start] : cases) {
        std::string error;
        const auto level = session->world().assets().get<Level>(path, error);
        // The level record has to read without error here; the failure is expected from the
        // template on the next line.
        ASSERT_TRUE(level) << error;
        EXPECT_FALSE(level->levelPrefab.get(error)) << path;
        EXPECT_EQ(error.rfind(start, 0), 0u) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}

TEST_F(PoseLevelFileRun, RemovingTakesOnlyASavedPoseAndASaveAfterItIsReadAfresh) {
    auto session = startSession();
    pw::World& world = session->world();
    auto& saved = world.system<GameAssets::Scripts::GameModel::SavedPoses>();
    ASSERT_TRUE(saved.Save(*madeLevel(world, "Keep me")));
    // Lies directly in the pose folder, one step above levels/, which is just where the first path
    // below would lead if its dots were followed.
    writeFile("prefs-copy.json", "{}");
    // Nothing but "yours/levels/<a name Save makes>.json" is taken, and nothing else is touched.
    for (const char* path : {"yours/levels/../prefs-copy.json", "yours/templates/keep-me.json", "levels/Level1.json",
                             "yours/levels/keep-me.json.tmp", "yours/levels/Keep-Me.json", "yours/levels/.json",
                             "yours/levels/-keep.json", "yours/levels/keep me.json"}) {
        const auto refused = saved.Remove(path);
        ASSERT_FALSE(refused) << path;
        EXPECT_EQ(refused.error().rfind("poses: [", 0), 0u) << refused.error();
    }
    EXPECT_TRUE(std::filesystem::exists(poses() / "prefs-copy.json"));
    // The pose saved at the start has survived all the refused removals.
    EXPECT_EQ(saved.List(), std::vector<std::string>{"yours/levels/keep-me.json"});

    // Read once, removed, and saved again under the same name with another request: the new one is read.
    ASSERT_EQ(saved.Load("yours/levels/keep-me.json").value()->title, "Keep me");
    // One call takes both files of the pose, the level and its template.
    ASSERT_TRUE(saved.Remove("yours/levels/keep-me.json"));
    EXPECT_FALSE(std::filesystem::exists(poses() / "levels" / "keep-me.json"));
    EXPECT_FALSE(std::filesystem::exists(poses() / "templates" / "keep-me.json"));
    EXPECT_TRUE(saved.List().empty());
    // Removing a pose that is already gone is an error, not a silent success.
    EXPECT_FALSE(saved.Remove("yours/levels/keep-me.json"));
    auto again = madeLevel(world, "Keep me");
    // Title and path will be the same as before, so the changed gold is what tells the new level
    // from the old one.
    again->gold = 7;
    // The name is free again after the removal, so no number is added.
    ASSERT_EQ(saved.Save(*again).value(), "yours/levels/keep-me.json");
    // A level kept in memory from the first load would still carry the old gold.
    EXPECT_EQ(saved.Load("yours/levels/keep-me.json").value()->gold, 7);
}

} // namespace
} // namespace pw::app
