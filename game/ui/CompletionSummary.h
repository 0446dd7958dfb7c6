#pragma once
// What the completion screen says about the round just won: how far the pose was matched when the
// player finished, and, after the last level of the list, that every level is done (the next press
// starts the list again while the level number keeps counting), and the stars earned, the best of
// which it keeps for the level select. Filled in when the screen is switched on, before it is
// first drawn.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

#include <string>

namespace pw {
class UiLabel;
}

namespace GameAssets::Scripts::GameUI {

class StarRow;

class CompletionSummary : public pw::Component {
public:
    static void RegisterFields();

    /// The screen's headline.
    pw::Ref<pw::UiLabel> txtTitle;
    /// The percentage reached.
    pw::Ref<pw::UiLabel> txtPercent;
    /// Shown only after the last level.
    pw::Ref<pw::SceneObject> allDone;
    /// The stars of this finish.
    pw::Ref<StarRow> stars;
    std::string levelDoneText = "Level complete!";
    std::string allDoneText = "All levels done!";

protected:
    void whenEnabled() override;
};

} // namespace GameAssets::Scripts::GameUI
