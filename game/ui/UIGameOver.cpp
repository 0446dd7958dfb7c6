/*
 * Wires the lose screen's button to the reset it inherits from BaseUI, once, when the component is
 * created.
 */
#include "game/ui/UIGameOver.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/Log.h"
#include "engine/core/RequiredReference.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UiButton.h"
#include "game/core/SceneManager.h"

namespace GameAssets::Scripts::GameUI::UIGameOver {

void UIGameOver::RegisterFields() {
    pw::ComponentTypes::global().add<UIGameOver>("UIGameOver").field("uiType", &UIGameOver::uiType).field("btnGameOver", &UIGameOver::btnGameOver);
}

// An unset button is logged and ends the set-up here, so the screen appears without a way to
// reload.
void UIGameOver::whenCreated() {
    pw::UiButton* button = btnGameOver.get();
    if (!button) {
        pw::logNotSet("UIGameOver", object(), "btnGameOver");
        return;
    }
    button->addPressHandler(pw::UiButton::PressHandler::bind<&BaseUI::ResetCurrentScene>(*this));
}

} // namespace GameAssets::Scripts::GameUI::UIGameOver
