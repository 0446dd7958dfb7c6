#include "game/ui/LevelNameLabel.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UiLabel.h"
#include "game/core/Level.h"
#include "game/core/LevelChoice.h"
#include "game/data/LevelManager.h"

namespace GameAssets::Scripts::GameUI {

void LevelNameLabel::RegisterFields() {
    pw::ComponentTypes::global().add<LevelNameLabel>("LevelNameLabel").field("kindOfPose", &LevelNameLabel::kindOfPose);
}

void LevelNameLabel::whenEnabled() { Show(); }

void LevelNameLabel::whenStarted() { Show(); }

void LevelNameLabel::Show() {
    pw::UiLabel* label = object().component<pw::UiLabel>();
    const auto* levels = GameManager::LevelManager::Instance(world());
    const GameModel::Level* level = levels ? levels->CurrentLevel().get() : nullptr;
    if (!label || !level) return;
    if (kindOfPose && levels->PlaysAPose()) label->text = GameManager::LevelChoice::DailyDate(world()).empty() ? "A shared pose" : "Pose of the day";
    else label->text = level->title;
}

} // namespace GameAssets::Scripts::GameUI
