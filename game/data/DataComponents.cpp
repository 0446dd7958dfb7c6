/*
 * Registers the fields of both data managers and of the ability asset in one call, managers first.
 */
#include "game/data/DataComponents.h"

#include "game/data/Ability.h"
#include "game/data/LevelManager.h"
#include "game/data/UserDataManager.h"

namespace GameAssets::Scripts::GameModel {

void RegisterDataComponents() {
    GameManager::UserDataManager::RegisterFields();
    GameManager::LevelManager::RegisterFields();
    Ability::RegisterFields();
}

} // namespace GameAssets::Scripts::GameModel
