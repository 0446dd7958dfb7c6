#pragma once
// The lose screen: its button loads the scene again, so the same level is played once more.

#include "engine/core/Handle.h"
#include "game/ui/BaseUI.h"

namespace pw {
class UiButton;
}

namespace GameAssets::Scripts::GameUI::UIGameOver {

class UIGameOver : public GameBase::BaseUI {
public:
    static void RegisterFields();

protected:
    void whenCreated() override;

private:
    /// Reloads the scene; required.
    pw::Ref<pw::UiButton> btnGameOver;
};

} // namespace GameAssets::Scripts::GameUI::UIGameOver
