#pragma once
// The three ends of a round, for the game manager: the state leaves Playing, the living characters
// stop and the matching outcome screen shows; a win also advances the saved level. Nothing in the
// game calls them. They sit above the screens they show, while the manager sits below them.

#include "engine/core/Delegate.h"

namespace GameAssets::Scripts::GameManager {

class GameManager;

class RoundOutcome {
public:
    /// The manager's own way of stopping its living characters.
    using StopCharacters = pw::Delegate<>;

    /// Once per round: a second win does nothing. A failure (no completion screen) is logged, not thrown.
    static void OnWin(GameManager& manager, StopCharacters stopCharacters);
    /// Throws std::runtime_error, before changing anything, when the game-over screen is missing.
    static void OnLose(GameManager& manager, StopCharacters stopCharacters);
    /// Throws std::runtime_error, before changing anything, when the draw screen is missing.
    static void OnDraw(GameManager& manager, StopCharacters stopCharacters);
};

} // namespace GameAssets::Scripts::GameManager
