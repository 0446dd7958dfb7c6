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
#include "game/data/UserDataManager.h"
#include "game/ui/FlexibleGridHelper.h"
#include "game/ui/StarRow.h"

#include <algorithm>
#include <string>

namespace GameAssets::Scripts::GameHelper {

using GameManager::LevelChoice;
using GameManager::LevelManager;
using GameManager::LevelStars;
using GameManager::SceneManager;
using GameManager::UserDataManager;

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
        .field("lockedColor", &UILevelSelect::lockedColor);
    pw::ComponentTypes::global().operation<UILevelSelect>("Open", &UILevelSelect::Open);
    pw::ComponentTypes::global().operation<UILevelSelect>("Close", &UILevelSelect::Close);
}

void UILevelSelect::whenCreated() {
    if (pw::UiButton* open = btnOpen.get()) open->addPressHandler(pw::UiButton::PressHandler::bind<&UILevelSelect::Open>(*this));
    if (pw::UiButton* close = btnClose.get())
        close->addPressHandler(pw::UiButton::PressHandler::bind<&UILevelSelect::Close>(*this));
}

void UILevelSelect::Open() {
    if (!_made) MakeCells();
    if (pw::SceneObject* p = panel.get()) p->setOwnActive(true);
}

void UILevelSelect::Close() {
    if (pw::SceneObject* p = panel.get()) p->setOwnActive(false);
}

// Made once per scene: the saved level and the level list only change across a scene load.
void UILevelSelect::MakeCells() {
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

void UILevelSelect::FillCell(pw::SceneObject& cell, std::int32_t level, bool reached, bool current) {
    const auto* levels = LevelManager::Instance(world());
    const auto label = [&](const char* name) -> pw::UiLabel* {
        pw::Transform* part = cell.transform().findDescendant(name);
        return part ? part->object().component<pw::UiLabel>() : nullptr;
    };
    if (pw::UiLabel* number = label("Number")) number->text = std::to_string(level);
    const auto record = levels ? levels->LevelAt(static_cast<std::size_t>(level - 1)) : nullptr;
    if (pw::UiLabel* name = label("Name")) name->text = !reached ? "Locked" : record ? record->title : "";
    if (GameUI::StarRow* stars = cell.componentInChildren<GameUI::StarRow>(true)) {
        stars->object().setOwnActive(reached);
        stars->Show(LevelStars::Best(world().prefs(), level - 1));
    }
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
    world().system<LevelChoice>().Pick(level - 1, data->userDataSave.level);
    SceneManager::ResetCurrentScene(world());
}

void UILevelSelectCell::OnPress() {
    if (UILevelSelect* s = screen.get()) s->Play(level);
}

} // namespace GameAssets::Scripts::GameHelper
