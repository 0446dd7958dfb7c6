/*
 * Runs the engine's registration first and then that of each area of the game, in one fixed
 * sequence. No result is looked at here, so a call that fails does not stop the ones after it
 * unless it throws. A new group of components needs its own call in this list before scene files
 * can name its types.
 */
#include "game/GameComponents.h"

#include "engine/EngineComponents.h"
#include "game/audio/AudioComponents.h"
#include "game/core/CoreComponents.h"
#include "game/data/DataComponents.h"
#include "game/demos/DemoComponents.h"
#include "game/gameplay/PoseScreenComponents.h"
#include "game/gameplay/PosingComponents.h"
#include "game/gameplay/StoryComponents.h"
#include "game/ui/ToolboxComponents.h"
#include "game/helpers/SettingHelper.h"
#include "game/helpers/HelperComponents.h"
#include "game/ui/PlayFeedbackComponents.h"
#include "game/ui/ScreenComponents.h"

namespace GameAssets::Scripts {

void RegisterGameComponents() {
    pw::registerEngineComponents();
    GameBase::RegisterCoreComponents();
    GameModel::RegisterDataComponents();
    GamePlay::RegisterPosingComponents();
    GamePlay::RegisterStoryComponents();
    GamePlay::RegisterPoseScreenComponents();
    GameUI::RegisterScreenComponents();
    GameHelper::RegisterToolboxComponents();
    GameManager::RegisterAudioComponents();
    // Called directly on SettingHelper, beside the grouped call for the other helpers below.
    GameHelper::SettingHelper::RegisterFields();
    GameHelper::RegisterHelperComponents();
    Demos::RegisterDemoComponents();
    GameUI::RegisterPlayFeedbackComponents();
}

} // namespace GameAssets::Scripts
