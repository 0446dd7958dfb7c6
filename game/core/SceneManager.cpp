#include "game/core/SceneManager.h"

#include "engine/core/World.h"

namespace GameAssets::Scripts::GameManager {

// Hands scene changes to the world; a reset is an ordinary load of the active scene's name.
void SceneManager::ResetCurrentScene(pw::World& world) { world.loadScene(world.activeSceneName()); }

void SceneManager::LoadScene(pw::World& world, const std::string& sceneName) { world.loadScene(sceneName); }

} // namespace GameAssets::Scripts::GameManager
