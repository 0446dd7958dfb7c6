/*
 * Raises the saved level through UserDataManager, whose LevelUp also writes the record.
 */
#include "game/data/WonLevel.h"

#include "engine/core/Log.h"
#include "game/core/LevelChoice.h"
#include "game/data/UserDataManager.h"

namespace GameAssets::Scripts::GameManager {

void WonLevel::Commit(pw::World& world) {
    // Checked before the manager is looked up, so a replay without one logs no error.
    if (LevelChoice::IsReplay(world)) return;
    UserDataManager* data = UserDataManager::Instance(world);
    if (!data) {
        pw::Log::error("WonLevel: [the won round] no saved record to advance");
        return;
    }
    data->LevelUp();
}

} // namespace GameAssets::Scripts::GameManager
