#pragma once
// The level-select screen reached from the title: a grid with one cell for every level, each showing
// its number; a level reached shows its name and best stars and plays when tapped (in a fresh scene,
// without touching the saved progress: LevelChoice), one not reached yet shows as locked, and the
// level being played is marked. The back button closes the screen. "Yours" swaps the grid for the
// player's own poses (SavedPoses): a tap plays one, as a pose level that leaves the progress alone,
// and its "Delete" asks before it removes the files.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Template.h"
#include "engine/math/Color.h"

#include <cstdint>
#include <memory>
#include <string>

namespace pw {
class UiButton;
class UiLabel;
} // namespace pw

namespace GameAssets::Scripts::GameHelper {

class FlexibleGridHelper;

class UILevelSelect : public pw::Component {
public:
    static void RegisterFields();

    /// Opens the screen, making its cells the first time.
    void Open();
    void Close();
    /// Plays `level` (from 1) in a reloaded scene.
    void Play(std::int32_t level);
    /// The cells made: one per level.
    std::int32_t CellCount() const { return _cells; }
    /// Shows the player's poses instead of the levels, or the levels again.
    void ShowYours(bool yours);
    void ToggleYours() { ShowYours(!_showsYours); }
    /// Plays a saved pose (an asset path SavedPoses listed) in a reloaded scene.
    void PlayPose(const std::string& assetPath);
    /// Asks whether to delete a saved pose; nothing is removed until the answer.
    void AskDelete(const std::string& assetPath, const std::string& title);
    void ConfirmDelete();
    /// The answer "Keep": the question goes and nothing is removed.
    void KeepPose();
    /// The pose cells made for the saved poses.
    std::int32_t PoseCellCount() const { return _poseCells; }

    /// Cell colours: a level reached, the level being played, a level not reached yet.
    pw::Color reachedColor{0.12f, 0.45f, 0.3f, 1.0f};
    pw::Color currentColor{0.75f, 0.45f, 0.08f, 1.0f};
    pw::Color lockedColor{0.2f, 0.22f, 0.3f, 1.0f};

protected:
    void whenCreated() override;

private:
    void MakeCells();
    void FillCell(pw::SceneObject& cell, std::int32_t level, bool reached, bool current);
    void MakePoseCells();

    /// Opens the screen (on the title).
    pw::Ref<pw::UiButton> btnOpen;
    /// Closes it again.
    pw::Ref<pw::UiButton> btnClose;
    /// What opens and closes.
    pw::Ref<pw::SceneObject> panel;
    /// The cells' parent.
    pw::Ref<FlexibleGridHelper> grid;
    /// One cell: a button with the labels "Number" and "Name" and a StarRow below it.
    std::shared_ptr<pw::Template> cellPrefab;
    /// "Yours": swaps the grids; its label reads "Levels" while the poses show.
    pw::Ref<pw::UiButton> btnYours;
    /// The panel's heading: "Levels" or "Yours".
    pw::Ref<pw::UiLabel> txtHeading;
    /// The saved poses' cells' parent.
    pw::Ref<FlexibleGridHelper> yoursGrid;
    /// Shown in place of the poses while there are none.
    pw::Ref<pw::SceneObject> yoursEmpty;
    /// One saved pose: a button with the label "Name" and a "Delete" button.
    std::shared_ptr<pw::Template> poseCellPrefab;
    /// The question before a pose is deleted: its label and its two answers.
    pw::Ref<pw::SceneObject> confirm;
    pw::Ref<pw::UiLabel> txtConfirm;
    pw::Ref<pw::UiButton> btnConfirmDelete;
    pw::Ref<pw::UiButton> btnConfirmKeep;

    std::int32_t _cells = 0;
    std::int32_t _poseCells = 0;
    bool _made = false;
    bool _showsYours = false;
    /// The pose the open question is about.
    std::string _deleting;
};

/// One cell of the level-select grid: remembers its level and tells the screen when pressed.
class UILevelSelectCell : public pw::Component {
public:
    void OnPress();

    std::int32_t level = 1;
    pw::Ref<UILevelSelect> screen;
};

/// One saved pose's cell: its asset path; pressed it plays, its "Delete" asks first.
class UILevelSelectPoseCell : public pw::Component {
public:
    void OnPress();
    void OnDelete();

    std::string assetPath;
    std::string title;
    pw::Ref<UILevelSelect> screen;
};

} // namespace GameAssets::Scripts::GameHelper
