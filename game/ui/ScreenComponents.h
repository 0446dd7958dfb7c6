#pragma once
// Registers the screens and their manager with their author-set fields: the in-round screen, the
// title, the outcome screens and the plain screens. Called once at start-up with the game's other
// types.

namespace GameAssets::Scripts::GameUI {

void RegisterScreenComponents();

} // namespace GameAssets::Scripts::GameUI
