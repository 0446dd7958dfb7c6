#pragma once
// The hint of the very first level: a label that says what to do, shown only while the saved level
// is the first and gone for good once the player has dragged a handle.

#include "engine/core/Component.h"

namespace GameAssets::Scripts::GameUI {

class FirstLevelHint : public pw::Component {
public:
    static void RegisterFields();

protected:
    void whenCreated() override;
    void whenEnabled() override;
    void whenDestroyed() override;

private:
    /// Every drag step raises CheckWin; the first one ends the hint.
    void OnDrag();

    bool _dragged = false;
};

} // namespace GameAssets::Scripts::GameUI
