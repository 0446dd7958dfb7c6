/*
 * Drives worlds by hand with step() and checks which lifecycle hooks run, in what order and when.
 * Recorder writes each hook it receives into a journal that the LifecycleTest fixture owns, and
 * the tests compare the whole journal, so an extra call fails as surely as a lacking one. Other
 * tests cover parenting of transforms, finding objects, scene loads and the separation of two
 * worlds. Frame lengths are chosen with the fixed physics step in mind, since a frame runs as many
 * physics steps as the time built up allows.
 */
#include "engine/core/ComponentTypes.h"
#include "engine/core/Instantiator.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tasks/Tasks.h"
#include "engine/tasks/Wait.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace pw {
namespace {

// Records every lifecycle step it receives into a shared journal, tagged with its label.
class Recorder : public Component {
public:
    // Shared by all recorders, because addComponent<Recorder>() takes no arguments through which a
    // journal could be passed. While it is null, note() does nothing, so tests outside the fixture
    // can use Recorder too.
    static inline std::vector<std::string>* journal = nullptr;
    std::string label = "r";

protected:
    // The label is read when the step happens, so renaming a recorder affects later entries only.
    void note(const char* step) {
        if (journal) journal->push_back(label + ":" + step);
    }
    void editorValidate() override { note("validate"); }
    void whenCreated() override { note("created"); }
    void whenEnabled() override { note("enabled"); }
    void whenDisabled() override { note("disabled"); }
    void whenStarted() override { note("started"); }
    void everyFrame() override { note("frame"); }
    void everyPhysicsStep() override { note("physics"); }
    void afterFrame() override { note("after"); }
    void whenDestroyed() override { note("destroyed"); }
};

// Each test's World is a local of the test body and is gone before TearDown, so the steps of its
// teardown still find a valid journal.
class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { Recorder::journal = &journal; }
    void TearDown() override { Recorder::journal = nullptr; }

    // The label can only be set once addComponent returns. On an active object the created and
    // enabled steps have run by then and stand in the journal under the default "r"; on an
    // inactive object they come later and carry the given label.
    Recorder& addRecorder(SceneObject& o, std::string label) {
        auto& r = o.addComponent<Recorder>();
        r.label = std::move(label);
        return r;
    }

    std::vector<std::string> journal;
};

TEST_F(LifecycleTest, AddingToActiveObjectCreatesAndEnablesAtOnceAndStartsInTheNextFrame) {
    World world;
    SceneObject& o = world.createObject("A");
    journal.clear();
    addRecorder(o, "a");  // the label is set after creation, so the first two steps carry the default
    EXPECT_EQ(journal, (std::vector<std::string>{"r:created", "r:enabled"}));
    journal.clear();
    world.clock().fixedDeltaTime = 1.0f;  // no physics step in a short frame
    world.step(0.1f);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:started", "a:frame", "a:after"}));
}

TEST_F(LifecycleTest, InactiveObjectCreatesItsComponentsOnFirstActivationOnly) {
    World world;
    SceneObject& parent = world.createObject("Parent");
    // The child's own switch stays on; it is inactive through its parent alone. That is enough to
    // hold back even the created step until the parent is switched on.
    parent.setOwnActive(false);
    SceneObject& child = world.createObject("Child", &parent.transform());
    Recorder& r = addRecorder(child, "c");
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(r.created());
    world.step(0.01f);
    EXPECT_TRUE(journal.empty()) << "an inactive object gets no frame calls";

    parent.setOwnActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"c:created", "c:enabled"}));
    journal.clear();
    // A second round of off and on gives only disabled and enabled: the created step runs once in
    // a component's life.
    parent.setOwnActive(false);
    parent.setOwnActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"c:disabled", "c:enabled"}));
}

TEST_F(LifecycleTest, FramePhasesRunInTheDocumentedOrder) {
    World world;
    SceneObject& o = world.createObject("A");
    Recorder& r = addRecorder(o, "a");
    r.label = "a";
    // A frame of zero length gets the started step out of the way without adding time towards a
    // physics step, so the counts below begin from nothing.
    world.step(0.0f);  // starts it
    journal.clear();
    world.step(0.02f);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:physics", "a:frame", "a:after"}));
    journal.clear();
    world.step(0.05f);  // two whole physics steps fit
    EXPECT_EQ(journal, (std::vector<std::string>{"a:physics", "a:physics", "a:frame", "a:after"}));
}

