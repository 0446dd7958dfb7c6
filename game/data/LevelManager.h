#pragma once
// Picks the level for the saved level number when the scene starts and creates it from its
// template through the spawner, at the template's own world position under `parent`. A player
// past the last level keeps playing the last one, or starts again from the first with `isLoop`.
// A level picked again on the level-select screen (LevelChoice) plays instead of the saved one.

#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "game/core/BaseSingleton.h"
#include "game/core/Level.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace GameAssets::Scripts::GameManager {

class LevelManager : public GameBase::BaseSingleton<LevelManager> {
public:
    /// The record of the level being played; null before the choice or when none was made.
    const std::shared_ptr<GameModel::Level>& CurrentLevel() const { return _currentLevelRecord; }
    /// The level number this scene plays, from 0.
    std::int32_t CurrentLevelNumber() const { return _currentLevel; }
    std::size_t LevelCount() const { return levels.size(); }
    /// The record of level `index` (from 0); null past the list.
    std::shared_ptr<GameModel::Level> LevelAt(std::size_t index) const { return index < levels.size() ? levels[index] : nullptr; }

    /// Which of `count` levels the saved level number plays; none when there are no levels. A
    /// number below 0 (a tampered save) plays the first level.
    static std::optional<std::size_t> LevelIndex(std::int32_t savedLevel, std::size_t count, bool isLoop);
    /// The level being played is the last of the list (its completion ends a round of all levels).
    bool IsLastLevel() const;

    static void RegisterFields();

protected:
    void whenCreated() override;

private:
    void LoadLevel();

    /// In playing order.
    std::vector<std::shared_ptr<GameModel::Level>> levels;
    /// Where the level is created; the scene root when empty.
    pw::Ref<pw::Transform> parent;
    /// After the last level, start again from the first.
    bool isLoop = false;
    /// Create the level at all.
    bool isCreate = true;

    std::int32_t _currentLevel = 0;
    std::shared_ptr<GameModel::Level> _currentLevelRecord;
};

} // namespace GameAssets::Scripts::GameManager
