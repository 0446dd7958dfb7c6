#pragma once
// A label that shows the name of the pose the current level asks for. It reads the level manager's
// choice when it is switched on and again before its first frame, so a label built before the
// level was chosen still shows the name before anything is drawn.

#include "engine/core/Component.h"
#include "game/core/LevelChoice.h"

#include <string>

namespace GameAssets::Scripts::GameUI {

class LevelNameLabel : public pw::Component {
public:
    static void RegisterFields();

    /// Over a pose, what kind of pose it is ("Pose of the day", "A shared pose") instead of its
    /// name: for a place where the name already shows (the title).
    bool kindOfPose = false;

    /// What the title says a pose of that origin is.
    static std::string KindOf(GameManager::PoseOrigin origin);

protected:
    void whenEnabled() override;
    void whenStarted() override;

private:
    void Show();
};

} // namespace GameAssets::Scripts::GameUI
