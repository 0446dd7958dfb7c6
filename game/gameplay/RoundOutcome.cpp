/*
 * Ends a round as won, lost or drawn by setting the state, stopping the characters and showing a
 * screen. The order differs: a win sets its state first, as its guard against a second win, while
 * a loss or draw shows its screen first, so that a missing one throws with the state untouched.
 */
#include "game/gameplay/RoundOutcome.h"

#include "engine/core/Log.h"
#include "game/core/GameManager.h"
#include "game/data/UserDataManager.h"
#include "game/ui/UIGameComplete.h"
#include "game/ui/UIGameDraw.h"
#include "game/ui/UIGameOver.h"
#include "game/ui/UIManager.h"

#include <exception>
#include <stdexcept>
#include <string>

namespace GameAssets::Scripts::GameManager {

using General::GameState;

namespace {

// A missing screen manager and a missing screen end in the same exception. Screen must derive from
// BaseUI for the cast.
template <class Screen>
void showScreen(pw::World& world, const char* name) {
    UIManager* screens = UIManager::Instance(world);
    Screen* screen = screens ? screens->GetUI<Screen>() : nullptr;
    if (!screen) throw std::runtime_error(std::string("the screen manager lists no ") + name);
    static_cast<GameBase::BaseUI*>(screen)->DoAnimation(true);
}

template <class Screen>
void endRound(GameManager& manager, const RoundOutcome::StopCharacters& stopCharacters, GameState state, const char* name) {
    showScreen<Screen>(manager.world(), name);
    manager.SetGameState(state);
    stopCharacters();
}

} // namespace

// A win runs detached: its failure goes to the log and never reaches the caller.
void RoundOutcome::OnWin(GameManager& manager, StopCharacters stopCharacters) {
    try {
        if (manager.IsGameState(GameState::Win)) return;
        manager.SetGameState(GameState::Win);
        stopCharacters();
        showScreen<GameUI::UIGameComplete::UIGameComplete>(manager.world(), "UIGameComplete");
        UserDataManager* data = UserDataManager::Instance(manager.world());
        if (!data) throw std::runtime_error("no saved record to advance");
        // Comes last, so a missing screen or record leaves the saved level where it was, though
        // the state is already Win.
        data->LevelUp();
    } catch (const std::exception& failure) {
        pw::Log::error(std::string("GameManager: [OnWin] failed: ") + failure.what());
    }
}

// Has no catch of its own, so the exception from showScreen reaches the caller.
void RoundOutcome::OnLose(GameManager& manager, StopCharacters stopCharacters) {
    endRound<GameUI::UIGameOver::UIGameOver>(manager, stopCharacters, GameState::Lose, "UIGameOver");
}

void RoundOutcome::OnDraw(GameManager& manager, StopCharacters stopCharacters) {
    endRound<GameUI::UIGameDraw::UIGameDraw>(manager, stopCharacters, GameState::Draw, "UIGameDraw");
}

} // namespace GameAssets::Scripts::GameManager
