/*
 * Follows a saved level number until it is a level in the scene: LevelIndex turns it into an
 * index, the manager takes the Level record there and creates the record's template under the
 * parent object. The fixture builds the Game scene from three roots; a test saves a number through
 * the user data and loads the scene again, because the manager picks its level when the scene
 * starts. Types have to be registered before a record is read or a scene is built, since both name
 * them by string. The last test works on files in a temporary folder to see when a template is
 * read.
 */
#include "engine/assets/AssetFiles.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/Instantiator.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/PublisherService.h"
#include "engine/core/Template.h"
#include "game/core/CoreComponents.h"
#include "game/core/GameManager.h"
#include "game/core/Level.h"
#include "game/data/LevelManager.h"
#include "game/core/SceneManager.h"
#include "game/core/SdkManaer.h"
#include "game/data/DataComponents.h"
#include "game/data/UserDataManager.h"
#include "game/helpers/HelperComponents.h"
#include "game/helpers/SpawnerHelper.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using GameAssets::Scripts::GameHelper::SpawnerHelper;
using GameAssets::Scripts::GameManager::LevelManager;
using GameAssets::Scripts::GameManager::SceneManager;
using GameAssets::Scripts::GameManager::UserDataManager;
using GameAssets::Scripts::GameModel::Level;

// The level record and the publisher's set-up are core types, the spawner a helper.
void registerLevelTypes() {
    // May run several times in one process, once for each test that needs the types.
    GameAssets::Scripts::GameBase::RegisterCoreComponents();
    GameAssets::Scripts::GameHelper::RegisterHelperComponents();
    GameAssets::Scripts::GameModel::RegisterDataComponents();
}

