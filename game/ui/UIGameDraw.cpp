/*
 * Wires the draw screen's button to the reset it inherits from BaseUI, once, when the component is
 * created.
 */
#include "game/ui/UIGameDraw.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/Log.h"
#include "engine/core/RequiredReference.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UiButton.h"
#include "game/core/SceneManager.h"

namespace GameAssets::Scripts::GameUI::UIGameDraw {

void UIGameDraw::RegisterFields() {
    pw::ComponentTypes::global().add<UIGameDraw>("UIGameDraw").field("uiType", &UIGameDraw::uiType).field("btnGameDraw", &UIGameDraw::btnGameDraw);
}

void UIGameDraw::whenCreated() {
    pw::UiButton* button = btnGameDraw.get();
    // Without the button the screen still shows, but nothing on it starts the reload; the log
    // names the field.
    if (!button) {
        pw::logNotSet("UIGameDraw", object(), "btnGameDraw");
        return;
    }
    button->addPressHandler(pw::UiButton::PressHandler::bind<&BaseUI::ResetCurrentScene>(*this));
}

} // namespace GameAssets::Scripts::GameUI::UIGameDraw
