#pragma once
// The base of every screen: a component on a screen object of the interface canvas that names which
// screen it is. The screen manager shows and hides screens by switching their objects on and off.

#include "engine/core/Component.h"
#include "game/core/Enums.h"

namespace GameAssets::Scripts::GameBase {

class BaseUI : public pw::Component {
public:
    General::UIType UIType() const { return uiType; }
    /// Shows or hides the screen's object; nothing happens when its visibility already matches
    /// (a screen hidden by a switched-off parent keeps its own switch).
    void DoAnimation(bool active);
    /// Reloads the playing scene; the buttons of the outcome screens are bound to it.
    void ResetCurrentScene();

    static void RegisterFields();

    /// Which screen this is.
    General::UIType uiType = General::UIType::None;
};

} // namespace GameAssets::Scripts::GameBase
