/*
 * Checks that a manager derived from BaseSingleton has one instance in each world, and that its
 * per-frame hooks wait for the game to be playing. Small managers append a word to a shared list
 * from their creation step and hooks, and the tests compare the list's content and order. Scenes
 * are built from template nodes, which name components by string, so the types must be registered
 * first. Destruction and scene loads are requested first and carried out by a later world step,
 * which is why many checks come in pairs around world.step(0.0f).
 */
#include "engine/core/ComponentTypes.h"
#include "engine/core/Instantiator.h"
#include "engine/core/World.h"
#include "engine/core/Template.h"
#include "game/core/BaseSingleton.h"
#include "game/core/GameManager.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace {

using GameAssets::Scripts::GameBase::BaseSingleton;
using GameAssets::Scripts::GameManager::GameManager;
using GameAssets::Scripts::General::GameState;

// Shared by all managers and tests; SetUp empties it, or entries of an earlier test would remain.
std::vector<std::string> g_singletonCalls;

class TestManager : public BaseSingleton<TestManager> {
public:
    std::string label;
    int creations = 0;

protected:
    void whenCreated() override {
        // The base step settles whether this is the instance or a duplicate. It returns normally
        // either way, so a duplicate still adds its "created:" entry.
        BaseSingleton::whenCreated();
        ++creations;
        g_singletonCalls.push_back("created:" + label);
    }
    void InnerUpdate() override { g_singletonCalls.push_back("update"); }
    void InnerFixedUpdate() override { g_singletonCalls.push_back("fixed"); }
};

// Its one hook would record "late". The test of the hooks expects no such entry, even while
// playing.
class LateOnlyManager : public BaseSingleton<LateOnlyManager> {
protected:
    void InnerLateUpdate() override { g_singletonCalls.push_back("late"); }
};

// SetUp runs this before each test on a global registry, so adding a name that is already there
// must be accepted.
void registerTypes() {
    pw::ComponentTypes::global()
        .add<TestManager>("TestManager")
        .field("label", &TestManager::label)
        .field("isDontDestroy", &TestManager::isDontDestroy);
    pw::ComponentTypes::global().add<GameManager>("GameManager").field("currentState", &GameManager::currentState);
}

// The label repeats the node's name, so a "created:" entry tells which object it came from. With
// keep set, the manager outlives a scene load.
pw::TemplateNode managerNode(const std::string& name, bool keep = false) {
    pw::TemplateNode n;
    n.name = name;
    n.with("TestManager", {{"label", name}, {"isDontDestroy", keep}});
    return n;
}

class BaseSingletonTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerTypes();
        g_singletonCalls.clear();
    }
};

TEST_F(BaseSingletonTest, DuplicateRemovesItsOwnObjectWhileBothCreationStepsRun) {
    pw::World world;
    world.addScene("Game", [](pw::World& w) {
        pw::TemplateNode second = managerNode("Second");
        second.child("ChildOfSecond");
        return pw::buildRoots(w, {managerNode("First"), second}, "Game").ok();
    });
    ASSERT_TRUE(world.loadSceneNow("Game"));
    EXPECT_EQ(g_singletonCalls, (std::vector<std::string>{"created:First", "created:Second"}));
    ASSERT_NE(TestManager::Instance(world), nullptr);
    EXPECT_EQ(TestManager::Instance(world)->label, "First");
    // Still two roots: the duplicate has been asked to go but stays in the scene until the next
    // step.
    ASSERT_EQ(world.activeScene().rootCount(), 2u);
    // A Ref turns false once its object is gone, so it can be tested after the step, when a plain
    // pointer would dangle.
    pw::Ref<pw::SceneObject> second(world.activeScene().root(1));
    EXPECT_TRUE(second->destroyRequested());
    EXPECT_EQ(world.findObject("Second"), nullptr) << "look-ups skip objects on their way out";
    world.step(0.0f);
    EXPECT_FALSE(second);
    EXPECT_EQ(world.findObject("ChildOfSecond"), nullptr);
    EXPECT_EQ(TestManager::Instance(world)->label, "First");
}

