#pragma once
// The system shop screen.
// A plain screen: the screen manager switches it; its content is the scene author's.

#include "game/ui/BaseUI.h"

namespace GameAssets::Scripts::GameUI::UISystemShop {

class UISystemShop : public GameBase::BaseUI {
public:
    static void RegisterFields();
};

} // namespace GameAssets::Scripts::GameUI::UISystemShop
