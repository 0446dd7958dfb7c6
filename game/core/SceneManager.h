#pragma once
// Scene changes as the game asks for them: the one playing scene is loaded again to go to the next
// level. Both operations only request the load; the world carries it out at the end of the frame.

#include <string>

namespace pw {
class World;
}

namespace GameAssets::Scripts::GameManager {

class SceneManager {
public:
    /// Loads the active scene again, by its name; objects kept across loads stay.
    static void ResetCurrentScene(pw::World& world);
    static void LoadScene(pw::World& world, const std::string& sceneName);
};

} // namespace GameAssets::Scripts::GameManager
