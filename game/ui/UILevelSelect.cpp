/*
 * Builds two grids of cells and turns a tap on one into a choice followed by a scene reload. The
 * level cells are made on the first opening and kept, while the pose cells are thrown away and
 * made again whenever that view is shown. A cell carries a small component with its level or path,
 * which passes the press back to the screen. Play and PlayPose must hand their choice to
 * LevelChoice before they reset the scene. Deleting takes two steps: AskDelete stores the path,
 * and ConfirmDelete or KeepPose settles it.
 */
#include "game/ui/UILevelSelect.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/Instantiator.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLabel.h"
#include "game/core/LevelChoice.h"
#include "game/core/Level.h"
#include "game/core/SceneManager.h"
#include "game/data/LevelManager.h"
#include "game/data/LevelStars.h"
#include "game/data/SavedPoses.h"
#include "game/data/UserDataManager.h"
#include "game/ui/FlexibleGridHelper.h"
#include "game/helpers/SpawnerHelper.h"
#include "game/ui/StarRow.h"
#include "game/ui/UIHelper.h"

#include <algorithm>
#include <string>

namespace GameAssets::Scripts::GameHelper {

using GameManager::LevelChoice;
using GameManager::LevelManager;
using GameManager::LevelStars;
using GameManager::SceneManager;
using GameManager::UserDataManager;

namespace {

/// Seconds a refusal to delete stays on screen.
constexpr float TOAST_SECONDS = 5.0f;

} // namespace

void UILevelSelect::RegisterFields() {
    pw::ComponentTypes::global()
        .add<UILevelSelect>("UILevelSelect")
        .field("btnOpen", &UILevelSelect::btnOpen)
        .field("btnClose", &UILevelSelect::btnClose)
        .field("panel", &UILevelSelect::panel)
        .field("grid", &UILevelSelect::grid)
        .field("cellPrefab", &UILevelSelect::cellPrefab)
        .field("reachedColor", &UILevelSelect::reachedColor)
        .field("currentColor", &UILevelSelect::currentColor)
        .field("lockedColor", &UILevelSelect::lockedColor)
        .field("btnYours", &UILevelSelect::btnYours)
        .field("txtHeading", &UILevelSelect::txtHeading)
        .field("yoursGrid", &UILevelSelect::yoursGrid)
        .field("yoursEmpty", &UILevelSelect::yoursEmpty)
        .field("poseCellPrefab", &UILevelSelect::poseCellPrefab)
        .field("confirm", &UILevelSelect::confirm)
        .field("txtConfirm", &UILevelSelect::txtConfirm)
        .field("btnConfirmDelete", &UILevelSelect::btnConfirmDelete)
        .field("btnConfirmKeep", &UILevelSelect::btnConfirmKeep);
    // Open and Close are registered by name as well as bound to their buttons in whenCreated, so
    // renaming them here affects whatever refers to these names.
    pw::ComponentTypes::global().operation<UILevelSelect>("Open", &UILevelSelect::Open);
    pw::ComponentTypes::global().operation<UILevelSelect>("Close", &UILevelSelect::Close);
}

// Every button is optional: one that is not set is skipped without a log line, and its action is
// then simply not offered by a press.
void UILevelSelect::whenCreated() {
    if (pw::UiButton* open = btnOpen.get()) open->addPressHandler(pw::UiButton::PressHandler::bind<&UILevelSelect::Open>(*this));
    if (pw::UiButton* close = btnClose.get())
        close->addPressHandler(pw::UiButton::PressHandler::bind<&UILevelSelect::Close>(*this));
    if (pw::UiButton* yours = btnYours.get())
        yours->addPressHandler(pw::UiButton::PressHandler::bind<&UILevelSelect::ToggleYours>(*this));
    if (pw::UiButton* b = btnConfirmDelete.get())
        b->addPressHandler(pw::UiButton::PressHandler::bind<&UILevelSelect::ConfirmDelete>(*this));
    if (pw::UiButton* b = btnConfirmKeep.get()) b->addPressHandler(pw::UiButton::PressHandler::bind<&UILevelSelect::KeepPose>(*this));
}

void UILevelSelect::Open() {
    if (!_made) MakeCells();
    if (pw::SceneObject* p = panel.get()) p->setOwnActive(true);
}

// Drops an open delete question and returns to the level grid before hiding the panel, so the next
// opening starts on the levels with nothing waiting for an answer.
void UILevelSelect::Close() {
    KeepPose();
    ShowYours(false);
    if (pw::SceneObject* p = panel.get()) p->setOwnActive(false);
}

void UILevelSelect::ShowYours(bool yours) {
    _showsYours = yours;
    // Has to run before the empty notice is set below, because it recounts _poseCells, which
    // decides whether that notice shows.
    if (yours) MakePoseCells();
    if (FlexibleGridHelper* levels = grid.get()) levels->object().setOwnActive(!yours);
    if (FlexibleGridHelper* poses = yoursGrid.get()) poses->object().setOwnActive(yours);
    if (pw::SceneObject* empty = yoursEmpty.get()) empty->setOwnActive(yours && _poseCells == 0);
    if (pw::UiLabel* heading = txtHeading.get()) heading->text = yours ? "Yours" : "Levels";
    // The toggle names the view it leads to, the opposite of the heading: while the poses show, it
    // reads "Levels".
    if (pw::UiButton* toggle = btnYours.get()) {
        if (auto* text = toggle->object().componentInChildren<pw::UiLabel>()) text->text = yours ? "Levels" : "Yours";
    }
}

// Made again each time: a pose saved or deleted since shows at once.
void UILevelSelect::MakePoseCells() {
    FlexibleGridHelper* cells = yoursGrid.get();
    if (!cells || !poseCellPrefab) {
        pw::Log::error("UILevelSelect: [" + object().path() + "] " + (!cells ? "yoursGrid is not set" : "poseCellPrefab is not set"));
        return;
    }
    // Out of sight at once, gone at the frame's end: the new cells take their names.
    for (pw::SceneObject* old : UIHelper::Children(cells->transform())) {
        // Children returned a snapshot, so destroying objects does not disturb this loop.
        old->setOwnActive(false);
        old->destroy();
    }
    _poseCells = 0;
    auto& saved = world().system<GameModel::SavedPoses>();
    for (const std::string& path : saved.List()) {
        // A pose that fails to load still gets a cell, so the player can delete it: its label
        // reads "Unreadable", its title falls back to the path for the delete question, and it
        // gets no play handler.
        const auto level = saved.Load(path);
        if (!level) pw::Log::error(level.error());
        auto made = pw::instantiate(world(), *poseCellPrefab, &cells->transform());
        if (!made) {
            pw::Log::error(made.error());
            return;
        }
        pw::SceneObject& cell = **made;
        // The count goes up only once a cell exists, so the first is "Yours1" and _poseCells ends
        // as the number really made.
        cell.setName("Yours" + std::to_string(++_poseCells));
        auto& tap = cell.addComponent<UILevelSelectPoseCell>();
        tap.assetPath = path;
        tap.title = level ? level.value()->title : path;
        tap.screen = pw::Ref<UILevelSelect>(this);
        if (pw::Transform* name = cell.transform().findDescendant("Name")) {
            if (auto* text = name->object().component<pw::UiLabel>()) text->text = level ? tap.title : "Unreadable";
        }
        if (pw::UiButton* button = cell.component<pw::UiButton>(); button && level)
            button->addPressHandler(pw::UiButton::PressHandler::bind<&UILevelSelectPoseCell::OnPress>(tap));
        pw::Transform* remove = cell.transform().findDescendant("Delete");
        if (pw::UiButton* button = remove ? remove->object().component<pw::UiButton>() : nullptr)
            button->addPressHandler(pw::UiButton::PressHandler::bind<&UILevelSelectPoseCell::OnDelete>(tap));
    }
    cells->markDirty();
}

// The cell keeps only the path, so the pose is read again here; if that fails, the error is logged
// and the current scene carries on with no choice made.
void UILevelSelect::PlayPose(const std::string& assetPath) {
    auto level = world().system<GameModel::SavedPoses>().Load(assetPath);
    if (!level) {
        pw::Log::error(level.error());
        return;
    }
    // The title is read before the next statement moves the level into LevelChoice.
    pw::Log::info("poses: [" + assetPath + "] playing \"" + level.value()->title + "\"");
    world().system<LevelChoice>().PickPose(std::move(level.value()));
    SceneManager::ResetCurrentScene(world());
}

void UILevelSelect::AskDelete(const std::string& assetPath, const std::string& title) {
    // A copy, since the cell that owns the string is destroyed when the list is rebuilt after the
    // answer.
    _deleting = assetPath;
    if (pw::UiLabel* question = txtConfirm.get()) question->text = "Delete \"" + title + "\"?";
    if (pw::SceneObject* box = confirm.get()) box->setOwnActive(true);
}

void UILevelSelect::ConfirmDelete() {
    // An empty path means no question is open, so a second press after the first was handled
    // removes nothing.
    if (_deleting.empty()) return;
    const auto removed = world().system<GameModel::SavedPoses>().Remove(_deleting);
    if (removed) pw::Log::info("poses: [" + _deleting + "] deleted");
    else {
        pw::Log::error(removed.error());
        SpawnerHelper::CreateToast(world(), "Not deleted: " + removed.error(), TOAST_SECONDS);
    }
    // Comes after the messages because it clears _deleting, which they print. The list is then
    // rebuilt whether or not the removal worked, so it shows what SavedPoses still lists.
    KeepPose();
    ShowYours(true);
}

void UILevelSelect::KeepPose() {
    _deleting.clear();
    if (pw::SceneObject* box = confirm.get()) box->setOwnActive(false);
}

// Made once per scene: the saved level and the level list only change across a scene load.
void UILevelSelect::MakeCells() {
    // Set before the checks, so a missing reference is reported on the first opening and not on
    // each one.
    _made = true;
    FlexibleGridHelper* cells = grid.get();
    const UserDataManager* data = UserDataManager::Instance(world());
    const LevelManager* levels = LevelManager::Instance(world());
    if (!cells || !cellPrefab || !data || !levels) {
        pw::Log::error("UILevelSelect: [" + object().path() + "] " +
                       (!cells ? "grid is not set" : !cellPrefab ? "cellPrefab is not set" : !data ? "no saved record" : "no level manager"));
        return;
    }
    // The level being played is reached too; a save past the last level has reached them all.
    const std::int64_t reached = std::max<std::int64_t>(data->userDataSave.level, 0) + 1;
    // Cells count from 1 while the saved and current levels count from 0. With a saved level of 4,
    // reached is 5: cells 1 to 5 are open and 6 onwards are locked. A negative save counts as 0
    // and leaves cell 1 open.
    _cells = static_cast<std::int32_t>(levels->LevelCount());
    for (std::int32_t level = 1; level <= _cells; ++level) {
        auto made = pw::instantiate(world(), *cellPrefab, &cells->transform());
        if (!made) {
            pw::Log::error(made.error());
            return;
        }
        pw::SceneObject& cell = **made;
        cell.setName("Level" + std::to_string(level));
        FillCell(cell, level, level <= reached, level - 1 == levels->CurrentLevelNumber());
    }
    cells->markDirty();
}

// Fills one fresh cell; a label or star row the prefab lacks is skipped, but a missing button is
// logged. It must run once per cell, since it adds a component and a press handler.
void UILevelSelect::FillCell(pw::SceneObject& cell, std::int32_t level, bool reached, bool current) {
    const auto* levels = LevelManager::Instance(world());
    const auto label = [&](const char* name) -> pw::UiLabel* {
        pw::Transform* part = cell.transform().findDescendant(name);
        return part ? part->object().component<pw::UiLabel>() : nullptr;
    };
    if (pw::UiLabel* number = label("Number")) number->text = std::to_string(level);
    // LevelAt and the stars count from 0, so cell 3 reads entry 2. A reached level without a
    // record gets an empty name.
    const auto record = levels ? levels->LevelAt(static_cast<std::size_t>(level - 1)) : nullptr;
    if (pw::UiLabel* name = label("Name")) name->text = !reached ? "Locked" : record ? record->title : "";
    if (GameUI::StarRow* stars = cell.componentInChildren<GameUI::StarRow>(true)) {
        stars->object().setOwnActive(reached);
        stars->Show(LevelStars::Best(world().prefs(), level - 1));
    }
    // The level being played wins over reached. With a saved level of 4 and level 3 being played,
    // cell 3 takes currentColor, cells 1, 2, 4 and 5 reachedColor, and cell 6 lockedColor.
    if (pw::UiImage* back = cell.component<pw::UiImage>()) back->color = current ? currentColor : reached ? reachedColor : lockedColor;
    pw::UiButton* button = cell.component<pw::UiButton>();
    if (!button) {
        pw::Log::error("UILevelSelect: [" + cell.path() + "] the cell has no UiButton");
        return;
    }
    if (!reached) return;  // locked: nothing to play yet
    auto& tap = cell.addComponent<UILevelSelectCell>();
    tap.level = level;
    tap.screen = pw::Ref<UILevelSelect>(this);
    button->addPressHandler(pw::UiButton::PressHandler::bind<&UILevelSelectCell::OnPress>(tap));
}

void UILevelSelect::Play(std::int32_t level) {
    const UserDataManager* data = UserDataManager::Instance(world());
    if (!data) return;
    // Turns the cell's number into the index LevelChoice takes, so cell 3 picks 2, and passes the
    // saved level along with it. The pick comes before the reset because the reloaded scene is
    // what plays it.
    world().system<LevelChoice>().Pick(level - 1, data->userDataSave.level);
    SceneManager::ResetCurrentScene(world());
}

// The screen is held through a Ref and looked up at each press; if it yields nothing, the press
// does nothing.
void UILevelSelectCell::OnPress() {
    if (UILevelSelect* s = screen.get()) s->Play(level);
}

void UILevelSelectPoseCell::OnPress() {
    if (UILevelSelect* s = screen.get()) s->PlayPose(assetPath);
}

// Passes the title along with the path: the title only words the question, while the path decides
// what is removed.
void UILevelSelectPoseCell::OnDelete() {
    if (UILevelSelect* s = screen.get()) s->AskDelete(assetPath, title);
}

} // namespace GameAssets::Scripts::GameHelper
