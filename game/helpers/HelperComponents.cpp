/*
 * Passes one call on to the RegisterFields of four component classes, so that a caller need not
 * know the classes themselves.
 */
#include "game/helpers/HelperComponents.h"

#include "game/gameplay/LineIntersection.h"
#include "game/helpers/ParabolaHelper.h"
#include "game/helpers/PoolManager.h"
#include "game/helpers/Runner.h"

namespace GameAssets::Scripts::GameHelper {

void RegisterHelperComponents() {
    ParabolaHelper::RegisterFields();
    GamePlay::LineIntersection::RegisterFields();
    PoolManager::RegisterFields();
    Runner::RegisterFields();
}

} // namespace GameAssets::Scripts::GameHelper
