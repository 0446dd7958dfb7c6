#pragma once
// The completion screen: its button raises the saved level (saved at once) and loads the scene again,
// which then starts the next level. Without a button the screen only shows.

#include "engine/core/Handle.h"
#include "game/ui/BaseUI.h"

namespace pw {
class UiButton;
}

namespace GameAssets::Scripts::GameUI::UIGameComplete {

class UIGameComplete : public GameBase::BaseUI {
public:
    static void RegisterFields();

protected:
    void whenCreated() override;

private:
    /// Advances the level and reloads; none allowed.
    pw::Ref<pw::UiButton> btnGameComplete;
};

} // namespace GameAssets::Scripts::GameUI::UIGameComplete
