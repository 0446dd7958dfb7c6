#pragma once
// Registers the game core's component types (managers, bus, stats, the publisher's set-up, the level record) with their author-set fields.

namespace GameAssets::Scripts::GameBase {

void RegisterCoreComponents();

} // namespace GameAssets::Scripts::GameBase
