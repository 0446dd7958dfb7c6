#pragma once
// The exchange shop screen.
// A plain screen: the screen manager switches it; its content is the scene author's.

#include "game/ui/BaseUI.h"

namespace GameAssets::Scripts::GameUI::UIExchangeShop {

class UIExchangeShop : public GameBase::BaseUI {
public:
    static void RegisterFields();
};

} // namespace GameAssets::Scripts::GameUI::UIExchangeShop
