/*
 * Exercises the RigidbodyHelper functions against a live World, so the checks read the state the
 * engine really ends up with. The fixture registers the game components, empties the log and
 * builds bodies; a test then calls a helper and inspects velocities, flags, spawned objects or
 * callback counters. The MoveDirection tests go through input: they feed a pointer edge or a touch
 * list, step the world once, and only then call the helper. That order matters, because the
 * callback it picks depends on the input state of the current frame.
 */
#include "engine/core/Instantiator.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/physics/CollidableBox.h"
#include "engine/physics/CollidableSphere.h"
#include "engine/physics/SolidBody.h"
#include "engine/render/Camera.h"
#include "game/GameComponents.h"
#include "game/core/GameManager.h"
#include "game/helpers/RigidbodyHelper.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using GameAssets::Scripts::GameHelper::RigidbodyHelper;
using pw::Vec3;

// Gives the template and its root the same name, so an instance's name tells which template it was
// made from. The tree has no components or children.
std::shared_ptr<pw::Template> named(const std::string& name) {
    auto t = std::make_shared<pw::Template>();
    t->name = name;
    t->root.name = name;
    return t;
}

class RigidbodyHelperTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameAssets::Scripts::RegisterGameComponents();
        // The log is global and outlives the fixture's world. Without this, a message from an
        // earlier test could satisfy the check for missing templates.
        pw::Log::clear();
    }

    // Builds a sphere-shaped body at a world position. The collider sits on the same object and
    // can be reached through rb.object(). The world owns that object, so the reference is good
    // only while the object lives.
    pw::SolidBody& body(Vec3 at) {
        pw::SceneObject& go = world.createObject("Body");
        go.transform().setPosition(at);
        go.addComponent<pw::CollidableSphere>().radius = 0.5f;
        return go.addComponent<pw::SolidBody>();
    }
    /// The mouse this frame: down (held from then on), held, or up.
    void frameWithMouse(void (pw::Input::*feed)(), pw::Vec2 at = {270, 480}) {
        world.input().setPointerPosition(at);
        // A null feed sends no edge, so the pointer stays as the last frame left it: held after a
        // down, up after a release.
        if (feed) (world.input().*feed)();
        world.step(1.0f / 120.0f);
    }

    pw::World world;
};

TEST_F(RigidbodyHelperTest, ResetInertiaStopsASpinningFallingBodyDead) {
    pw::SolidBody& rb = body({0, 5, 0});
    // Read before the override below, so the reset is compared with the tensor the engine worked
    // out itself and not with a hard-coded one.
    const pw::InertiaTensor derived = rb.inertiaTensor();
    rb.setVelocity({1, -9, 2});
    rb.setAngularVelocity({3, 0, 1});
    rb.setInertiaTensor(pw::InertiaTensor::diagonal({7, 7, 7}));
    rb.setCenterOfMass({0, 1, 0});
    RigidbodyHelper::ResetInertia(rb);
    EXPECT_EQ(rb.velocity(), Vec3());
    EXPECT_EQ(rb.angularVelocity(), Vec3());
    EXPECT_TRUE(pw::InertiaTensor::approxEqual(rb.inertiaTensor(), derived));
    EXPECT_EQ(rb.centerOfMass(), Vec3());
}

TEST_F(RigidbodyHelperTest, SetAffectGravitySwitchesBodyAndColliderTogether) {
    pw::SolidBody& rb = body({});
    // The lookup by base type finds the sphere that body() added.
    pw::Collidable& c = *rb.object().component<pw::Collidable>();
    // One argument drives both flags: true makes the body kinematic and the collider a trigger,
    // false clears both.
    RigidbodyHelper::SetAffectGravity(rb, c, true);
    EXPECT_TRUE(rb.kinematic);
    EXPECT_TRUE(c.trigger);
    RigidbodyHelper::SetAffectGravity(rb, c, false);
    EXPECT_FALSE(rb.kinematic);
    EXPECT_FALSE(c.trigger);
}

