#pragma once
// The game's own share of a start cut into steps: work its scene would otherwise do all at once
// while it is built, done beforehand in steps of its own.

namespace pw {
class StartSteps;
class World;
} // namespace pw

namespace GameAssets::Scripts::GameManager {

/// Adds the steps to run before the scene "Game" is built.
void AddGameStartSteps(pw::World& world, pw::StartSteps& steps);

} // namespace GameAssets::Scripts::GameManager
