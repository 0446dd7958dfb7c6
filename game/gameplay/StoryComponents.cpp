#include "game/gameplay/StoryComponents.h"

#include "game/gameplay/CameraFollow.h"
#include "game/gameplay/Npc.h"
#include "game/gameplay/NpcCheer.h"
#include "game/gameplay/WinLights.h"
#include "game/ui/UIExchangeShop.h"
#include "game/ui/UIGameComplete.h"
#include "game/ui/UIGameDraw.h"
#include "game/ui/UIGameOver.h"
#include "game/ui/UIPlaySgm.h"
#include "game/ui/UIPlaySgp.h"
#include "game/ui/UISystemShop.h"

namespace GameAssets::Scripts::GamePlay {

void RegisterStoryComponents() {
    Npc::RegisterFields();
    GameManager::CameraFollow::RegisterFields();
    WinLights::RegisterFields();
    NpcCheer::RegisterFields();
    GameUI::UIPlay::GamePlay::UIPlaySgp::RegisterFields();
    GameUI::UIPlay::GameMenu::UIPlaySgm::RegisterFields();
    GameUI::UIGameComplete::UIGameComplete::RegisterFields();
    GameUI::UIGameOver::UIGameOver::RegisterFields();
    GameUI::UIGameDraw::UIGameDraw::RegisterFields();
    GameUI::UISystemShop::UISystemShop::RegisterFields();
    GameUI::UIExchangeShop::UIExchangeShop::RegisterFields();
}

} // namespace GameAssets::Scripts::GamePlay
