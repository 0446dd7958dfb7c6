/*
 * Calls four helper components in turn to register their own fields; a further helper needs its
 * call added here.
 */
#include "game/helpers/HelperComponents.h"

#include "game/helpers/ParabolaHelper.h"
#include "game/helpers/PoolManager.h"
#include "game/helpers/Runner.h"
#include "game/helpers/SpawnerHelper.h"

namespace GameAssets::Scripts::GameHelper {

void RegisterHelperComponents() {
    ParabolaHelper::RegisterFields();
    PoolManager::RegisterFields();
    Runner::RegisterFields();
    SpawnerHelper::RegisterFields();
}

} // namespace GameAssets::Scripts::GameHelper