TEST(LevelManagerTest, LevelIndexLoopsOrStaysOnTheLast) {
    struct Case {
        int saved;
        std::size_t count;
        bool isLoop;
        std::optional<std::size_t> index;
    };
    // 5 with three levels gives 2 in both modes (the last, or 5 % 3), so 3 is the row that tells
    // them apart: 0 when looping, 2 when staying. Negative numbers give 0 in both modes; a
    // wrapping remainder would turn -1 into 2. INT_MAX % 3 is 1. An empty list has no index at
    // all.
    const Case cases[] = {
        {0, 3, false, 0},  {0, 3, true, 0},   {2, 3, false, 2},      {5, 3, false, 2},
        {5, 3, true, 2},   {3, 3, true, 0},   {3, 3, false, 2},      {INT_MAX, 3, true, INT_MAX % 3},
        {-1, 3, true, 0},  {-4, 3, false, 0}, {INT_MIN, 3, true, 0}, {0, 0, false, std::nullopt},
        {7, 0, true, std::nullopt}, {7, 1, true, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LevelManager::LevelIndex(c.saved, c.count, c.isLoop), c.index)
            << "saved " << c.saved << ", " << c.count << " levels, loop " << c.isLoop;
}

TEST(LevelTest, LevelIsADataRecordReadFromItsFile) {
    registerLevelTypes();
    pw::World world;
    auto files = pw::AssetFiles::install(world, POSEWISE_TEST_DATA_DIR);
    auto prefab = std::make_shared<pw::Template>();
    // Added under its path first, so the record's reference resolves to this very object and not
    // to a file; the pointer comparison below relies on it.
    world.assets().add("templates/level_a.json", prefab);
    auto read = files->loadText("levels/a.json",
                                R"({"kind":"data","type":"Level","fields":{"levelPrefab":"templates/level_a.json","gold":5}})");
    ASSERT_TRUE(read.ok()) << read.error();
    auto level = std::dynamic_pointer_cast<Level>(*read);
    ASSERT_NE(level, nullptr);
    std::string error;
    EXPECT_EQ(level->levelPrefab.get(error), prefab) << error;
    EXPECT_EQ(level->gold, 5);
    // The text does not mention the time, so this is the record's default.
    EXPECT_EQ(level->time, 60);
    // A field of the wrong type refuses the whole record.
    EXPECT_FALSE(files->loadText("levels/b.json", R"({"kind":"data","type":"Level","fields":{"gold":"five"}})").ok());
}

// The game scene's start-up, built from roots as a scene file is: the save manager first.
class LevelStartupTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerLevelTypes();
        pw::Log::clear();
        for (int i = 0; i < 3; ++i) {
            auto prefab = std::make_shared<pw::Template>();
            prefab->root.name = "Level" + std::to_string(i);
            // x is 10, 20 and 30 for the three levels. No two share a place and none is at the
            // origin, so a level created at the wrong position shows.
            prefab->root.position = pw::Vec3{static_cast<float>(10 * (i + 1)), 0.0f, 0.0f};
            auto level = std::make_shared<Level>();
            level->levelPrefab = prefab;
            level->assetPath = "levels/level" + std::to_string(i) + ".json";
            levelPaths.push_back(level->assetPath);
            world.assets().add(level->assetPath, level);
        }
        // The roots are built anew at each load, so a change to isLoop, isCreate or levelPaths
        // counts from the next load on. Only ok() is passed on; the error text is lost here.
        world.addScene("Game", [this](pw::World& w) { return pw::buildRoots(w, sceneRoots(), "scenes/game.json").ok(); });
    }
    std::vector<pw::TemplateNode> sceneRoots() const {
        std::vector<pw::TemplateNode> roots(3);
        roots[0].name = "UserData";
        roots[0].with("UserDataManager");
        roots[1].name = "Levels";
        roots[1].position = pw::Vec3{0.0f, 100.0f, 0.0f};
        // The parent is given by name and is the object that carries the manager itself, so a
        // created level becomes its child, which is where levelObject() looks.
        roots[1].with("LevelManager", {{"levels", levelPaths}, {"parent", "Levels"}, {"isLoop", isLoop}, {"isCreate", isCreate}});
        roots[2].name = "Sdk";
        roots[2].with("SdkManaer");
        return roots;
    }
    // The first load is only there to provide a UserDataManager. LevelUp() adds one, so the field
    // is set one lower: for 1 it goes from 0 to 1, for -2 from -3 to -2. The LevelManager of this
    // load has already picked its level, so the caller must load the scene again to see the saved
    // number used. A failed ASSERT leaves this helper only, and the calling test goes on.
    void saveLevel(int level) {
        ASSERT_TRUE(world.loadSceneNow("Game"));
        UserDataManager::Instance(world)->userDataSave.level = level - 1;
        UserDataManager::Instance(world)->LevelUp();
    }
    // Null both without a "Levels" object and when it has no child, which is how a test sees that
    // no level was created.
    pw::SceneObject* levelObject() const {
        pw::SceneObject* levels = world.findObject("Levels");
        return levels && levels->transform().childCount() > 0 ? &levels->transform().child(0).object() : nullptr;
    }

    pw::World world;
    std::vector<std::string> levelPaths;
    bool isLoop = false;
    bool isCreate = true;
};

TEST_F(LevelStartupTest, SavedLevelIsCreatedAtItsTemplatesOwnPosition) {
    saveLevel(1);
    // This only asks for the load; the step below carries it out. loadSceneNow, by contrast, is
    // finished when it returns.
    world.loadScene("Game");
    world.step(1.0f / 120.0f);
    const LevelManager* manager = LevelManager::Instance(world);
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(manager->CurrentLevel(), nullptr);
    EXPECT_EQ(manager->CurrentLevel()->assetPath, "levels/level1.json");
    pw::SceneObject* level = levelObject();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->name(), "Level1");
    // At the template's own world position, not at the parent's (which stands 100 up).
    EXPECT_EQ(level->transform().position(), (pw::Vec3{20.0f, 0.0f, 0.0f}));
}

