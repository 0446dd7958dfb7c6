#pragma once
// Registers the posing gameplay's component types (solver, handle, player, screen manager and
// screens) with their author-set fields. Called once at start-up with the game's other types.

namespace GameAssets::Scripts::GamePlay {

void RegisterPosingComponents();

} // namespace GameAssets::Scripts::GamePlay
