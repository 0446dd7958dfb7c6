/*
 * Puts the core types into the engine's registries under text names. Types that have a
 * RegisterFields are asked to register themselves; the bus and the character stats, which have
 * none, are added here directly.
 */
#include "game/core/CoreComponents.h"

#include "engine/core/ComponentTypes.h"
#include "game/core/BaseStat.h"
#include "game/core/GameEvent.h"
#include "game/core/GameManager.h"
#include "game/core/Level.h"
#include "game/core/SdkManaer.h"

namespace GameAssets::Scripts::GameBase {

void RegisterCoreComponents() {
    GameManager::GameManager::RegisterFields();
    ::SdkManaer::RegisterFields();
    GameModel::Level::RegisterFields();
    pw::ComponentTypes::global().add<GameEvent::GameEvent>("GameEvent");
    // Just the author-set values are named; current health and the move, attack and alive flags
    // are private and start from BaseStat's defaults.
    pw::ComponentTypes::global()
        .add<BaseStat>("BaseStat")
        .field("characterState", &BaseStat::characterState)
        .field("priorityLevel", &BaseStat::priorityLevel)
        .field("hp", &BaseStat::hp)
        .field("atk", &BaseStat::atk)
        .field("atkSpeed", &BaseStat::atkSpeed)
        .field("atkRange", &BaseStat::atkRange)
        .field("vision", &BaseStat::vision)
        .field("moveSpeed", &BaseStat::moveSpeed);
}

} // namespace GameAssets::Scripts::GameBase