TEST_F(LevelStartupTest, NegativeSavedLevelPlaysTheFirstLevel) {
    // Looping is on because a wrapped -2 would give index 1 of 3; the first level is expected
    // instead.
    isLoop = true;
    saveLevel(-2);
    world.loadScene("Game");
    world.step(1.0f / 120.0f);
    ASSERT_NE(LevelManager::Instance(world)->CurrentLevel(), nullptr);
    EXPECT_EQ(LevelManager::Instance(world)->CurrentLevel()->assetPath, "levels/level0.json");
}

// The last of the list is the last level only while it is played as the last: past the end a
// looping list plays the first again, and a list that stays on its last keeps saying so.
TEST_F(LevelStartupTest, IsLastLevelFollowsTheChosenIndex) {
    // With three levels, a looping 3 gives index 0, which is not the last, while 5 gives 2, which
    // is. Without looping, 7 stays on index 2 and counts as the last.
    const struct {
        int saved;
        bool loop;
        bool last;
    } cases[] = {{0, true, false}, {2, true, true}, {3, true, false}, {5, true, true}, {2, false, true}, {7, false, true}};
    for (const auto& c : cases) {
        isLoop = c.loop;
        saveLevel(c.saved);
        world.loadScene("Game");
        world.step(1.0f / 120.0f);
        EXPECT_EQ(LevelManager::Instance(world)->IsLastLevel(), c.last) << "saved " << c.saved << ", loop " << c.loop;
    }
    // The save still holds the 7 that counted as the last level just above; with creation off no
    // index is chosen, so the answer turns to false.
    isCreate = false;
    world.loadScene("Game");
    world.step(1.0f / 120.0f);
    EXPECT_FALSE(LevelManager::Instance(world)->IsLastLevel()) << "no level chosen";
}

TEST_F(LevelStartupTest, NoLevelWithoutCreateAndNoSceneWithoutLevels) {
    isCreate = false;
    ASSERT_TRUE(world.loadSceneNow("Game"));
    EXPECT_EQ(LevelManager::Instance(world)->CurrentLevel(), nullptr);
    EXPECT_EQ(levelObject(), nullptr);

    // A list with no level would never start a round: the scene is refused with the field named.
    isCreate = true;
    levelPaths.clear();
    EXPECT_FALSE(world.loadSceneNow("Game"));
    // The same roots built directly, since the world's loader reports only success or failure and
    // the message is needed here.
    const auto built = pw::buildRoots(world, sceneRoots(), "scenes/game.json");
    ASSERT_FALSE(built.ok());
    EXPECT_NE(built.error().find("levels"), std::string::npos) << built.error();
    EXPECT_NE(built.error().find("expected at least one level"), std::string::npos) << built.error();
}

TEST_F(LevelStartupTest, ReloadingTheSceneAfterLevelUpPlaysTheNextLevelAndSetsUpThePublisherAgain) {
    ASSERT_TRUE(world.loadSceneNow("Game"));
    EXPECT_EQ(LevelManager::Instance(world)->CurrentLevel()->assetPath, "levels/level0.json");
    // The counter is static and other tests raise it too, so the test compares with the value seen
    // here and not with a fixed number.
    const int setUps = pw::PublisherService::setUpCount();
    EXPECT_TRUE(pw::Log::contains("publisher: [advertising and analytics] set up"));

    UserDataManager::Instance(world)->LevelUp();
    SceneManager::ResetCurrentScene(world);
    EXPECT_EQ(LevelManager::Instance(world)->CurrentLevel()->assetPath, "levels/level0.json") << "the load waits for the frame's end";
    world.step(1.0f / 120.0f);
    EXPECT_EQ(LevelManager::Instance(world)->CurrentLevel()->assetPath, "levels/level1.json");
    EXPECT_EQ(levelObject()->name(), "Level1");
    // The reloaded scene has an Sdk object of its own, and its start sets the publisher up once
    // more.
    EXPECT_EQ(pw::PublisherService::setUpCount(), setUps + 1);
}

