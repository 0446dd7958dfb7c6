// One whole level, headless, through the scene start-up and the pointer input path: title, talk,
// camera slide, posing by drags, the win timeline, the tap action, and the completion button that
// saves the next level and reloads the scene.

#include "engine/core/Instantiator.h"
#include "engine/core/Input.h"
#include "engine/physics/CollidableSphere.h"
#include "engine/render/Material.h"
#include "game/gameplay/CameraFollow.h"
#include "tests/game/story/StoryStage.h"
#include "game/ui/UIGameComplete.h"
#include "game/ui/UIPlaySgp.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace story_test {
namespace {

using GameAssets::Scripts::GamePlay::InverseKinematic;
using GameAssets::Scripts::GameUI::UIGameComplete::UIGameComplete;
using GameAssets::Scripts::GameUI::UIPlay::GamePlay::UIPlaySgp;
using pw::Vec3;

class LevelPlaythroughTest : public StoryStage {
protected:
    void SetUp() override {
        StoryStage::SetUp();
        world = std::make_unique<pw::World>();
        world->setScreenSize({1080, 1920});
        world->addScene("Level", [this](pw::World&) {
            buildLevel();
            return true;
        });
        ASSERT_TRUE(world->loadSceneNow("Level"));
    }

    // In creation order: stage, save record, screens, the player rig, the bystanders.
    void buildLevel() {
        posing_test::buildStage(*world);
        camera = pw::Camera::main(*world);
        camera->transform().setPosition({-3.0f, 1.0f, -10.0f});
        world->createObject("UserData").addComponent<UserDataManager>();
        buildScreens();
        buildPlayer();
        near = &makeNpc("NearBystander", {2.0f, 0.0f, 6.0f}, true);
        far = &makeNpc("FarBystander", {6.0f, 0.0f, 4.0f}, false, 30.0f);
        far->animator->states[1].clip = clip(3.0f, false);  // ends its talk a second after the near one
    }

    // Player/PlayerPose/Hips with the chains HandR and HandL, each with a marker on its end;
    // Player/TargetPose/Hips with the same names, bent, and markers on the ends.
    void buildPlayer() {
        pw::SceneObject& root = make("Player");
        root.setOwnActive(false);
        auto& controller = root.addComponent<pw::AnimationController>();
        giveStoryStates(controller);
        controller.setEnabled(false);
        pw::SceneObject& pose = make("PlayerPose", {}, &root.transform());
        pw::SceneObject& hips = make("Hips", {0, 1, 0}, &pose.transform());
        for (const float side : {1.0f, -1.0f}) {
            const std::string name = side > 0 ? "HandR" : "HandL";
            auto& ik = posing_test::makeChain(*world, name, {{side, 1, 0}, {side, 2, 0}, {side, 3, 0}}, &hips.transform());
            make("Marker" + name, ik.transform().position(), &ik.transform()).addComponent<pw::CollidableSphere>().radius = 0.1f;
        }
        pw::SceneObject& targetPose = make("TargetPose", {}, &root.transform());
        pw::SceneObject& targetHips = make("Hips", {0, 1, 0}, &targetPose.transform());
        for (const float side : {1.0f, -1.0f}) {
            const std::string name = side > 0 ? "HandR" : "HandL";
            pw::SceneObject& j0 = make(name + "0", {side, 1, 0}, &targetHips.transform());
            pw::SceneObject& j1 = make(name + "1", {side * 1.8f, 1.6f, 0}, &j0.transform());
            pw::SceneObject& end = make(name, goal(side), &j1.transform());
            make("Marker" + name, goal(side), &end.transform()).addComponent<pw::CollidableSphere>().radius = 0.1f;
        }
        pw::SceneObject& marker = make("Vongtron", {}, &root.transform());
        marker.setOwnActive(false);
        volume = &make("PostProcess").addComponent<pw::EffectVolume>();
        body = &make("Body", {}, &root.transform()).addComponent<pw::MeshVisual>();
        body->material().setFloat("_Outline", 1.0f);

        player = &root.addComponent<Player>();
        player->playerPose = pose.transform();
        player->playerPoseHip = hips.transform();
        player->finalPoseHip = targetHips.transform();
        player->vongtron = marker.transform();
        player->canvasLv = make("CanvasLv");
        player->canvasLv2 = make("CanvasLv2");
        player->uitalk = make("Talk");
        player->uitalk->setOwnActive(false);
        player->cameraMove = {0.0f, 2.0f, -8.0f};
        player->cameraRotation = {10.0f, 0.0f, 0.0f};
        player->ppvolume = volume;
        player->body = body;
        root.setOwnActive(true);
    }

