/*
 * Checks a pool of scene objects that keeps one queue per name in each world. A request takes the
 * object at the head of its queue, or makes a new one when the queue is empty. A return waits out
 * its delay on the world's clock, then switches the object off and appends it to the queue, so
 * tests must step the world before an object can come back. Toasts run through the same queues.
 * Each test has its own world and so starts with an empty pool.
 */
#include "engine/core/ComponentTypes.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiRect.h"
#include "game/helpers/SpawnerHelper.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>

namespace {

using GameAssets::Scripts::GameHelper::SpawnerHelper;

// Records where its object stood when its creation step ran.
class PlacementProbe : public pw::Component {
public:
    // The start value matches neither the world origin nor the template's placement, so a creation
    // step that never ran would show.
    pw::Vec3 createdAt{-1.0f, -1.0f, -1.0f};

protected:
    void whenCreated() override { createdAt = transform().position(); }
};

// The placement (5, 6, 7) is deliberately not the origin, so tests can tell whether an instance
// kept it or was placed by the request.
pw::Template makeTemplate(const std::string& name, bool active = true) {
    pw::Template t;
    t.name = name;
    t.root.name = name;
    t.root.active = active;
    t.root.position = pw::Vec3{5.0f, 6.0f, 7.0f};
    t.root.with("PlacementProbe");
    return t;
}

class SpawnerHelperTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Templates name their components by string, so the probe must be registered before
        // anything is instantiated.
        pw::ComponentTypes::global().add<PlacementProbe>("PlacementProbe");
        pw::Log::clear();
    }

    void stepSeconds(double seconds) {
        // The end is measured on the world's clock. The small margin in the loop keeps rounding
        // from adding a frame, and the overshoot stays below one frame.
        const double until = world.clock().time + seconds;
        while (world.clock().time + 1e-9 < until) world.step(1.0f / 120.0f);
    }
    // Looks the name up with find, so asking about an unknown name gives 0 and does not add an
    // empty queue to the map.
    std::size_t queued(const std::string& name) {
        auto it = SpawnerHelper::Pooling(world).find(name);
        return it == SpawnerHelper::Pooling(world).end() ? 0 : it->second.size();
    }

    pw::World world;
    pw::Template coin = makeTemplate("Coin");
};

TEST_F(SpawnerHelperTest, FirstRequestMakesANamedInstanceAtTheOriginUnderTheParent) {
    pw::SceneObject& parent = world.createObject("Parent");
    parent.transform().setPosition({1.0f, 0.0f, 0.0f});
    // The last argument selects local placement: (0, 2, 0) is relative to the parent, which puts
    // the object at (1, 2, 0) in the world.
    pw::SceneObject* go = SpawnerHelper::CreateSpawner(world, {0.0f, 2.0f, 0.0f}, &parent.transform(), coin, true);
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->name(), "Coin");
    EXPECT_EQ(go->transform().parent(), &parent.transform());
    EXPECT_TRUE(go->active());
    EXPECT_EQ(go->transform().localPosition(), (pw::Vec3{0.0f, 2.0f, 0.0f}));
    // Made at the world origin before any creation step ran, whatever the template's placement.
    EXPECT_EQ(go->component<PlacementProbe>()->createdAt, (pw::Vec3{0.0f, 0.0f, 0.0f}));
}

TEST_F(SpawnerHelperTest, ReturnedObjectComesBackAfterItsDelay) {
    pw::SceneObject* first = SpawnerHelper::CreateAndDestroy(world, {1.0f, 1.0f, 1.0f}, nullptr, coin, false, 1.0f);
    ASSERT_NE(first, nullptr);
    stepSeconds(0.5);
    EXPECT_TRUE(first->active()) << "still in use while its return is pending";
    // An object waiting for its return is not in the queue yet, so no other request can be given
    // it.
    EXPECT_EQ(queued("Coin"), 0u);
    stepSeconds(0.6);
    EXPECT_FALSE(first->active());
    EXPECT_EQ(queued("Coin"), 1u);

    pw::SceneObject* again = SpawnerHelper::CreateSpawner(world, {3.0f, 0.0f, 0.0f}, nullptr, coin, false);
    EXPECT_EQ(again, first);
    EXPECT_TRUE(again->active());
    EXPECT_EQ(again->transform().position(), (pw::Vec3{3.0f, 0.0f, 0.0f}));
    EXPECT_EQ(queued("Coin"), 0u);
}

