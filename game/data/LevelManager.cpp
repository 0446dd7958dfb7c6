/*
 * Turns a level number into a running level. On creation the manager offers the saved number to
 * LevelChoice, keeps the number it gets back, and LoadLevel maps that onto the list. A pose from
 * LevelChoice takes the place of the list's record before the template is read and handed to the
 * spawner. IsLastLevel repeats the same mapping and also depends on the record and pose flag that
 * LoadLevel leaves behind.
 */
#include "game/data/LevelManager.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "game/core/LevelChoice.h"
#include "game/data/UserDataManager.h"
#include "game/helpers/SpawnerHelper.h"

#include <algorithm>
#include <string>

namespace GameAssets::Scripts::GameManager {

void LevelManager::RegisterFields() {
    pw::ComponentTypes::global()
        .add<LevelManager>("LevelManager")
        .field("isDontDestroy", &LevelManager::isDontDestroy)
        .field("levels", std::function<pw::FieldError(LevelManager&, const pw::Json&, pw::FieldContext&)>(
                               [](LevelManager& m, const pw::Json& j, pw::FieldContext& context) -> pw::FieldError {
                                   // With no level the round never starts: refused here, not found later.
                                   decltype(m.levels) read;
                                   // Reads into a local list first, so a failed or empty read
                                   // leaves the manager's own levels untouched.
                                   if (auto error = pw::FieldCodec<decltype(m.levels)>::read(j, read, context)) return error;
                                   if (read.empty()) return std::string("expected at least one level");
                                   m.levels = std::move(read);
                                   return std::nullopt;
                               }))
        .field("parent", &LevelManager::parent)
        .field("isLoop", &LevelManager::isLoop)
        .field("isCreate", &LevelManager::isCreate);
}

// With 5 levels, saved number 7 plays index 2 when looping (7 % 5) and index 4 when not (the
// smaller of 7 and 4).
std::optional<std::size_t> LevelManager::LevelIndex(std::int32_t savedLevel, std::size_t count, bool isLoop) {
    // Has to come first: with no levels the remainder would divide by zero and count - 1 would
    // wrap round to a huge index.
    if (count == 0) return std::nullopt;
    // Saved levels start at 0 and only grow; a negative one was tampered with and would index
    // outside the list (the remainder keeps the sign), so it plays the first level.
    if (savedLevel < 0) return 0;
    const auto level = static_cast<std::size_t>(savedLevel);
    return isLoop ? level % count : std::min(level, count - 1);
}

// Needs a chosen record, so it is false before LoadLevel or with isCreate off. When looping over 5
// levels it is true for numbers 4, 9, 14; otherwise for every number from 4 up.
bool LevelManager::IsLastLevel() const {
    const auto index = LevelIndex(_currentLevel, levels.size(), isLoop);
    // A pose level is none of the list's, so its completion never reads as the end of them all.
    return _currentLevelRecord && !_playsPose && index && *index + 1 == levels.size();
}

void LevelManager::whenCreated() {
    BaseSingleton::whenCreated();
    const UserDataManager* data = UserDataManager::Instance(world());
    if (!data) pw::Log::error("levels: [" + object().path() + "] no UserDataManager in the scene; playing level 0");
    // Must be set before LoadLevel, which reads it.
    _currentLevel = LevelChoice::LevelToPlay(world(), data ? data->userDataSave.level : 0);
    LoadLevel();
}

void LevelManager::LoadLevel() {
    if (!isCreate) return;
    const auto index = LevelIndex(_currentLevel, levels.size(), isLoop);
    if (!index) return;
    // Asked for only after the index check, so an empty list stops a pose level too.
    const std::shared_ptr<GameModel::Level> pose = LevelChoice::PoseToPlay(world());
    // Set before the template is checked: CurrentLevel() still returns this record when the
    // template then fails to load.
    _currentLevelRecord = pose ? pose : levels[*index];
    _playsPose = pose != nullptr;
    if (!_currentLevelRecord || !_currentLevelRecord->levelPrefab) {
        pw::Log::error("levels: [" + object().path() + ", level " + std::to_string(*index) + "] the level has no template");
        return;
    }
    std::string error;
    const std::shared_ptr<pw::Template> prefab = _currentLevelRecord->levelPrefab.get(error);
    if (!prefab) {
        pw::Log::error("levels: [" + object().path() + ", level " + std::to_string(*index) + "] " + error);
        return;
    }
    GameHelper::SpawnerHelper::CreateSpawner(world(), prefab->root.position, parent.get(), *prefab, false);
}

} // namespace GameAssets::Scripts::GameManager
