/*
 * Registers the shop screen with the inherited `uiType` as its one field, which UIManager compares
 * when switching.
 */
#include "game/ui/UISystemShop.h"

#include "engine/core/ComponentTypes.h"

namespace GameAssets::Scripts::GameUI::UISystemShop {

void UISystemShop::RegisterFields() { pw::ComponentTypes::global().add<UISystemShop>("UISystemShop").field("uiType", &UISystemShop::uiType); }

} // namespace GameAssets::Scripts::GameUI::UISystemShop