TEST_F(LifecycleTest, DestructionHappensAtTheEndOfTheFrameAndRefsThenReadEmpty) {
    World world;
    SceneObject& o = world.createObject("Doomed");
    SceneObject& child = world.createObject("Child", &o.transform());
    Recorder& r = addRecorder(child, "c");
    r.label = "c";
    // One ref each to the object, a component and a transform, because all three kinds must read
    // empty after the same frame end. Two of them belong to the child, which goes only because its
    // parent does.
    Ref<SceneObject> objectRef(o);
    Ref<Recorder> componentRef(r);
    Ref<Transform> transformRef(child.transform());
    world.step(0.0f);
    journal.clear();

    // The request reaches the child at once, while the objects themselves stay until the next step
    // ends. Code that runs in between can still use them and can ask destroyRequested().
    o.destroy();
    EXPECT_TRUE(objectRef) << "still there until the end of the frame";
    EXPECT_TRUE(o.destroyRequested());
    EXPECT_TRUE(child.destroyRequested());
    world.step(0.0f);
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(componentRef);
    EXPECT_FALSE(transformRef);
    EXPECT_EQ(journal, (std::vector<std::string>{"c:disabled", "c:destroyed"})) << "no frame calls once destruction is requested";
    EXPECT_EQ(world.findObject("Doomed"), nullptr);
}

TEST_F(LifecycleTest, ASlotReusedByANewObjectDoesNotReviveAnOldRef) {
    World world;
    Ref<SceneObject> old(world.createObject("Old"));
    old->destroy();
    // The step carries out the destruction, which frees the handle's slot for the next object. A
    // ref must therefore tell the old owner of a slot from the new one, not just see that the slot
    // is in use.
    world.step(0.0f);
    SceneObject& fresh = world.createObject("Fresh");
    EXPECT_FALSE(old);
    EXPECT_TRUE(Ref<SceneObject>(fresh));
}

TEST_F(LifecycleTest, DestroyingAComponentAloneKeepsItsObject) {
    World world;
    SceneObject& o = world.createObject("A");
    Recorder& r = addRecorder(o, "a");
    r.label = "a";
    Ref<Recorder> ref(r);
    journal.clear();
    r.destroy();
    world.step(0.0f);
    EXPECT_FALSE(ref);
    EXPECT_EQ(o.componentCount(), 0u);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:disabled", "a:destroyed"}));
}

TEST_F(LifecycleTest, DisabledComponentGetsNoFrameCallsAndStartsWhenEnabled) {
    World world;
    SceneObject& o = world.createObject("A");
    Recorder& r = addRecorder(o, "a");
    r.label = "a";
    // Switched off before its first frame, the component has not started yet. The started step
    // waits for the first frame in which it is enabled and then comes ahead of that frame's own
    // call. Both steps have zero length, so no physics entry appears.
    r.setEnabled(false);
    journal.clear();
    world.step(0.0f);
    EXPECT_TRUE(journal.empty());
    r.setEnabled(true);
    world.step(0.0f);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:enabled", "a:started", "a:frame", "a:after"}));
}

// A class with only some hooks: the world passes it by in the others' walks, never in its own.
class FramesOnly : public Component {
public:
    int frames = 0;

protected:
    void everyFrame() override { ++frames; }
};