    static Vec3 goal(float side) { return {side * 1.8f, 2.6f, 0.0f}; }

    pw::Vec2 screenOf(Vec3 p) const {
        const Vec3 s = camera->worldToScreen(p);
        return {s.x, s.y};
    }
    void tap(pw::Vec2 at) {
        world->input().setPointerPosition(at);
        world->input().pointerDown();
        steps(1);
        world->input().pointerUp();
        steps(1);
    }
    void drag(const std::string& handleName, Vec3 to) {
        pw::SceneObject* handle = world->findObject("Drag Control " + handleName);
        ASSERT_NE(handle, nullptr) << handleName;
        const Vec3 from = handle->transform().position();
        world->input().setPointerPosition(screenOf(from));
        world->input().pointerDown();
        steps(1);
        for (int i = 1; i <= 10; ++i) {
            world->input().setPointerPosition(screenOf(Vec3::lerp(from, to, static_cast<float>(i) / 10.0f)));
            steps(1);
        }
        seconds(0.25f);  // held while the bar catches up, as a player would
        world->input().pointerUp();
        steps(1);
    }
    std::string title() {
        return screen<UIPlaySgp>().object().transform().findDescendant("Title")->object().component<pw::UiLabel>()->text;
    }
    /// Steps until `seen` holds (at most `limit` seconds); the game time at which it first held.
    template <class F>
    std::optional<float> until(F seen, float limit) {
        for (int i = 0; i < static_cast<int>(limit * 120.0f); ++i) {
            if (seen()) return time();
            steps(1);
        }
        return seen() ? std::optional<float>(time()) : std::nullopt;
    }

    /// From the title to a pose within the finish threshold, with no checks on the way.
    void poseToFinish() {
        tap(TAP_TO_PLAY);
        Raises<&GameEvent::Lists::OnInitiation> initiations{*world};
        ASSERT_TRUE(until([&] { return initiations.count > 0; }, 6.0f));
        seconds(1.5f);
        drag("HandR", goal(1.0f));
        drag("HandL", goal(-1.0f));
    }
    bool wonPose() const {
        const pw::Transform& targetEnd = *player->finalPoseHip->findDescendant("HandR");
        return pw::Vec3::approxEqual(player->playerPoseHip->findDescendant("HandR")->position(), targetEnd.position(), 1e-4f);
    }

