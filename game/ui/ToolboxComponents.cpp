#include "game/ui/ToolboxComponents.h"

#include "game/ui/FlexibleGridHelper.h"

namespace GameAssets::Scripts::GameHelper {

void RegisterToolboxComponents() { FlexibleGridHelper::RegisterFields(); }

} // namespace GameAssets::Scripts::GameHelper
