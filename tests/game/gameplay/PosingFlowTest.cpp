// The round through the real input path: a rig built in code, a pointer press on a handle, a drag
// over several frames and a release, with the screen manager, the in-round screen and the player.

#include "engine/core/World.h"
#include "engine/core/Input.h"
#include "engine/physics/CollidableSphere.h"
#include "engine/render/SpriteVisual.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLabel.h"
#include "game/core/GameEvent.h"
#include "game/gameplay/DragControl.h"
#include "game/gameplay/Player.h"
#include "game/ui/UIGameStart.h"
#include "game/ui/UIManager.h"
#include "tests/game/gameplay/PosingRig.h"

#include <gtest/gtest.h>

namespace {

using namespace posing_test;
using GameAssets::Scripts::GameEvent::GameEvent;
using GameAssets::Scripts::GameManager::UIManager;
using GameAssets::Scripts::GamePlay::DragControl;
using GameAssets::Scripts::GamePlay::Player::Player;
using GameAssets::Scripts::GameUI::UIGameStart::UIGameStart;
using GameAssets::Scripts::General::UIType;
using pw::Vec3;

std::shared_ptr<const pw::Template> iconHandle() {
    auto handle = std::make_shared<pw::Template>();
    handle->root.name = "Handle";
    // Gives the handle an area that a pointer press can hit; without it the drag tests could not
    // pick the handle up.
    handle->root.with("PointerCircle", {{"radius", 0.3f}});
    // The component's references are given as the name of the child object below: one is used as
    // the icon's transform, the other as its sprite.
    handle->root.with("DragControl", {{"icon", "Icon"}, {"icRenderer", "Icon"}});
    handle->root.child("Icon").with("SpriteVisual");
    return handle;
}

class PosingFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerTypes();
        // The handle template asks for this component by name, so the name must be registered
        // before Init makes a handle from the template.
        pw::ComponentTypes::global().add<pw::SpriteVisual>("SpriteVisual");
        pw::Log::clear();
        buildStage(world);
        buildScreen();
        buildCharacter();
    }

    // Creates a child of the screen object with one component. The active state is set before the
    // component is added, so a part that starts hidden is never briefly active.
    template <class T>
    T& part(pw::SceneObject& screenObject, const char* name, bool active = true) {
        pw::SceneObject& o = world.createObject(name, &screenObject.transform());
        o.setOwnActive(active);
        return o.addComponent<T>();
    }

    void buildScreen() {
        pw::SceneObject& object = world.createObject("GameStart");
        object.setOwnActive(false);  // set up on first show, like a screen that starts hidden
        screen = &object.addComponent<UIGameStart>();
        screen->uiType = UIType::UIGameStart;
        screen->percentComplete = 99.9f;  // full bar from 0.1 world units of summed distance
        bar = &part<pw::UiImage>(object, "Fill");
        bar->filled = true;
        bar->setFillAmount(0.0f);
        label = &part<pw::UiLabel>(object, "Label");
        finish = &part<pw::UiButton>(object, "Finish", false);
        replay = &part<pw::UiButton>(object, "Replay");
        screen->imgCompleteFill = bar;
        screen->txtComplete = label;
        screen->tapToFinish = finish;
        screen->tapToReplay = replay;
        pw::SceneObject& managerObject = world.createObject("UIManager");
        // Kept inactive until uis and uiAwake are filled in, so the manager starts with its full
        // configuration.
        managerObject.setOwnActive(false);
        auto& manager = managerObject.addComponent<UIManager>();
        manager.uis = {&object};
        manager.uiAwake = UIType::None;
        managerObject.setOwnActive(true);
    }

    // Hips > Upper (1,0,0) > Lower (1,1,0) > Hand (1,2,0) with a marker; the target pose's marker at (2,1.5,0).
    void buildCharacter() {
        // Inactive while it is being built: the player collects chains and markers and records the
        // pose when it is created, so the rig and playerPoseHip must be complete before the
        // activation at the end.
        pw::SceneObject& character = world.createObject("Character");
        character.setOwnActive(false);
        pw::SceneObject& pose = world.createObject("PlayerPose", &character.transform());
        pw::SceneObject& hips = world.createObject("Hips", &pose.transform());
        arm = &makeChain(world, "Hand", {{1, 0, 0}, {1, 1, 0}, {1, 2, 0}}, &hips.transform());
        arm->dragControlPrefab = iconHandle();
        // A child with no offset of its own, so it sits on the hand and moves with it. It shares
        // the name "Marker" with the goal's marker because markers are paired by name.
        world.createObject("Marker", &arm->transform()).addComponent<pw::CollidableSphere>();
        pw::SceneObject& finalPose = world.createObject("FinalPose", &character.transform());
        pw::SceneObject& goal = world.createObject("Marker", &finalPose.transform());
        goal.transform().setPosition(GOAL);
        goal.addComponent<pw::CollidableSphere>();
        player = &character.addComponent<Player>();
        player->playerPoseHip = &hips.transform();
        character.setOwnActive(true);
    }

    // Drops the depth that worldToScreen returns in z; a pointer position has only x and y.
    pw::Vec2 screenOf(Vec3 p) const {
        const Vec3 s = world.findFirst<pw::Camera>()->worldToScreen(p);
        return {s.x, s.y};
    }
    // Each call is one frame of input, so a drag is a series of these calls.
    void pointerTo(pw::Vec2 p) {
        world.input().setPointerPosition(p);
        world.step(FRAME);
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) world.step(FRAME);
    }
    // Looks the handle up by name without a check, so it may be called only after the round has
    // opened and the handle exists.
    pw::SpriteVisual& iconSprite() { return *world.findObject("Drag Control Hand")->component<DragControl>()->icRenderer; }
    pw::Transform& icon() { return *world.findObject("Drag Control Hand")->component<DragControl>()->icon; }

    // From the first joint at (1,0,0) this is sqrt(1 + 2.25), about 1.8, away, within the arm's
    // length of 2. From the hand's start at (1,2,0) it is about 1.12.
    static constexpr Vec3 GOAL{2.0f, 1.5f, 0.0f};
    pw::World world;
    UIGameStart* screen = nullptr;
    pw::UiImage* bar = nullptr;
    pw::UiLabel* label = nullptr;
    pw::UiButton* finish = nullptr;
    pw::UiButton* replay = nullptr;
    InverseKinematic* arm = nullptr;
    Player* player = nullptr;
};

