/*
 * Makes the exchange shop screen known to the component registry, with uiType as its one
 * registered field.
 */
#include "game/ui/UIExchangeShop.h"

#include "engine/core/ComponentTypes.h"

namespace GameAssets::Scripts::GameUI::UIExchangeShop {

void UIExchangeShop::RegisterFields() { pw::ComponentTypes::global().add<UIExchangeShop>("UIExchangeShop").field("uiType", &UIExchangeShop::uiType); }

} // namespace GameAssets::Scripts::GameUI::UIExchangeShop