    Player* player = nullptr;
    Npc* near = nullptr;
    Npc* far = nullptr;
    pw::EffectVolume* volume = nullptr;
    pw::MeshVisual* body = nullptr;
};

TEST_F(LevelPlaythroughTest, OneLevelFromTheTitleToTheNextLevel) {
    world->input().setMousePresent(true);
    steps(1);
    EXPECT_EQ(title(), "Level 1");

    // 1. Tap to play: the title goes, everyone talks.
    Raises<&GameEvent::Lists::OnInitiation> initiations{*world};
    Raises<&GameEvent::Lists::OnCameraMove> cameraMoves{*world};
    tap(TAP_TO_PLAY);
    EXPECT_FALSE(screen<UIPlaySgp>().object().ownActive());
    EXPECT_TRUE(player->uitalk->ownActive());
    EXPECT_EQ(state(*near), 1);
    EXPECT_EQ(state(*far), 1);
    const float talkStart = time();

    // 2. The first talk to end slides the camera to x = 0, then the round starts, once.
    const auto slideStarts = until([&] { return camera->transform().position().x != -3.0f; }, 3.0f);
    ASSERT_TRUE(slideStarts);
    EXPECT_NEAR(*slideStarts - talkStart, TALK_SECONDS, 0.05f);
    ASSERT_TRUE(until([&] { return initiations.count > 0; }, 1.0f));
    EXPECT_EQ(camera->transform().position().x, 0.0f);
    seconds(1.5f);
    EXPECT_EQ(cameraMoves.count, 2) << "both bystanders raised it";
    EXPECT_EQ(initiations.count, 1);

    // 3. Handles and the in-round screen.
    UIGameStart& round = screen<UIGameStart>();
    EXPECT_TRUE(round.object().active());
    ASSERT_NE(world->findObject("Drag Control HandR"), nullptr);
    ASSERT_NE(world->findObject("Drag Control HandL"), nullptr);

    // 4. Drags bring the pose within the finish threshold; the release shows the finish button.
    drag("HandR", goal(1.0f));
    EXPECT_FALSE(round.tapToFinish->object().ownActive()) << "one hand is not enough";
    drag("HandL", goal(-1.0f));
    EXPECT_LT(player->AllDistance(), 0.125f);
    ASSERT_TRUE(round.tapToFinish->object().ownActive());

    // 5. Finish: the win timeline with the defaults.
    Raises<&GameEvent::Lists::OnStartMove> startMoves{*world};
    world->input().setPointerPosition(TAP_TO_FINISH);
    world->input().pointerDown();
    steps(1);
    world->input().pointerUp();
    world->step(FRAME);
    const float won = time();
    EXPECT_EQ(UserDataManager::Instance(*world)->userDataSave.level, 1) << "the win commits the level at once";
    const pw::Transform& targetEnd = *player->finalPoseHip->findDescendant("HandR");
    EXPECT_TRUE(pw::Vec3::approxEqual(player->playerPoseHip->findDescendant("HandR")->position(), targetEnd.position(), 1e-4f))
        << "snapped at 0 s";
    const auto bloom = until([&] { return volume->profile.bloom.intensity > 0.0f; }, 1.5f);
    const Vec3 cameraBefore = camera->transform().position();
    const auto cameraGoes = until([&] { return camera->transform().position() != cameraBefore; }, 1.5f);
    const auto tapShown = until([&] { return round.tapToHeek->object().ownActive(); }, 1.0f);
    ASSERT_TRUE(bloom && cameraGoes && tapShown);
    EXPECT_NEAR(*bloom - won, 1.0f, 0.03f);
    EXPECT_NEAR(*cameraGoes - won, 2.0f, 0.03f);
    EXPECT_NEAR(*tapShown - won, 2.25f, 0.03f);
    EXPECT_EQ(volume->profile.bloom.intensity, 105.0f);
    EXPECT_EQ(body->material().getFloat("_Outline"), 0.0f);
    EXPECT_TRUE(pw::Vec3::approxEqual(camera->transform().position(), player->cameraMove));
    EXPECT_EQ(startMoves.count, 1);
    EXPECT_EQ(state(*far), 2) << "the walker walks";
    EXPECT_EQ(state(*near), 1) << "move set: it stays";

    // 6. The tap button: the tap action reaches the near bystander only, then the completion screen.
    pw::Log::clear();
    seconds(0.5f);
    tap(TAP_TO_HEEK);
    EXPECT_TRUE(near->heek);
    EXPECT_FALSE(far->heek);
    EXPECT_EQ(logCount("be heek"), 1u);
    EXPECT_EQ(player->animator->integer("State"), 1);
    EXPECT_TRUE(screen<UIGameComplete>().object().active());

    // 7. The completion button reloads without raising the level again; the new title reads Level 2.
    tap(NEXT_LEVEL);
    EXPECT_EQ(UserDataManager::Instance(*world)->userDataSave.level, 1);
    EXPECT_FALSE(UIPlaySgp::CameraMoveStarted(*world)) << "the old title cleared the flag";
    steps(1);
    EXPECT_EQ(title(), "Level 2");
    EXPECT_TRUE(screen<UIPlaySgp>().object().active());
}

// The replay button resets the pose; pressed under the celebration it would end the level standing.
TEST_F(LevelPlaythroughTest, ReplayIsGoneOnceFinishIsPressed) {
    poseToFinish();
    UIGameStart& round = screen<UIGameStart>();
    ASSERT_TRUE(round.tapToFinish->object().ownActive());
    ASSERT_TRUE(round.tapToReplay->object().ownActive());
    tap(TAP_TO_FINISH);
    round.tapToFinish->firePress();
    EXPECT_EQ(UserDataManager::Instance(*world)->userDataSave.level, 1) << "a second finish commits nothing more";
    EXPECT_FALSE(round.tapToReplay->object().ownActive()) << "hidden with the finish";
    ASSERT_TRUE(wonPose());

    tap(TAP_TO_REPLAY);
    round.tapToReplay->firePress();  // even a press that reaches it some other way
    seconds(3.0f);
    EXPECT_TRUE(wonPose()) << "the pose stays won";
    EXPECT_TRUE(round.tapToHeek->object().ownActive()) << "the celebration went on to the tap button";
}

} // namespace
} // namespace story_test
