/*
 * Carries the game from the title to the start of the round. Creation fills in the title text and
 * subscribes to OnCameraMove; a tap hides the object and starts the talk through GameEvent; when
 * OnCameraMove fires, the camera slides to x = 0 and the end of the slide calls DoInitiation. The
 * started flag sits in a world system rather than in the component, so title screens of one world
 * share it, and destruction clears it for the next scene.
 */
#include "game/ui/UIPlaySgp.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/Log.h"
#include "engine/core/RequiredReference.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/motion/Tweens.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiRect.h"
#include "game/core/GameEvent.h"
#include "game/core/GameManager.h"
#include "game/core/Level.h"
#include "game/core/LevelChoice.h"
#include "game/data/UserDataManager.h"

#include <string>

namespace GameAssets::Scripts::GameUI::UIPlay::GamePlay {

using ::GameAssets::Scripts::GameEvent::GameEvent;

namespace {

// The world's slot for the flag: a system that takes part in no phase.
struct CameraMoveFlag final : pw::WorldSystem {
    bool started = false;
    pw::PhaseSet phases() const override { return {}; }
    void runPhase(pw::World&, pw::FramePhase) override {}
};

} // namespace

bool& UIPlaySgp::CameraMoveStarted(pw::World& world) { return world.system<CameraMoveFlag>().started; }

void UIPlaySgp::RegisterFields() {
    pw::ComponentTypes::global()
        .add<UIPlaySgp>("UIPlaySgp")
        .field("uiType", &UIPlaySgp::uiType)
        .field("imgBg", &UIPlaySgp::imgBg)
        .field("btnTapToPlay", &UIPlaySgp::btnTapToPlay)
        .field("rtTitle", &UIPlaySgp::rtTitle)
        .field("rtTapToPlay", &UIPlaySgp::rtTapToPlay)
        .field("minScale", &UIPlaySgp::minScale)
        .field("txtTitle", &UIPlaySgp::txtTitle)
        .field("lerpSpeed", &UIPlaySgp::lerpSpeed)
        .field("bgSpeed", &UIPlaySgp::bgSpeed)
        .field("baseAnchoredY", &UIPlaySgp::baseAnchoredY);
}

void UIPlaySgp::whenCreated() {
    if (pw::UiButton* button = btnTapToPlay.get())
        button->addPressHandler(pw::UiButton::PressHandler::bind<&UIPlaySgp::OnTapToPlay>(*this));
    else
        pw::logNotSet("UIPlaySgp", object(), "btnTapToPlay");
    // Subscribed before the early returns below, so a title without a label or a saved record
    // still moves the camera.
    GameEvent::Of(world()).OnCameraMove.subscribe(GameEvent::CameraMove::bind<&UIPlaySgp::CameraMove>(*this));
    const auto* data = GameManager::UserDataManager::Instance(world());
    pw::UiLabel* title = txtTitle.get();
    if (!data || !title) {
        pw::Log::error("UIPlaySgp: [" + object().path() + "] " + (title ? "no saved record to read" : "txtTitle is not set"));
        return;
    }
    // A pose is no numbered level: the title is its name.
    if (const auto pose = GameManager::LevelChoice::PoseToPlay(world())) {
        title->text = pose->title;
        return;
    }
    // The level to play counts from 0 and the screen from 1, so 0 shows as "Level 1". Widening to
    // 64 bits before the addition keeps the largest 32-bit value from overflowing.
    title->text = "Level " + std::to_string(std::int64_t{GameManager::LevelChoice::LevelToPlay(world(), data->userDataSave.level)} + 1);
}

void UIPlaySgp::whenDestroyed() {
    GameEvent::Of(world()).OnCameraMove.unsubscribe(GameEvent::CameraMove::bind<&UIPlaySgp::CameraMove>(*this));
    CameraMoveStarted(world()) = false;
}

void UIPlaySgp::OnTapToPlay() {
    // Switching the object off leaves the OnCameraMove subscription in place, since only
    // whenDestroyed removes it.
    object().setOwnActive(false);
    GameEvent::DoTalking(world());
}

void UIPlaySgp::CameraMove() {
    bool& started = CameraMoveStarted(world());
    if (started) return;
    // Set before the camera is looked up, so a missing camera is logged once and later events
    // return early.
    started = true;
    const auto* manager = GameManager::GameManager::Instance(world());
    pw::Camera* camera = manager ? manager->Camera() : nullptr;
    if (!camera) {
        pw::Log::error("UIPlaySgp: [" + object().path() + "] no game camera to move");
        return;
    }
    // The callback captures the world and not this component, so the round can start without
    // touching a title that is already gone.
    world().system<pw::Tweens>().moveX(camera->transform(), 0.0f, lerpSpeed).onComplete([&w = world()] { GameEvent::DoInitiation(w); });
}

} // namespace GameAssets::Scripts::GameUI::UIPlay::GamePlay
