#pragma once
// Registers the component types of the level's story around the posing (bystanders, the confetti
// holder, the crossing probe) with their author-set fields. Called
// once at start-up with the game's other types.

namespace GameAssets::Scripts::GamePlay {

void RegisterStoryComponents();

} // namespace GameAssets::Scripts::GamePlay
