#pragma once
// The in-round screen: a fill bar and a percentage of how close the pose is to the target, the
// finish button from 80 % on, the replay button, and after the win the tap button that plays the
// character's tap action and leads to the completion screen.

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "game/ui/BaseUI.h"

namespace pw {
class UiButton;
class UiImage;
class UiLabel;
} // namespace pw

namespace GameAssets::Scripts::GameUI::UIGameStart {

class UIGameStart : public GameBase::BaseUI {
public:
    /// Logs the measure, animates the bar towards (100 - percentComplete) / value, then the label.
    void UpdateComplete(float value);
    /// Shows the finish button when the bar stands at 80 % or more, hides it otherwise.
    void Heek();
    /// Shows the tap button and hides the finish button and `per`, once.
    void Heek2();
    /// Sets the bar and its label to the measure of this distance sum at once, without animation
    /// or log line: the round's first frame and an undo show the pose as it is.
    void ShowMeasure(float value);

    static void RegisterFields();

    /// The completion bar, fill 0..1.
    pw::Ref<pw::UiImage> imgCompleteFill;
    /// The percentage.
    pw::Ref<pw::UiLabel> txtComplete;
    /// Plays the character's tap action.
    pw::Ref<pw::UiButton> tapToHeek;
    /// Starts the win.
    pw::Ref<pw::UiButton> tapToFinish;
    /// Restores the starting pose.
    pw::Ref<pw::UiButton> tapToReplay;
    /// Restores the pose before the last drag; none for no undo.
    pw::Ref<pw::UiButton> tapToUndo;
    /// Hidden together with the finish button when the tap button is shown.
    pw::Ref<pw::SceneObject> per;
    /// Tuning of the completion formula, below 100.
    float percentComplete = 0.0f;

protected:
    void whenCreated() override;
    void whenDestroyed() override;

private:
    void OnTapHeek();
    void OnTapFinish();
    void OnTapReplay();
    void OnTapUndo();
    void ShowLabel();

    bool _finished = false;  // finish pressed: the round is being won and cannot be replayed
};

} // namespace GameAssets::Scripts::GameUI::UIGameStart
