/*
 * Registers the component type under its own name with `uiType` as its single field.
 */
#include "game/ui/UIPlaySgm.h"

#include "engine/core/ComponentTypes.h"

namespace GameAssets::Scripts::GameUI::UIPlay::GameMenu {

void UIPlaySgm::RegisterFields() { pw::ComponentTypes::global().add<UIPlaySgm>("UIPlaySgm").field("uiType", &UIPlaySgm::uiType); }

} // namespace GameAssets::Scripts::GameUI::UIPlay::GameMenu
