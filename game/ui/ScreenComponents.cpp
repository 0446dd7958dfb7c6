/*
 * Calls RegisterFields on the base screen class, on the UIManager and on nine screens, so start-up
 * needs one call for the whole group. A new screen's call belongs in this list.
 */
#include "game/ui/ScreenComponents.h"

#include "game/ui/BaseUI.h"
#include "game/ui/UIExchangeShop.h"
#include "game/ui/UIGameComplete.h"
#include "game/ui/UIGameDraw.h"
#include "game/ui/UIGameOver.h"
#include "game/ui/UIGameStart.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIPlaySgm.h"
#include "game/ui/UIPlaySgp.h"
#include "game/ui/UIPoseShare.h"
#include "game/ui/UISystemShop.h"

namespace GameAssets::Scripts::GameUI {

void RegisterScreenComponents() {
    GameBase::BaseUI::RegisterFields();
    GameManager::UIManager::RegisterFields();
    // Doubled names such as UIGameComplete::UIGameComplete are a namespace and the class inside
    // it.
    UIGameStart::UIGameStart::RegisterFields();
    UIPlay::GamePlay::UIPlaySgp::RegisterFields();
    UIPlay::GameMenu::UIPlaySgm::RegisterFields();
    UIGameComplete::UIGameComplete::RegisterFields();
    UIGameOver::UIGameOver::RegisterFields();
    UIGameDraw::UIGameDraw::RegisterFields();
    UISystemShop::UISystemShop::RegisterFields();
    UIExchangeShop::UIExchangeShop::RegisterFields();
    UIPoseShare::RegisterFields();
}

} // namespace GameAssets::Scripts::GameUI
