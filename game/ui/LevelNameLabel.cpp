/*
 * Writes the current level's title, or a phrase for its pose's origin, into the UiLabel on the
 * same object.
 */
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

std::string LevelNameLabel::KindOf(GameManager::PoseOrigin origin) {
    switch (origin) {
    case GameManager::PoseOrigin::Shared: return "A shared pose";
    case GameManager::PoseOrigin::Daily: return "Pose of the day";
    case GameManager::PoseOrigin::Yours: return "One of yours";
    case GameManager::PoseOrigin::Studio: return "Your pose, on test";
    }
    // Reached only by a value outside the four listed origins.
    return "";
}

void LevelNameLabel::whenEnabled() { Show(); }

void LevelNameLabel::whenStarted() { Show(); }

void LevelNameLabel::Show() {
    pw::UiLabel* label = object().component<pw::UiLabel>();
    const auto* levels = GameManager::LevelManager::Instance(world());
    const GameModel::Level* level = levels ? levels->CurrentLevel().get() : nullptr;
    // The label keeps its text when there is no level yet; the call from whenStarted gives it a
    // second chance.
    if (!label || !level) return;
    const std::optional<GameManager::PoseOrigin> origin = GameManager::LevelChoice::Origin(world());
    // A level without a pose origin shows its title even when kindOfPose is set.
    label->text = kindOfPose && origin ? KindOf(*origin) : level->title;
}

} // namespace GameAssets::Scripts::GameUI
