/*
 * Registers the posing types by calling each one's own RegisterFields, so a field is added in its
 * class, and a new posing component needs its include and a call here.
 */
#include "game/gameplay/PosingComponents.h"

#include "game/gameplay/DragControl.h"
#include "game/gameplay/InverseKinematic.h"
#include "game/gameplay/Player.h"
#include "game/ui/BaseUI.h"
#include "game/ui/UIGameStart.h"
#include "game/ui/UIManager.h"

namespace GameAssets::Scripts::GamePlay {

void RegisterPosingComponents() {
    InverseKinematic::RegisterFields();
    DragControl::RegisterFields();
    Player::Player::RegisterFields();
    GameBase::BaseUI::RegisterFields();
    GameManager::UIManager::RegisterFields();
    GameUI::UIGameStart::UIGameStart::RegisterFields();
}

} // namespace GameAssets::Scripts::GamePlay
