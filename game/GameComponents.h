#pragma once
// Registers every component and data type of the engine and the game, once at start-up, so that
// scene files and templates can name them.

namespace GameAssets::Scripts {

void RegisterGameComponents();

} // namespace GameAssets::Scripts
