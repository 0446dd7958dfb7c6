#pragma once
// The draw screen: its button loads the scene again, so the same level is played once more.

#include "engine/core/Handle.h"
#include "game/ui/BaseUI.h"

namespace pw {
class UiButton;
}

namespace GameAssets::Scripts::GameUI::UIGameDraw {

class UIGameDraw : public GameBase::BaseUI {
public:
    static void RegisterFields();

protected:
    void whenCreated() override;

private:
    /// Reloads the scene; required.
    pw::Ref<pw::UiButton> btnGameDraw;
};

} // namespace GameAssets::Scripts::GameUI::UIGameDraw