// The walks pass by what a class leaves to the base; the bits that say so move with their
// components when destroyed ones are closed up, and a component made later starts afresh.
TEST_F(LifecycleTest, HooksLeftToTheBaseArePassedByAndTheOthersStillRunAfterCompaction) {
    World world;
    // The five frames of 0.1 s in this test add up to 0.5 s, short of one physics step, so the
    // journal holds no physics entries.
    world.clock().fixedDeltaTime = 1.0f;
    SceneObject& quiet = world.createObject("Quiet");
    quiet.addComponent<FramesOnly>();  // only frames; the others' walks pass it by after one call
    SceneObject& doomed = world.createObject("Doomed");
    // Made between Quiet and Busy, so closing up its place shifts the components made after it. If
    // their bits did not move along, Busy or Counted would lose calls or get those of a neighbour.
    doomed.addComponent<Component>();
    Recorder& r = addRecorder(world.createObject("Busy"), "b");
    r.label = "b";
    FramesOnly& counted = world.createObject("Counted").addComponent<FramesOnly>();
    world.step(0.1f);
    world.step(0.1f);
    EXPECT_EQ(counted.frames, 2);
    doomed.destroy();
    world.step(0.1f);  // its slot is closed up at this frame's end
    Recorder& later = addRecorder(world.createObject("Later"), "l");
    later.label = "l";
    journal.clear();
    world.step(0.1f);
    world.step(0.1f);
    // Two frames before the destruction, one in which Doomed goes and two after it make five; a
    // smaller count would mean that a walk passed this component by.
    EXPECT_EQ(counted.frames, 5);
    EXPECT_EQ(journal, (std::vector<std::string>{"l:started", "b:frame", "l:frame", "b:after", "l:after", "b:frame",
                                                 "l:frame", "b:after", "l:after"}));
}

// Runs what it is given in its frame calls.
class Switcher : public Component {
public:
    // May be left empty, in which case the frame call does nothing. It runs again in every frame
    // until it is replaced.
    std::function<void()> action;

protected:
    void everyFrame() override {
        if (action) action();
    }
};

// After steady frames the walks go by the components they called last time; a switch made before a
// walk or by an earlier call of the same walk must still count at once.
TEST_F(LifecycleTest, WalksAfterSteadyFramesSeeSwitchesMadeBeforeThemAndByEarlierCalls) {
    World world;
    world.clock().fixedDeltaTime = 1.0f;
    // Made first, so its frame call comes before those of b and c, and what it switches must
    // already show in the rest of the same walk.
    Switcher& switcher = world.createObject("Switcher").addComponent<Switcher>();
    Recorder& b = addRecorder(world.createObject("B"), "b");
    b.label = "b";
    SceneObject& cObject = world.createObject("C");
    Recorder& c = addRecorder(cObject, "c");
    c.label = "c";
    // Returns a copy of the entries of one single frame. Clearing first drops what steady() logged
    // and also the entries of switches made between frames.
    const auto frame = [&] {
        journal.clear();
        world.step(0.1f);
        return journal;
    };
    // Three frames without a change let the walks settle on the components they called last time,
    // which is the state each switch below has to break. The current action runs in these frames
    // too, so it is cleared before a steady run that must not repeat it.
    const auto steady = [&] {
        for (int i = 0; i < 3; ++i) world.step(0.1f);
    };
    using Steps = std::vector<std::string>;
    steady();
    // b is switched off in the middle of the frame walk: its disabled entry comes at once, and it
    // gets neither the frame call of this walk nor the call after the frame.
    switcher.action = [&] { b.setEnabled(false); };
    EXPECT_EQ(frame(), (Steps{"b:disabled", "c:frame", "c:after"})) << "switched off by an earlier call";
    switcher.action = [&] { b.setEnabled(true); };
    EXPECT_EQ(frame(), (Steps{"b:enabled", "b:frame", "c:frame", "b:after", "c:after"})) << "back on by an earlier call";
    switcher.action = nullptr;
    steady();
    // The disabled entry is written here, outside the frame, and wiped by frame(), so the expected
    // list does not show it. The same goes for the enabled entry when the object comes back on.
    cObject.setOwnActive(false);
    EXPECT_EQ(frame(), (Steps{"b:frame", "b:after"})) << "its object switched off between frames";
    steady();
    cObject.setOwnActive(true);
    EXPECT_EQ(frame(), (Steps{"b:frame", "c:frame", "b:after", "c:after"})) << "and on again";
    steady();
    // The request alone stops c's calls for the rest of this frame; its disabled and destroyed
    // steps follow after the last walk.
    switcher.action = [&] { c.destroy(); };
    EXPECT_EQ(frame(), (Steps{"b:frame", "b:after", "c:disabled", "c:destroyed"})) << "destroyed by an earlier call";
    // The action refers to c, which went at the end of the last frame. Left in place, it would
    // call destroy() on a dead component in the next steady run.
    switcher.action = nullptr;
    Recorder& later = addRecorder(world.createObject("Later"), "l");
    later.label = "l";
    steady();
    EXPECT_EQ(frame(), (Steps{"b:frame", "l:frame", "b:after", "l:after"})) << "made after the lists were gathered";
}

