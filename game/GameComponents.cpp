#include "game/GameComponents.h"

#include "engine/EngineComponents.h"
#include "game/core/CoreComponents.h"
#include "game/data/DataComponents.h"
#include "game/gameplay/PosingComponents.h"
#include "game/gameplay/StoryComponents.h"
#include "game/ui/PlayFeedbackComponents.h"

namespace GameAssets::Scripts {

void RegisterGameComponents() {
    pw::registerEngineComponents();
    GameBase::RegisterCoreComponents();
    GameModel::RegisterDataComponents();
    GamePlay::RegisterPosingComponents();
    GamePlay::RegisterStoryComponents();
    GameUI::RegisterPlayFeedbackComponents();
}

} // namespace GameAssets::Scripts