TEST_F(PosingFlowTest, CreationSnapshotsThePoseAndInitiationOpensTheRound) {
    EXPECT_TRUE(pw::Log::contains("Saved transform: {"));
    EXPECT_EQ(player->inverseKinematics.size(), 1u);
    // One marker is on the hand and one in the target pose.
    EXPECT_EQ(player->colliders.size(), 2u);
    EXPECT_FALSE(screen->object().ownActive()) << "uiAwake None hides the in-round screen";
    GameEvent::DoInitiation(world);
    EXPECT_TRUE(screen->object().active());
    ASSERT_NE(world.findObject("Drag Control Hand"), nullptr);
}

TEST_F(PosingFlowTest, PressDragAndReleaseThroughTheInputPathPoseTheArmAndFillTheBar) {
    GameEvent::DoInitiation(world);
    world.step(FRAME);
    pw::Transform& handle = world.findObject("Drag Control Hand")->transform();
    const Vec3 start = handle.position();
    pw::Input& input = world.input();
    input.setMousePresent(true);
    input.setPointerPosition(screenOf(start) + pw::Vec2(2, -3));  // off the centre: the grab offset stays
    input.pointerDown();
    world.step(FRAME);
    EXPECT_TRUE(player->haschance);
    EXPECT_TRUE(pw::Color::approxEqual(iconSprite().color, pw::Color32(253, 152, 177, 255).toColor()));

    // Beyond the chain's reach the icon sits, small, on the chain's end at z -4.
    pointerTo(screenOf({4, 2, 0}));
    // About 3.8 from the first joint against a length of 2, so the arm is stretched with its end
    // near (2.7, 1.06, 0) while the handle follows the pointer further out.
    pointerTo(screenOf({4.2f, 2, 0}));
    // No parent means the icon has left the handle; otherwise it would be carried along beyond the
    // arm's reach.
    EXPECT_EQ(icon().parent(), nullptr);
    EXPECT_EQ(icon().localScale(), Vec3(0.135f, 0.135f, 0.135f));
    EXPECT_NEAR(icon().position().z, -4.0f, 1e-5f);
    EXPECT_NEAR(icon().position().x, arm->transform().position().x, 1e-4f);

    // Moves back in ten equal steps, t from 0.1 to 1. The same (2, -3) pixels as at the press are
    // added, so the kept grab offset cancels out and the handle itself lands on GOAL.
    for (int i = 1; i <= 10; ++i) pointerTo(screenOf(Vec3::lerp({4.2f, 2, 0}, GOAL, i / 10.0f)) + pw::Vec2(2, -3));
    frames(30);  // the bar's animations finish
    EXPECT_EQ(icon().parent(), &handle) << "back within reach, the icon rides on the handle";
    EXPECT_NEAR(handle.position().z, start.z, 1e-3f) << "dragged at the press depth";
    EXPECT_LT(Vec3::distance(arm->transform().position(), GOAL), 0.01f) << "the chain bent to the goal";
    EXPECT_TRUE(pw::Log::contains("di:"));
    EXPECT_TRUE(pw::Log::contains(",percentComplete:"));
    // The hand is now less than 0.01 from the goal, well inside the 0.1 that already counts as
    // complete, so the bar is full although the distance is not exactly 0.
    EXPECT_GT(bar->fillAmount(), 0.99f);
    EXPECT_EQ(label->text, "100.0%");
    EXPECT_FALSE(finish->object().ownActive()) << "the finish button waits for the release";

    input.pointerUp();
    world.step(FRAME);
    EXPECT_TRUE(finish->object().ownActive());
    EXPECT_EQ(iconSprite().color, pw::Color::white());
    EXPECT_TRUE(Vec3::approxEqual(handle.position(), arm->transform().position(), 2 * arm->delta)) << "on the end, up to the solve that follows in the frame";
    // The release puts the icon back at its resting place under the handle, in front of it on z.
    EXPECT_EQ(icon().localPosition(), Vec3(0, 0, -4));

    // Replay: pose, bar, label and finish button go back to the start.
    replay->firePress();
    // No frame is stepped after the press on replay, so the reset of pose, handle, bar and button
    // has to happen within the press call itself.
    EXPECT_TRUE(Vec3::approxEqual(arm->transform().position(), {1, 2, 0}, 1e-4f));
    EXPECT_TRUE(Vec3::approxEqual(handle.position(), {1, 2, 0}, 1e-4f));
    EXPECT_EQ(bar->fillAmount(), 0.0f);
    EXPECT_EQ(label->text, "0%");
    EXPECT_FALSE(finish->object().ownActive());
}

