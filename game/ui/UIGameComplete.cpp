#include "game/ui/UIGameComplete.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UiButton.h"
#include "game/core/SceneManager.h"
#include "game/data/UserDataManager.h"

namespace GameAssets::Scripts::GameUI::UIGameComplete {

using GameManager::SceneManager;
using GameManager::UserDataManager;

void UIGameComplete::RegisterFields() {
    pw::ComponentTypes::global()
        .add<UIGameComplete>("UIGameComplete")
        .field("uiType", &UIGameComplete::uiType)
        .field("btnGameComplete", &UIGameComplete::btnGameComplete);
}

// The level is raised before the reload is requested; the reload itself happens at the frame's end.
void UIGameComplete::whenCreated() {
    pw::UiButton* button = btnGameComplete.get();
    if (!button) return;
    UserDataManager* data = UserDataManager::Instance(world());
    if (!data) {
        pw::Log::error("UIGameComplete: [" + object().path() + "] no saved record to advance");
        return;
    }
    button->addPressHandler(pw::UiButton::PressHandler::bind<&UserDataManager::LevelUp>(*data));
    button->addPressHandler(pw::UiButton::PressHandler::bind<&BaseUI::ResetCurrentScene>(*this));
}

} // namespace GameAssets::Scripts::GameUI::UIGameComplete
