/*
 * Passes registration on to six types, each of which keeps its own list of fields; a type added to
 * this group needs its own call here.
 */
#include "game/data/DataComponents.h"

#include "game/core/Level.h"
#include "game/core/LevelManager.h"
#include "game/core/SdkManaer.h"
#include "game/data/Ability.h"
#include "game/data/UserDataManager.h"
#include "game/helpers/SpawnerHelper.h"

namespace GameAssets::Scripts::GameModel {

void RegisterDataComponents() {
    GameManager::UserDataManager::RegisterFields();
    GameManager::LevelManager::RegisterFields();
    GameHelper::SpawnerHelper::RegisterFields();
    SdkManaer::RegisterFields();
    Level::RegisterFields();
    Ability::RegisterFields();
}

} // namespace GameAssets::Scripts::GameModel
