/*
 * Registers the manager's scene fields and switches screens: creation runs the base class's step
 * first, then one pass over the list tells each screen to show or hide by comparing its type with
 * the wanted one.
 */
#include "game/ui/UIManager.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/Log.h"

namespace GameAssets::Scripts::GameManager {

void UIManager::RegisterFields() {
    pw::ComponentTypes::global()
        .add<UIManager>("UIManager")
        .field("isDontDestroy", &UIManager::isDontDestroy)
        .field("uis", &UIManager::uis)
        .field("uiAwake", &UIManager::uiAwake);
}

void UIManager::whenCreated() {
    BaseSingleton::whenCreated();
    HideAllAndShowUI(uiAwake);
}

void UIManager::HideAllAndShowUI(General::UIType type) {
    for (const auto& screen : uis) {
        GameBase::BaseUI* ui = screen ? screen->component<GameBase::BaseUI>() : nullptr;
        // An empty reference and an object without a BaseUI both end up here; the entry is logged
        // and skipped, so the remaining screens still switch.
        if (!ui) {
            pw::Log::error("UIManager: [" + object().path() + "] an entry of uis is not a screen");
            continue;
        }
        ui->DoAnimation(ui->uiType == type);
    }
}

} // namespace GameAssets::Scripts::GameManager