TEST_F(SpawnerHelperTest, RequestWhileTheOnlyObjectIsPendingMakesAnother) {
    pw::SceneObject* a = SpawnerHelper::CreateAndDestroy(world, {}, nullptr, coin, false, 1.0f);
    // The shorter delay makes b, the second one made, the first to be returned.
    pw::SceneObject* b = SpawnerHelper::CreateAndDestroy(world, {}, nullptr, coin, false, 0.5f);
    EXPECT_NE(a, b);
    stepSeconds(1.1);
    ASSERT_EQ(queued("Coin"), 2u);
    // Returns complete in the order their delays end.
    EXPECT_EQ(SpawnerHelper::Pooling(world).at("Coin").front().get(), b);
}

TEST_F(SpawnerHelperTest, ZeroDelayStillReturnsOnALaterFrame) {
    pw::SceneObject* go = SpawnerHelper::CreateAndDestroy(world, {}, nullptr, coin, false, 0.0f);
    ASSERT_NE(go, nullptr);
    EXPECT_TRUE(go->active());
    // Even with no delay the return goes through the pending state, so the caller can still use
    // the object for the rest of this frame.
    EXPECT_TRUE(SpawnerHelper::ReturnPending(*go));
    world.step(1.0f / 120.0f);
    EXPECT_FALSE(go->active());
    EXPECT_FALSE(SpawnerHelper::ReturnPending(*go));
    EXPECT_EQ(queued("Coin"), 1u);
}

TEST_F(SpawnerHelperTest, AnObjectStandsInItsQueueAtMostOnce) {
    pw::SceneObject* go = SpawnerHelper::CreateSpawner(world, {}, nullptr, coin, false);
    SpawnerHelper::DestroySpawner(*go, 0.2f);
    SpawnerHelper::DestroySpawner(*go, 0.1f);  // pending already: ignored
    stepSeconds(0.3);
    SpawnerHelper::DestroySpawner(*go, 0.0f);  // queued already: ignored
    stepSeconds(0.1);
    EXPECT_EQ(queued("Coin"), 1u);
    EXPECT_EQ(SpawnerHelper::CreateSpawner(world, {}, nullptr, coin, false), go);
    // The queue is empty again after one request. Had the object been queued twice, this call
    // would hand it out a second time while it is in use.
    EXPECT_NE(SpawnerHelper::CreateSpawner(world, {}, nullptr, coin, false), go);
}

TEST_F(SpawnerHelperTest, NegativeDelayFailsTheReturnAndTheObjectStaysInUse) {
    pw::SceneObject* go = SpawnerHelper::CreateAndDestroy(world, {}, nullptr, coin, false, -1.0f);
    ASSERT_NE(go, nullptr);
    stepSeconds(0.1);
    EXPECT_TRUE(go->active());
    EXPECT_EQ(queued("Coin"), 0u);
    // The failed return also clears the pending mark. The object is simply in use again, and the
    // failure is visible only in the log.
    EXPECT_FALSE(SpawnerHelper::ReturnPending(*go));
    EXPECT_TRUE(pw::Log::contains("SpawnerHelper.DestroyObject"));
}

TEST_F(SpawnerHelperTest, InactiveTemplateGivesInactiveFirstInstanceButReuseIsActive) {
    const pw::Template hidden = makeTemplate("Hidden", false);
    pw::SceneObject* go = SpawnerHelper::CreateAndDestroy(world, {}, nullptr, hidden, false, 0.0f);
    ASSERT_NE(go, nullptr);
    // A new instance takes its active flag from the template, while one taken from the queue is
    // switched on whatever the template says.
    EXPECT_FALSE(go->active());
    world.step(1.0f / 120.0f);
    EXPECT_EQ(SpawnerHelper::CreateSpawner(world, {}, nullptr, hidden, false), go);
    EXPECT_TRUE(go->active());
}

