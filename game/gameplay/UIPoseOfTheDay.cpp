/*
 * Shows the day's best stars when the component starts, and on a press makes the day's pose and
 * plays it. The pose is built on the first level, then picked as a daily one together with its
 * date text, and the scene is reset last. The same form of date text serves as the key for reading
 * the stars, so both must go through DateText.
 */
#include "game/gameplay/UIPoseOfTheDay.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/Log.h"
#include "engine/core/RequiredReference.h"
#include "engine/core/World.h"
#include "engine/ui/UiButton.h"
#include "game/core/SceneManager.h"
#include "game/data/LevelManager.h"
#include "game/data/LevelStars.h"
#include "game/gameplay/DailyPose.h"
#include "game/gameplay/DailyPoseMaker.h"
#include "game/gameplay/PosePick.h"
#include "game/helpers/SpawnerHelper.h"
#include "game/ui/StarRow.h"

namespace GameAssets::Scripts::GamePlay {

namespace {

/// Seconds a day without a pose is said on screen.
constexpr float NO_POSE_SECONDS = 4.0f;

} // namespace

void UIPoseOfTheDay::RegisterFields() {
    pw::ComponentTypes::global()
        .add<UIPoseOfTheDay>("UIPoseOfTheDay")
        .field("btnPlay", &UIPoseOfTheDay::btnPlay)
        .field("stars", &UIPoseOfTheDay::stars);
}

void UIPoseOfTheDay::whenCreated() {
    if (pw::UiButton* b = btnPlay.get()) b->addPressHandler(pw::UiButton::PressHandler::bind<&UIPoseOfTheDay::PlayToday>(*this));
    else pw::logNotSet("UIPoseOfTheDay", object(), "btnPlay");
}

void UIPoseOfTheDay::whenStarted() {
    if (GameUI::StarRow* row = stars.get())
        row->Show(GameManager::LevelStars::BestOfDay(world().prefs(), DailyPose::DateText(DailyPoseMaker::Today())));
}

// The date is asked for at each press and not kept from the start.
void UIPoseOfTheDay::PlayToday() { Play(DailyPoseMaker::Today()); }

void UIPoseOfTheDay::Play(std::chrono::year_month_day date) {
    // A missing level manager and a manager without a first level end in the same null, and so in
    // the same error.
    const auto* levels = GameManager::LevelManager::Instance(world());
    const auto first = levels ? levels->FirstLevel() : nullptr;
    if (!first) {
        pw::Log::error("UIPoseOfTheDay: [" + object().path() + "] no level to build the pose on");
        return;
    }
    const pw::Result<GameModel::SharedPose> pose = world().system<DailyPoseMaker>().Make(date, *first);
    // If making the pose failed, PosePick is not called and the error is carried over, so one
    // branch below reports both kinds of failure.
    const pw::Result<bool> picked = pose ? PosePick::Pick(world(), pose.value(), GameManager::PoseOrigin::Daily, DailyPose::DateText(date)) : pw::Error{pose.error()};
    if (!picked) {
        pw::Log::error(picked.error());
        GameHelper::SpawnerHelper::CreateToast(world(), "No pose today, sorry: " + picked.error(), NO_POSE_SECONDS);
        return;
    }
    // Only after a successful pick: on failure the player stays in the current scene with the
    // toast.
    GameManager::SceneManager::ResetCurrentScene(world());
}

} // namespace GameAssets::Scripts::GamePlay