TEST_F(PosingFlowTest, TheHandleNeverLeavesTheCameraView) {
    GameEvent::DoInitiation(world);
    world.step(FRAME);
    pw::Transform& handle = world.findObject("Drag Control Hand")->transform();
    pw::Input& input = world.input();
    input.setMousePresent(true);
    input.setPointerPosition(screenOf(handle.position()));
    input.pointerDown();
    world.step(FRAME);
    // Far off the left side of the screen. The handle should stop at the view's left border,
    // viewport x = 0, and keep its depth of 10 from the camera.
    pointerTo({-500.0f, 100.0f});
    const Vec3 viewport = world.findFirst<pw::Camera>()->worldToViewport(handle.position());
    EXPECT_NEAR(viewport.x, 0.0f, 1e-4f);
    EXPECT_NEAR(viewport.z, 10.0f, 1e-3f);
}

TEST_F(PosingFlowTest, ReplayOnlyAfterAPressAndByTheFirstMatchingName) {
    GameEvent::DoInitiation(world);
    pw::Transform& lower = *arm->transform().parent();
    lower.setLocalPosition({5, 5, 5});
    player->Replay();
    EXPECT_EQ(lower.localPosition(), Vec3(5, 5, 5)) << "no press since the last replay";
    // Stands in for a press on a handle, which is what normally sets this flag.
    player->haschance = true;
    player->Replay();
    EXPECT_TRUE(Vec3::approxEqual(lower.position(), {1, 1, 0}, 1e-5f));
    // Replay uses the flag up, so a further replay does nothing until the next press.
    EXPECT_FALSE(player->haschance);
    EXPECT_TRUE(arm->ownEnabled());

    // Every transform of a name takes the first record of that name; one without a record stays.
    lower.object().setName("Hand0");
    // The previous replay cleared the flag, so it has to be set again. The lower joint now carries
    // the upper joint's name, and the first match gives it local (1,0,0) in place of its own
    // (0,1,0).
    player->haschance = true;
    player->Replay();
    EXPECT_TRUE(Vec3::approxEqual(lower.localPosition(), {1, 0, 0}, 1e-5f)) << "the upper arm's record";
    lower.object().setName("Nobody");
    // Displaced once more, so that a joint left alone can be told from one that was restored.
    lower.setLocalPosition({5, 5, 5});
    player->haschance = true;
    player->Replay();
    EXPECT_EQ(lower.localPosition(), Vec3(5, 5, 5));
}

