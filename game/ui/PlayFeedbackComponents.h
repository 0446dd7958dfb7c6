#pragma once
// Registers the component types that guide and reward the player around the posing: the level's
// name label, the first level's hint, the per-limb done rings, the completion summary and the
// pause screen. Called once at start-up with the game's other types.

namespace GameAssets::Scripts::GameUI {

void RegisterPlayFeedbackComponents();

} // namespace GameAssets::Scripts::GameUI