// A level's template is read when the level is first played, not with its record: the start reads
// only the records, and a broken template fails its own level's start with the reader's one line.
TEST(LevelTemplateOnUse, ReadWhenItsLevelIsPlayedAndABrokenOneFailsThatLevelInOneLine) {
    registerLevelTypes();
    pw::Log::clear();
    const pw::test::TempFolder folder("posewise-level-templates");
    // Creates the folders on the way. The stream is a temporary, so it is flushed and closed at
    // the end of its statement, before anything reads the file.
    const auto write = [&folder](const std::string& relative, const std::string& text) {
        std::filesystem::create_directories((folder / relative).parent_path());
        std::ofstream(folder / relative) << text;
    };
    write("templates/good.json", R"({"kind": "template", "root": {"name": "Good", "position": [3, 0, 0]}})");
    // Well-formed JSON that names an unregistered component type, so it fails only when the
    // template itself is read.
    write("templates/bad.json", R"({"kind": "template", "root": {"name": "Bad", "components": [{"type": "NoSuchPart"}]}})");
    write("levels/good.json", R"({"kind": "data", "type": "Level", "fields": {"levelPrefab": "templates/good.json"}})");
    write("levels/bad.json", R"({"kind": "data", "type": "Level", "fields": {"levelPrefab": "templates/bad.json"}})");
    pw::World world;
    pw::AssetFiles::install(world, folder.path());
    world.addScene("Game", [](pw::World& w) {
        std::vector<pw::TemplateNode> roots(2);
        roots[0].name = "UserData";
        roots[0].with("UserDataManager");
        roots[1].name = "Levels";
        // isLoop and isCreate are left to the manager's defaults, under which a level is created.
        roots[1].with("LevelManager", {{"levels", std::vector<std::string>{"levels/good.json", "levels/bad.json"}}, {"parent", "Levels"}});
        return pw::buildRoots(w, roots, "scenes/game.json").ok();
    });

    ASSERT_TRUE(world.loadSceneNow("Game"));
    EXPECT_TRUE(world.assets().has("levels/bad.json"));
    EXPECT_TRUE(world.assets().has("templates/good.json"));
    EXPECT_FALSE(world.assets().has("templates/bad.json")) << "read before its level is played";
    ASSERT_NE(world.findObject("Levels/Good"), nullptr);

    UserDataManager::Instance(world)->LevelUp();
    SceneManager::ResetCurrentScene(world);
    world.step(1.0f / 120.0f);
    // The record stays the current level although its template failed; only the object is absent.
    EXPECT_EQ(LevelManager::Instance(world)->CurrentLevel()->assetPath, "levels/bad.json");
    EXPECT_EQ(world.findObject("Levels/Bad"), nullptr);
    // Expects the failure to be the last thing logged in that step, so a new message logged after
    // it would break this check.
    const std::string line = pw::Log::lines().back().text;
    // rfind from position 0 can match only at the very start, so this tests for a prefix.
    EXPECT_EQ(line.rfind("levels: [Levels, level 1] assets: [templates/bad.json, object \"Bad\"", 0), 0u) << line;
    EXPECT_EQ(line.find('\n'), std::string::npos) << line;

    // A record naming a template that is not there fails as it is read, as before.
    std::string error;
    // Written after the install: a record is looked up in the folder when it is first asked for.
    write("levels/lost.json", R"({"kind": "data", "type": "Level", "fields": {"levelPrefab": "templates/lost.json"}})");
    EXPECT_FALSE(world.assets().get<Level>("levels/lost.json", error));
    EXPECT_EQ(error.rfind("assets: [levels/lost.json, field \"Level.levelPrefab\"] assets: [templates/lost.json] no such file", 0), 0u) << error;
}

} // namespace