TEST_F(RigidbodyHelperTest, MoveVelocityIsTheGapTimesStepAndSpeed) {
    struct Case {
        Vec3 from, target;
        float speed;
        Vec3 velocity;
    };
    // The expected value is (target - from) x 0.02 x speed. In the fourth row the gap is 2 on x,
    // so 2 x 0.02 x 10 = 0.4. A negative speed drives the body away from the target, and a zero
    // gap or zero speed gives no velocity.
    const Case cases[] = {
        {{1, 2, 3}, {1, 2, 3}, 50.0f, {0, 0, 0}},
        {{0, 0, 0}, {1, 0, 0}, 50.0f, {1, 0, 0}},        // 0.02 x 50 = 1
        {{0, 0, 0}, {100, 0, -100}, 50.0f, {100, 0, -100}}, // no clamp
        {{1, 1, 1}, {3, 1, 1}, 10.0f, {0.4f, 0, 0}},
        {{0, 0, 0}, {1, 0, 0}, -50.0f, {-1, 0, 0}},
        {{0, 0, 0}, {5, 5, 5}, 0.0f, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        // A fresh body for each row, so no velocity carries over from the one before.
        pw::SolidBody& rb = body(c.from);
        RigidbodyHelper::MoveVelocity(rb, c.target, c.speed);
        EXPECT_TRUE(Vec3::approxEqual(rb.velocity(), c.velocity)) << rb.velocity() << " for speed " << c.speed;
    }
}

TEST_F(RigidbodyHelperTest, SpawnerPlacesObjectsInsideTheColliderAndNeverPicksTheLastTemplate) {
    pw::SceneObject& area = world.createObject("Area");
    area.transform().setPosition({5, 5, 0});
    pw::CollidableBox& box = area.addComponent<pw::CollidableBox>();
    // The box spans 4 to 6 on x and y and -1 to 1 on z. It lies away from the world origin, so a
    // local offset used as a world position would fall outside it.
    box.size = {2, 2, 2};

    // With two templates the last is left out, so "A" is the only possible pick.
    const std::vector<pw::SceneObject*> three = RigidbodyHelper::Spawner(box, {named("A"), named("B")}, 3);
    ASSERT_EQ(three.size(), 3u);
    for (pw::SceneObject* go : three) {
        EXPECT_EQ(go->name(), "A");
        EXPECT_EQ(go->transform().parent(), &area.transform());
        EXPECT_TRUE(box.contains(go->transform().position())) << go->transform().position();
    }
    // Of three templates the first two come up, the last never.
    std::set<std::string> seen;
    // Sixty picks make it practically certain that both allowed names turn up, so comparing the
    // whole set does not hinge on luck.
    for (pw::SceneObject* go : RigidbodyHelper::Spawner(box, {named("A"), named("B"), named("C")}, 60)) seen.insert(go->name());
    EXPECT_EQ(seen, (std::set<std::string>{"A", "B"}));
    // A single template is both first and last, and it is still used: leaving out the last applies
    // only when there is more than one.
    EXPECT_EQ(RigidbodyHelper::Spawner(box, {named("Only")}, 2).size(), 2u);

    EXPECT_TRUE(RigidbodyHelper::Spawner(box, {named("A")}, 0).empty());
    // An empty template list gives an empty result and a log message, even though three objects
    // were asked for.
    EXPECT_TRUE(RigidbodyHelper::Spawner(box, {}, 3).empty());
    EXPECT_TRUE(pw::Log::contains("no templates to spawn from"));
}

TEST_F(RigidbodyHelperTest, SpawnerOnAColliderWithoutVolumeUsesItsOnePoint) {
    pw::SceneObject& point = world.createObject("Point");
    point.transform().setPosition({3, 4, 5});
    pw::CollidableBox& flat = point.addComponent<pw::CollidableBox>();
    // With no extent, the only point left in the box is the object's own position, so both spawns
    // must coincide there.
    flat.size = {0, 0, 0};
    const std::vector<pw::SceneObject*> made = RigidbodyHelper::Spawner(flat, {named("A")}, 2);
    ASSERT_EQ(made.size(), 2u);
    EXPECT_TRUE(Vec3::approxEqual(made[0]->transform().position(), {3, 4, 5}));
    EXPECT_TRUE(Vec3::approxEqual(made[1]->transform().position(), {3, 4, 5}));
}

TEST_F(RigidbodyHelperTest, MoveDirectionFollowsTheMouseEdgesTowardsTheOrigin) {
    pw::SolidBody& rb = body({1, 2, 3});
    int begun = 0, moved = 0, ended = 0;
    const auto direction = [&] {
        return RigidbodyHelper::MoveDirection(rb, [&] { ++begun; }, [&] { ++moved; }, [&] { ++ended; }, false);
    };
    frameWithMouse(&pw::Input::pointerDown);
    // With the last argument false the target is the origin, so the direction is (0, 0, 0) - (1,
    // 2, 3). It is neither normalised nor flattened.
    EXPECT_EQ(direction(), Vec3(-1, -2, -3));
    EXPECT_EQ(begun, 1);
    frameWithMouse(nullptr);
    EXPECT_EQ(direction(), Vec3(-1, -2, -3));
    EXPECT_EQ(moved, 1);
    // The body is given a velocity first, so that the zero after the release has to come from the
    // helper.
    rb.setVelocity({4, 0, 0});
    frameWithMouse(&pw::Input::pointerUp);
    direction();
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(rb.velocity(), Vec3()) << "the release stops the body";
    frameWithMouse(nullptr);
    direction();
    EXPECT_EQ(begun + moved + ended, 3) << "no calls while the pointer is up";
}

TEST_F(RigidbodyHelperTest, MoveDirectionPointsAtTheGroundPointFlattened) {
    // A camera straight above (3, _, -2) and a ground whose top is at 0.5.
    pw::TemplateNode camera;
    camera.name = "Main Camera";
    camera.tag = "MainCamera";
    camera.position = {3, 10, -2};
    // Pitched by 90 degrees, the camera looks straight down, so the centre of the screen falls on
    // the ground point right below it.
    camera.rotation = pw::Quat::euler({90, 0, 0});
    camera.with("Camera");
    pw::TemplateNode manager;
    manager.name = "GameManager";
    manager.with("GameManager", {{"camera", "Main Camera"}, {"currentState", "Playing"}});
    // The manager refers to the camera by node name, so both roots are built in the same call.
    ASSERT_TRUE(pw::buildRoots(world, {camera, manager}, "stage").ok());
    pw::SceneObject& ground = world.createObject("Ground");
    ground.addComponent<pw::CollidableBox>().size = {20, 1, 20};
    pw::SolidBody& rb = body({0, 1, 0});
    rb.object().setLayer(2); // rays pass the body itself

    frameWithMouse(&pw::Input::pointerDown, world.screenSize() * 0.5f);
    const Vec3 toGround = RigidbodyHelper::MoveDirection(rb, {}, {}, {}, true);
    // The ray meets the ground at (3, 0.5, -2). The height of that point is set to 0 before the
    // body's position is subtracted, which gives (3, -1, -2): the target is flattened, not the
    // direction. The tolerance allows for rounding in the screen-to-ray conversion.
    EXPECT_TRUE(Vec3::approxEqual(toGround, Vec3(3, 0, -2) - Vec3(0, 1, 0), 1e-3f)) << toGround;

    // Nothing under the pointer: the target is the origin.
    ground.setOwnActive(false);
    frameWithMouse(nullptr, world.screenSize() * 0.5f);
    EXPECT_TRUE(Vec3::approxEqual(RigidbodyHelper::MoveDirection(rb, {}, {}, {}, true), {0, -1, 0}));
}

TEST_F(RigidbodyHelperTest, OverTheInterfaceMoveDirectionIsZeroWithoutCalls) {
    pw::Template screen;
    screen.root.name = "Canvas";
    screen.root.with("UiCanvas");
    // Anchors from 0 to 1 with no size difference stretch the button over the whole canvas, so the
    // default pointer position lies on it.
    screen.root.child("Button")
        .with("UiRect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}})
        .with("UiImage", {{"color", "#FFFFFF"}});
    ASSERT_TRUE(pw::instantiate(world, screen));
    pw::SolidBody& rb = body({1, 2, 3});
    int calls = 0;
    const auto count = [&calls] { ++calls; };
    // The cast is needed because the elements of a braced list in a range-for must share one type,
    // and a bare nullptr has its own.
    for (auto feed : {&pw::Input::pointerDown, static_cast<void (pw::Input::*)()>(nullptr), &pw::Input::pointerUp}) {
        frameWithMouse(feed);
        // Set after the step, so the simulation cannot change the velocity before it is compared.
        rb.setVelocity({1, 0, 0});
        EXPECT_EQ(RigidbodyHelper::MoveDirection(rb, count, count, count, true), Vec3());
        EXPECT_EQ(rb.velocity(), Vec3(1, 0, 0)) << "a release over the interface leaves the body alone";
    }
    EXPECT_EQ(calls, 0);
}

TEST_F(RigidbodyHelperTest, TouchPhasesDriveTheCallbacksAndACancelThrows) {
    pw::SolidBody& rb = body({0, 0, 0});
    int begun = 0, moved = 0, ended = 0;
    const auto direction = [&] {
        return RigidbodyHelper::MoveDirection(rb, [&] { ++begun; }, [&] { ++moved; }, [&] { ++ended; }, false);
    };
    world.step(1.0f / 120.0f);
    direction();
    EXPECT_EQ(begun + moved + ended, 0) << "no touch, no mouse: nothing";
    // Stationary and Moved both count as a move, which is why the four phases end with moved at 2.
    for (pw::TouchPhase phase : {pw::TouchPhase::Began, pw::TouchPhase::Stationary, pw::TouchPhase::Moved, pw::TouchPhase::Ended}) {
        world.input().setTouches({pw::Touch{1, {100, 100}, {}, phase}});
        world.step(1.0f / 120.0f);
        direction();
    }
    EXPECT_EQ(begun, 1);
    EXPECT_EQ(moved, 2);
    EXPECT_EQ(ended, 1);
    world.input().setTouches({pw::Touch{2, {100, 100}, {}, pw::TouchPhase::Canceled}});
    world.step(1.0f / 120.0f);
    // A canceled touch maps to none of the three callbacks. It surfaces as an exception, which a
    // caller polling every frame has to expect.
    EXPECT_THROW(direction(), std::out_of_range);
}

} // namespace
