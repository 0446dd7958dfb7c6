#pragma once
// The level-select screen reached from the title: a grid with one cell for every level reached so
// far, each showing its number. Tapping a cell plays that level in a fresh scene without touching
// the saved progress (LevelChoice); the back button closes the screen.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Template.h"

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
    /// The level numbers the cells show, in grid order.
    std::int32_t CellCount() const { return _cells; }

protected:
    void whenCreated() override;

private:
    void MakeCells();

    /// Opens the screen (on the title).
    pw::Ref<pw::UiButton> btnOpen;
    /// Closes it again.
    pw::Ref<pw::UiButton> btnClose;
    /// What opens and closes.
    pw::Ref<pw::SceneObject> panel;
    /// The cells' parent.
    pw::Ref<FlexibleGridHelper> grid;
    /// One cell: a button with a label somewhere below it.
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