TEST_F(SpawnerHelperTest, DestroyedQueuedObjectIsReplacedOneEntryPerRequest) {
    pw::SceneObject* a = SpawnerHelper::CreateAndDestroy(world, {}, nullptr, coin, false, 0.0f);
    pw::SceneObject* b = SpawnerHelper::CreateAndDestroy(world, {}, nullptr, coin, false, 0.0f);
    world.step(1.0f / 120.0f);
    ASSERT_EQ(queued("Coin"), 2u);
    world.destroy(*a);
    // Lets the destruction take effect. The queue then has a dead entry at its head, with b behind
    // it.
    world.step(1.0f / 120.0f);

    pw::SceneObject* replacement = SpawnerHelper::CreateSpawner(world, {}, nullptr, coin, false);
    ASSERT_NE(replacement, nullptr);
    // The request uses up the dead entry and makes a new object for it, without moving on to b.
    // The next request then finds b.
    EXPECT_NE(replacement, b);
    EXPECT_TRUE(replacement->active());
    EXPECT_EQ(SpawnerHelper::CreateSpawner(world, {}, nullptr, coin, false), b);
}

TEST_F(SpawnerHelperTest, ObjectDestroyedWhilePendingIsNotPooled) {
    pw::SceneObject* go = SpawnerHelper::CreateAndDestroy(world, {}, nullptr, coin, false, 0.5f);
    // From here the pointer must not be followed. The pending return has to notice that its object
    // is gone when the delay ends.
    world.destroy(*go);
    stepSeconds(0.6);
    EXPECT_EQ(queued("Coin"), 0u);
}

TEST_F(SpawnerHelperTest, TemplatesOfOneNameShareAQueue) {
    pw::Template other = makeTemplate("Coin");
    other.root.with("PlacementProbe");  // a different tree under the same name
    pw::SceneObject* go = SpawnerHelper::CreateAndDestroy(world, {}, nullptr, coin, false, 0.0f);
    world.step(1.0f / 120.0f);
    // The queue is found by name alone, so this request gets the instance built from coin,
    // although the template passed in has a different tree.
    EXPECT_EQ(SpawnerHelper::CreateSpawner(world, {}, nullptr, other, false), go);
}

TEST_F(SpawnerHelperTest, ReusedObjectKeepsItsParentForLocalPlacement) {
    pw::SceneObject& first = world.createObject("First");
    first.transform().setPosition({10.0f, 0.0f, 0.0f});
    pw::SceneObject& second = world.createObject("Second");
    second.transform().setPosition({-10.0f, 0.0f, 0.0f});
    pw::SceneObject* go = SpawnerHelper::CreateAndDestroy(world, {}, &first.transform(), coin, true, 0.0f);
    world.step(1.0f / 120.0f);
    // The parent argument has no effect on a reused object. The local x of 1 counts from the first
    // parent at 10 and gives 11; under the second it would be -9.
    EXPECT_EQ(SpawnerHelper::CreateSpawner(world, {1.0f, 0.0f, 0.0f}, &second.transform(), coin, true), go);
    EXPECT_EQ(go->transform().parent(), &first.transform());
    EXPECT_EQ(go->transform().position(), (pw::Vec3{11.0f, 0.0f, 0.0f}));
}

TEST_F(SpawnerHelperTest, InterfaceObjectKeepsTheTemplatePlacementUnderItsParent) {
    pw::SceneObject& canvas = world.createObject("Canvas");
    canvas.transform().setPosition({100.0f, 0.0f, 0.0f});
    pw::SceneObject* go = SpawnerHelper::CreateAndDestroyUI(world, &canvas.transform(), coin, 0.0f);
    ASSERT_NE(go, nullptr);
    // Interface requests take no position: the template's placement is kept as the local one,
    // wherever the canvas stands.
    EXPECT_EQ(go->transform().localPosition(), (pw::Vec3{5.0f, 6.0f, 7.0f}));
    world.step(1.0f / 120.0f);
    EXPECT_EQ(SpawnerHelper::CreateUISpawner(world, nullptr, coin), go) << "world and interface objects share one map";
}

