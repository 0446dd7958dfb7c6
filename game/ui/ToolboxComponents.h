#pragma once
// Registration of the interface toolbox's component types: the grid layout and the level-select
// screen with its cells.

namespace GameAssets::Scripts::GameHelper {

void RegisterToolboxComponents();

} // namespace GameAssets::Scripts::GameHelper
