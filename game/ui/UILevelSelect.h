#pragma once
// The level-select screen reached from the title: a grid with one cell for every level, each showing
// its number; a level reached shows its name and best stars and plays when tapped (in a fresh scene,
// without touching the saved progress: LevelChoice), one not reached yet shows as locked, and the
// level being played is marked. The back button closes the screen.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Template.h"
#include "engine/math/Color.h"

#include <cstdint>
#include <memory>

namespace pw {
class UiButton;
}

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

    /// Cell colours: a level reached, the level being played, a level not reached yet.
    pw::Color reachedColor{0.12f, 0.45f, 0.3f, 1.0f};
    pw::Color currentColor{0.75f, 0.45f, 0.08f, 1.0f};
    pw::Color lockedColor{0.2f, 0.22f, 0.3f, 1.0f};

protected:
    void whenCreated() override;

private:
    void MakeCells();
    void FillCell(pw::SceneObject& cell, std::int32_t level, bool reached, bool current);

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

    std::int32_t _cells = 0;
    bool _made = false;
};

/// One cell of the level-select grid: remembers its level and tells the screen when pressed.
class UILevelSelectCell : public pw::Component {
public:
    void OnPress();

    std::int32_t level = 1;
    pw::Ref<UILevelSelect> screen;
};

} // namespace GameAssets::Scripts::GameHelper
