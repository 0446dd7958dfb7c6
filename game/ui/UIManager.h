#pragma once
// The screen manager: the fixed list of screen objects, the screen shown first, switching to the
// screens of one type, showing one screen on top, and finding a screen component by its class,
// hidden or shown. Screens are never made or destroyed at run time, only switched on and off.

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "game/core/BaseSingleton.h"
#include "game/core/Enums.h"
#include "game/ui/BaseUI.h"

#include <vector>

namespace GameAssets::Scripts::GameManager {

class UIManager : public GameBase::BaseSingleton<UIManager> {
public:
    /// Shows every screen of `type` and hides every other screen of the list.
    void HideAllAndShowUI(General::UIType type);
    /// The first screen of the list that carries a T, searched anew on every call; null when none does.
    template <class T>
    T* GetUI() const;
    /// Shows that screen and leaves the others as they are.
    template <class T>
    void ShowUI();

    static void RegisterFields();

    /// The screen objects in the author's order; each carries a BaseUI.
    std::vector<pw::Ref<pw::SceneObject>> uis;
    /// The screen shown when the manager is created.
    General::UIType uiAwake = General::UIType::None;

protected:
    void whenCreated() override;
};

template <class T>
T* UIManager::GetUI() const {
    for (const auto& screen : uis) {
        if (!screen) continue;
        if (T* found = screen->component<T>()) return found;
    }
    return nullptr;
}

template <class T>
void UIManager::ShowUI() {
    if (T* screen = GetUI<T>()) static_cast<GameBase::BaseUI*>(screen)->DoAnimation(true);
}

} // namespace GameAssets::Scripts::GameManager
