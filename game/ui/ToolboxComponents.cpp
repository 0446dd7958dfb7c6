/*
 * Gathers the field registration of the grid helper and the level-select screen behind one call.
 */
#include "game/ui/ToolboxComponents.h"

#include "game/ui/FlexibleGridHelper.h"
#include "game/ui/UILevelSelect.h"

namespace GameAssets::Scripts::GameHelper {

void RegisterToolboxComponents() {
    FlexibleGridHelper::RegisterFields();
    UILevelSelect::RegisterFields();
}

} // namespace GameAssets::Scripts::GameHelper