TEST_F(PosingFlowTest, FinishButtonFollowsTheEightyPercentRule) {
    GameEvent::DoInitiation(world);
    struct Case {
        float fill;
        bool shown;
    };
    // The limit is inclusive: 0.8 shows the button and 0.79 does not. Shown and hidden alternate,
    // so each call has to switch the button and cannot pass on the state left by the case before.
    for (const Case c : {Case{0.8f, true}, Case{0.79f, false}, Case{1.0f, true}, Case{0.0f, false}}) {
        bar->setFillAmount(c.fill);
        screen->Heek();
        EXPECT_EQ(finish->object().ownActive(), c.shown) << c.fill;
    }
    // Exactly one listener, so opening the round has not subscribed the screen twice.
    EXPECT_EQ(GameEvent::Of(world).OnTestWin.size(), 1u) << "the screen listens to the test key once set up";
}

TEST_F(PosingFlowTest, MeasurePairsMarkersByIndexAndName) {
    // Two markers: one pair, distance from the hand (1,2,0) to the goal.
    GameEvent::DoCheckWin(world);
    // The expected sum is the one pair's distance, sqrt(1 + 0.25), about 1.118.
    EXPECT_NEAR(player->AllDistance(), Vec3::distance({1, 2, 0}, GOAL), 1e-5f);
    EXPECT_TRUE(pw::Log::contains("di:"));

    // A third marker makes the count odd: index 0 pairs with 1 (same name), the last is left out.
    pw::SceneObject& extra = world.createObject("Other", &world.findObject("FinalPose")->transform());
    extra.addComponent<pw::CollidableSphere>();
    // Added by hand, because the player filled its list when it was created and does not know this
    // marker.
    player->colliders.emplace_back(extra.component<pw::CollidableSphere>());
    GameEvent::DoCheckWin(world);
    EXPECT_NEAR(player->AllDistance(), Vec3::distance({1, 2, 0}, GOAL), 1e-5f) << "index 0 pairs with 1; the last is left out";

    // Names that differ add nothing.
    player->colliders.pop_back();
    // Child 0 is still the goal's marker, since "Other" was added after it; taking "Other" off the
    // player's list did not remove it from the scene.
    world.findObject("FinalPose")->transform().child(0).object().setName("Elsewhere");
    GameEvent::DoCheckWin(world);
    // Exactly 0 after the earlier 1.118 shows that each measurement starts its sum afresh.
    EXPECT_EQ(player->AllDistance(), 0.0f);
}

} // namespace
