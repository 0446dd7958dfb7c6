#pragma once
// The studio, opened by "Create" on the title: the character at rest with the round's handles,
// solvers and limits, a small side view beside the front one so that depth shows, and "Undo",
// "Reset", "Test", "Save" and "Copy code". The ends the maker moves are the ends the level asks
// for. "Test" has the autoplay prove the pose, then plays it as a level; only a proven pose can be
// saved, as a level file under "Yours". The draft outlives the test round's scene loads.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "game/data/SharedPose.h"
#include "game/gameplay/PoseSolver.h"

#include <optional>
#include <string>

namespace pw {
class SceneObject;
class UiButton;
class UiImage;
class UiLabel;
class UiTextField;
} // namespace pw

namespace GameAssets::Scripts::GamePlay {

class StudioDraft;

class PoseStudio : public pw::Component {
public:
    static void RegisterFields();

    void Open();
    /// Back to the title, keeping the draft for the next "Create".
    void Close();
    void Undo();
    /// The character back at rest; the drags to undo are forgotten.
    void Reset();
    /// Proves the pose with the autoplay, then plays it as a level.
    void Test();
    /// Writes the proven pose as a level file under "Yours".
    void Save();
    /// Puts the saved pose's code on the clipboard.
    void CopyCode();

    bool IsOpen() const { return _open; }
    /// The pose as it stands, on the code's grid, with the draft's name and request; no end when
    /// nothing was moved (or there is no character to read).
    GameModel::SharedPose CurrentPose();
    /// The line under the buttons.
    std::string Status() const;

    /// Opens the studio.
    pw::Ref<pw::UiButton> btnOpen;
    /// What opens and closes.
    pw::Ref<pw::SceneObject> panel;
    /// The title, hidden while the studio is open.
    pw::Ref<pw::SceneObject> titleScreen;
    /// The second camera: the pose from the side, into a corner of the screen.
    pw::Ref<pw::SceneObject> sideCamera;
    pw::Ref<pw::UiButton> btnUndo;
    pw::Ref<pw::UiButton> btnReset;
    pw::Ref<pw::UiButton> btnTest;
    pw::Ref<pw::UiButton> btnSave;
    pw::Ref<pw::UiButton> btnCopy;
    pw::Ref<pw::UiButton> btnBack;
    /// The pose's name and the bystander's request, as the maker types them.
    pw::Ref<pw::UiTextField> fldName;
    pw::Ref<pw::UiTextField> fldRequest;
    pw::Ref<pw::UiLabel> txtStatus;
    /// "Save" while it can be pressed, and while it cannot.
    pw::Color saveColor{0.06f, 0.4f, 0.2f, 1.0f};
    pw::Color offColor{0.25f, 0.27f, 0.33f, 1.0f};

protected:
    void whenCreated() override;
    void whenStarted() override;
    void whenDestroyed() override;
    void everyFrame() override;

private:
    StudioDraft& Draft();
    /// The rig of the first level's target, which every pose level is built on.
    const PoseSolver* Rig();
    void Say(std::string line);
    void ShowTexts();
    void OnNameChanged();
    void OnRequestChanged();
    /// Keeps in `kept` the field's text without the letters a code cannot carry.
    static void KeepCarried(pw::UiTextField& field, std::string& kept);
    void RefreshButtons();
    void KeepPose();
    void OnWinner();

    /// What the line says when nothing else was said about the pose as it stands.
    std::string Hint();

    std::optional<PoseSolver> _rig;
    std::string _status;
    /// The pose the line spoke of: once the ends move, it goes back to the hint.
    GameModel::SharedPose _statusPose;
    bool _open = false;
    bool _openAtStart = false;
    bool _inTest = false;
};

} // namespace GameAssets::Scripts::GamePlay