TEST_F(LifecycleTest, WorldTeardownRunsDisableAndDestroySteps) {
    {
        // The inner scope ends the world's life before the journal is checked. No step() runs in
        // between, so the two entries can only come from the world's destructor.
        World world;
        Recorder& r = addRecorder(world.createObject("A"), "a");
        r.label = "a";
        journal.clear();
    }
    EXPECT_EQ(journal, (std::vector<std::string>{"a:disabled", "a:destroyed"}));
}

TEST(TransformTest, ReparentingKeepsTheWorldPlacement) {
    World world;
    SceneObject& a = world.createObject("A");
    a.transform().setPosition({1, 2, 3});
    a.transform().setRotation(Quat::euler(0, 90, 0));
    a.transform().setLocalScale({2, 2, 2});
    SceneObject& b = world.createObject("B");
    b.transform().setPosition({5, 0, 0});
    b.transform().setRotation(Quat::euler(30, 0, 0));

    // By default the new local values are worked out from the world placement. To keep a world
    // scale of 1 under a parent scaled by 2, the local scale has to become 0.5, and the offset
    // from A of (4, -2, -3) is turned back by A's rotation and halved.
    b.transform().setParent(&a.transform());
    EXPECT_TRUE(Vec3::approxEqual(b.transform().position(), {5, 0, 0}, 1e-4f));
    EXPECT_TRUE(Quat::approxEqual(b.transform().rotation(), Quat::euler(30, 0, 0), 1e-4f));
    EXPECT_TRUE(Vec3::approxEqual(b.transform().worldScale(), {1, 1, 1}, 1e-4f));
    EXPECT_EQ(b.transform().parent(), &a.transform());

    b.transform().setParent(nullptr, false);  // the local values stay instead
    EXPECT_EQ(b.transform().parent(), nullptr);
    EXPECT_TRUE(Vec3::approxEqual(b.transform().position(), b.transform().localPosition()));
}

TEST(TransformTest, ChildrenKeepTheirOrderAndSiblingIndexMovesThem) {
    World world;
    SceneObject& p = world.createObject("P");
    for (const char* n : {"a", "b", "c"}) world.createObject(n, &p.transform());
    Transform& c = p.transform().child(2);
    EXPECT_EQ(c.siblingIndex(), 2u);
    // The order goes from a, b, c to c, a, b: the others keep their order and move up by one,
    // which puts b at index 2.
    c.setAsFirstSibling();
    EXPECT_EQ(p.transform().child(0).object().name(), "c");
    EXPECT_EQ(p.transform().child(1).object().name(), "a");
    EXPECT_EQ(p.transform().find("b"), &p.transform().child(2));
    EXPECT_EQ(p.transform().find("missing"), nullptr);
}

TEST(TransformTest, ParentingUnderAnInactiveObjectDisablesAndBackEnables) {
    World world;
    SceneObject& off = world.createObject("Off");
    off.setOwnActive(false);
    SceneObject& o = world.createObject("O");
    EXPECT_TRUE(o.active());
    // active() takes the ancestors into account, while ownActive() tells only the object's own
    // switch, which parenting leaves alone.
    o.transform().setParent(&off.transform());
    EXPECT_FALSE(o.active());
    EXPECT_TRUE(o.ownActive());
}

