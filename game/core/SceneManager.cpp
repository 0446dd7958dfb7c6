#include "game/core/SceneManager.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace GameAssets::Scripts::GameManager {

namespace {

pw::World* liveWorld(const char* what) {
    pw::World* world = pw::World::current();
    if (!world) pw::Log::error(std::string("scenes: [") + what + "] no world to load a scene into");
    return world;
}

} // namespace

void SceneManager::ResetCurrentScene() {
    if (pw::World* world = liveWorld("ResetCurrentScene")) world->loadScene(world->activeSceneName());
}

void SceneManager::LoadScene(const std::string& sceneName) {
    if (pw::World* world = liveWorld("LoadScene")) world->loadScene(sceneName);
}

} // namespace GameAssets::Scripts::GameManager