// Adds to the pool fixture what toasts need: the interface components and a spawner object that
// holds the toast prefab.
class ToastTest : public SpawnerHelperTest {
protected:
    void SetUp() override {
        SpawnerHelperTest::SetUp();
        pw::registerUiComponents();
        auto prefab = std::make_shared<pw::Template>();
        // Only the root is named, not the template itself, and finished toasts are still queued
        // under "Toast".
        prefab->root.name = "Toast";
        prefab->root.with("UiCanvas").with("UiRect", {{"sizeDelta", {400, 80}}});
        prefab->root.child("Text").with("UiRect").with("UiLabel", {{"text", "placeholder"}});
        // CreateToast is given only the world, so the prefab has to come from a SpawnerHelper
        // component living in it.
        world.createObject("Spawner").addComponent<SpawnerHelper>().toastPrefab = prefab;
    }
    static std::string textOf(pw::SceneObject* toast) { return toast->componentInChildren<pw::UiLabel>()->text; }
};

TEST_F(ToastTest, ToastShowsItsTextAtTheBottomCentreForItsTime) {
    SpawnerHelper::CreateToast(world, "Saved!", 1.0f);
    pw::SceneObject* toast = SpawnerHelper::CurrentToast(world);
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->name(), "Toast");
    EXPECT_EQ(textOf(toast), "Saved!");
    const pw::UiRect* rect = toast->component<pw::UiRect>();
    // The prefab sets no anchors, so these come from the helper. Equal minimum and maximum pin the
    // toast to one point, the middle of the bottom edge, and it sits 100 above that.
    EXPECT_EQ(rect->anchorMin(), (pw::Vec2{0.5f, 0.0f}));
    EXPECT_EQ(rect->anchorMax(), (pw::Vec2{0.5f, 0.0f}));
    EXPECT_EQ(rect->anchoredPosition(), (pw::Vec2{0.5f, 100.0f}));
    stepSeconds(0.9);
    EXPECT_TRUE(toast->active());
    // Together with the 0.9 s before, this brackets the one-second lifetime from both sides.
    stepSeconds(0.2);
    EXPECT_FALSE(toast->active());
    EXPECT_EQ(queued("Toast"), 1u);
}

TEST_F(ToastTest, SecondToastIsANewObjectAndTheFirstKeepsItsOwnTime) {
    SpawnerHelper::CreateToast(world, "one", 1.0f);
    pw::SceneObject* first = SpawnerHelper::CurrentToast(world);
    stepSeconds(0.5);
    SpawnerHelper::CreateToast(world, "two", 1.0f);
    pw::SceneObject* second = SpawnerHelper::CurrentToast(world);
    ASSERT_NE(second, first);
    EXPECT_EQ(second->component<pw::UiRect>()->anchoredPosition(), first->component<pw::UiRect>()->anchoredPosition());
    // The clock is now at 1.1 s. The first toast ended at 1.0 and the second, begun at 0.5, runs
    // until 1.5, so the new toast neither extended nor cut short the old one.
    stepSeconds(0.6);
    EXPECT_FALSE(first->active());
    EXPECT_TRUE(second->active());
    stepSeconds(0.5);
    EXPECT_EQ(queued("Toast"), 2u) << "each toast queued once";

    // The next two toasts get the two pooled objects, not one object twice.
    SpawnerHelper::CreateToast(world, "three", 1.0f);
    pw::SceneObject* third = SpawnerHelper::CurrentToast(world);
    SpawnerHelper::CreateToast(world, "four", 1.0f);
    EXPECT_NE(SpawnerHelper::CurrentToast(world), third);
    // The third toast is still showing, so the fourth must take the other pooled object and leave
    // this text as it was.
    EXPECT_EQ(textOf(third), "three");
}

} // namespace
