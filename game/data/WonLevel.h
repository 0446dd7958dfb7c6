#pragma once
// The saved level is raised the moment a round is won, not when the completion screen is left: a
// phone may close the game on that screen, and the win must survive it. A level picked again on
// the level-select screen raises nothing.

namespace pw {
class World;
}

namespace GameAssets::Scripts::GameManager {

class WonLevel {
public:
    /// Once per won round; logs one line when there is no saved record to raise.
    static void Commit(pw::World& world);
};

} // namespace GameAssets::Scripts::GameManager
