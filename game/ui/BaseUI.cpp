/*
 * Switches a screen's object on or off and passes a scene reset on to the scene manager.
 */
#include "game/ui/BaseUI.h"

#include "game/core/SceneManager.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/SceneObject.h"

namespace GameAssets::Scripts::GameBase {

void BaseUI::RegisterFields() { pw::ComponentTypes::global().add<BaseUI>("BaseUI").field("uiType", &BaseUI::uiType); }

void BaseUI::DoAnimation(bool active) {
    if (object().active() == active) return;
    // Under a switched-off parent this sets only the own switch; the screen appears with the
    // parent.
    object().setOwnActive(active);
}

void BaseUI::ResetCurrentScene() { GameManager::SceneManager::ResetCurrentScene(world()); }

} // namespace GameAssets::Scripts::GameBase
