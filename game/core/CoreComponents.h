#pragma once
// Registers the game core's component types (managers, bus, stats) with their author-set fields.

namespace GameAssets::Scripts::GameBase {

void RegisterCoreComponents();

} // namespace GameAssets::Scripts::GameBase