TEST(FindTest, FindsFirstActiveComponentAndObjectsByTag) {
    World world;
    SceneObject& hidden = world.createObject("Hidden");
    // The hidden object is made first, so a search that did not skip inactive objects would return
    // its recorder instead of the shown one. Passing true to findAll below takes inactive ones in
    // as well.
    hidden.addComponent<Recorder>().label = "hidden";
    hidden.setOwnActive(false);
    SceneObject& shown = world.createObject("Shown");
    shown.addComponent<Recorder>().label = "shown";
    shown.setTag("MainCamera");
    ASSERT_NE(world.findFirst<Recorder>(), nullptr);
    EXPECT_EQ(world.findFirst<Recorder>()->label, "shown");
    EXPECT_EQ(world.findAll<Recorder>(true).size(), 2u);
    EXPECT_EQ(world.findWithTag("MainCamera"), (std::vector<SceneObject*>{&shown}));
    EXPECT_EQ(world.findFirstWithTag("Player"), nullptr);
}

TEST(SceneLoadTest, LoadHappensAtTheLoadPointAndKeptObjectsSurvive) {
    World world;
    int builds = 0;
    // Runs on every load of the scene, so the counter tells exactly when a load took place.
    // Returning true reports that the scene was built.
    world.addScene("Game", [&](World& w) {
        ++builds;
        w.createObject("SceneThing");
        return true;
    });
    ASSERT_TRUE(world.loadSceneNow("Game"));
    SceneObject& parent = world.createObject("Parent");
    SceneObject& keeper = world.createObject("Keeper", &parent.transform());
    keeper.transform().setLocalPosition({1, 0, 0});
    // Moving the parent carries the child along: 2 plus the local 1 puts the keeper at x = 3, and
    // it must still be there after it has been taken off its parent.
    parent.transform().setPosition({2, 0, 0});
    world.keepAcrossLoads(keeper);
    EXPECT_EQ(keeper.transform().parent(), nullptr) << "kept objects go to the root first";
    EXPECT_TRUE(Vec3::approxEqual(keeper.transform().position(), {3, 0, 0}));
    Ref<SceneObject> keeperRef(keeper), parentRef(parent);

    // Only asks for the load. The old objects stay usable for the rest of the frame, and the next
    // step() clears them and runs the builder for the second time.
    world.loadScene("Game");
    EXPECT_EQ(builds, 1) << "not during the call";
    EXPECT_NE(world.findObject("Parent"), nullptr);
    world.step(0.0f);
    EXPECT_EQ(builds, 2);
    EXPECT_TRUE(keeperRef);
    EXPECT_FALSE(parentRef);
    EXPECT_EQ(world.activeSceneName(), "Game");
    EXPECT_NE(world.findObject("SceneThing"), nullptr);
}

TEST(SceneLoadTest, UnknownSceneLogsOneLine) {
    World world;
    // The log is shared by the whole process, so it is emptied first to make the count speak for
    // this one call.
    Log::clear();
    EXPECT_FALSE(world.loadSceneNow("Nowhere"));
    EXPECT_EQ(Log::count("scene: [Nowhere]"), 1u);
}

} // namespace
} // namespace pw

namespace pw {
namespace {

// Both references are used after the wait, so the world and the result variable must outlive the
// task. The frame number it stores shows on which world's clock the wait was counted.
DetachedTask recordFrameAfter(const World& world, float seconds, std::uint64_t& resumedAt) {
    co_await waitSeconds(seconds);
    resumedAt = world.clock().frameCount;
}

// A world made later must not take over the clock, the store or the managers of an older one.
TEST(WorldTest, EachWorldKeepsItsOwnWaitsAndStore) {
    // The wait starts before the second world exists, so a clock taken over by the newer world
    // would show in the result.
    World older;
    std::uint64_t resumedAt = 0;
    older.system<Tasks>().run(recordFrameAfter(older, 1.0f, resumedAt));
    World newer;
    // Zero means that the wait has not ended yet, and the limit of 200 frames turns a wait that
    // never ends into a failed check instead of a hang. Counted in the newer world's 0.01 s
    // frames, one second would take about 100 frames, not 10.
    for (int frame = 0; frame < 200 && resumedAt == 0; ++frame) {
        older.step(0.1f);
        newer.step(0.01f);
    }
    EXPECT_EQ(resumedAt, 10u) << "one second of the older world's own 0.1 s frames";

    older.prefs().set("k", "older");
    EXPECT_FALSE(newer.prefs().has("k"));
}

} // namespace
} // namespace pw