TEST_F(BaseSingletonTest, KeptManagerSurvivesASceneLoadAndTheNewCopyIsRemoved) {
    pw::World world;
    world.addScene("Game", [](pw::World& w) {
        pw::TemplateNode holder;
        holder.name = "Holder";
        // Placed under a parent on purpose: to outlive the scene, the manager must first leave
        // "Holder", which goes with it.
        holder.children.push_back(managerNode("Manager", true));
        holder.children.back().with("GameManager");  // another component on the same object
        return pw::buildRoots(w, {holder}, "Game").ok();
    });
    ASSERT_TRUE(world.loadSceneNow("Game"));
    TestManager* original = TestManager::Instance(world);
    ASSERT_NE(original, nullptr);
    EXPECT_EQ(original->transform().parent(), nullptr) << "moved to the scene root first";
    // The address alone would not prove survival, as a new manager could be given the same memory.
    pw::Ref<TestManager> originalRef(original);

    world.loadScene("Game");
    world.step(0.0f);  // load at the end of this frame; the copy asks to go
    world.step(0.0f);  // and is gone at the end of the next
    EXPECT_TRUE(originalRef);
    EXPECT_EQ(TestManager::Instance(world), original);
    EXPECT_EQ(world.findAll<TestManager>(true).size(), 1u);
    EXPECT_EQ(world.findAll<GameManager>(true).size(), 1u) << "the copy's other components went with it";
}

TEST_F(BaseSingletonTest, InstanceIsNoneWithoutAnObjectAndFindsOneCreatedLater) {
    pw::World world;
    EXPECT_EQ(TestManager::Instance(world), nullptr);
    pw::SceneObject& o = world.createObject("M");
    TestManager& m = o.addComponent<TestManager>();
    EXPECT_EQ(TestManager::Instance(world), &m);
    // destroy() is only a request; the step below carries it out and frees the slot.
    o.destroy();
    world.step(0.0f);
    EXPECT_EQ(TestManager::Instance(world), nullptr) << "destroying the instance clears the slot";
}

TEST_F(BaseSingletonTest, EachWorldHasItsOwnInstance) {
    pw::World older;
    TestManager& first = older.createObject("M").addComponent<TestManager>();
    pw::World newer;
    // Asked before the newer world has a manager: an instance shared by the whole process would
    // show up here.
    EXPECT_EQ(TestManager::Instance(newer), nullptr) << "the older world's manager is not the newer one's";
    TestManager& second = newer.createObject("M").addComponent<TestManager>();
    EXPECT_EQ(TestManager::Instance(older), &first);
    EXPECT_EQ(TestManager::Instance(newer), &second);
    // Look-ups skip objects that are about to go, so a count of one shows that the second manager
    // was not marked for removal.
    EXPECT_EQ(newer.findAll<TestManager>().size(), 1u) << "not taken for a duplicate of the older world's";
}

TEST_F(BaseSingletonTest, HooksRunOnlyWhilePlayingAndFixedRunsAgainAfterTheFrame) {
    pw::World world;
    GameManager& gm = world.createObject("GM").addComponent<GameManager>();
    world.createObject("M").addComponent<TestManager>();
    world.createObject("L").addComponent<LateOnlyManager>();
    // Gets the start of the new components out of the way, so the list can be emptied before the
    // gates are tested.
    world.step(0.0f);  // start
    g_singletonCalls.clear();
    gm.currentState = GameState::Lobby;
    world.step(0.02f);
    EXPECT_TRUE(g_singletonCalls.empty());

    gm.currentState = GameState::Playing;
    world.step(0.02f);
    // The fixed hook runs before update and once more after it, in the same frame.
    EXPECT_EQ(g_singletonCalls, (std::vector<std::string>{"fixed", "update", "fixed"}));
}

TEST_F(BaseSingletonTest, GatesAreClosedWithoutAGameManager) {
    pw::World world;
    world.createObject("M").addComponent<TestManager>();
    world.step(0.02f);
    world.step(0.02f);
    // The creation step is not gated and leaves its one entry, with nothing after the colon
    // because no label was set. Two frames add nothing.
    EXPECT_EQ(g_singletonCalls, (std::vector<std::string>{"created:"}));
}

} // namespace
