#pragma once
// Registers the player-data and level types with their author-set fields: the save manager, the
// level manager and the data record Ability.
// Called once at start-up with the game's other types.

namespace GameAssets::Scripts::GameModel {

void RegisterDataComponents();

} // namespace GameAssets::Scripts::GameModel
