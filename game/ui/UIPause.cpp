/*
 * Toggles the pause panel and freezes game time by setting the world clock's time scale to zero,
 * keeping the earlier scale in _timeScale. Escape and the buttons all end in Open or Resume, and
 * _open makes each of these act once per pause. Restart, Quit and the component's destruction go
 * through Resume first, so the clock has its scale back before the scene or the program goes.
 */
#include "game/ui/UIPause.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/World.h"
#include "engine/core/Input.h"
#include "engine/ui/UiButton.h"
#include "game/core/SceneManager.h"

namespace GameAssets::Scripts::GameUI {

void UIPause::RegisterFields() {
    pw::ComponentTypes::global()
        .add<UIPause>("UIPause")
        .field("panel", &UIPause::panel)
        .field("btnResume", &UIPause::btnResume)
        .field("btnRestart", &UIPause::btnRestart)
        .field("btnQuit", &UIPause::btnQuit);
}

void UIPause::whenCreated() {
    if (auto* b = btnResume.get()) b->addPressHandler(pw::UiButton::PressHandler::bind<&UIPause::Resume>(*this));
    if (auto* b = btnRestart.get()) b->addPressHandler(pw::UiButton::PressHandler::bind<&UIPause::Restart>(*this));
    if (auto* b = btnQuit.get()) b->addPressHandler(pw::UiButton::PressHandler::bind<&UIPause::Quit>(*this));
    if (pw::SceneObject* p = panel.get()) p->setOwnActive(false);
}

// The world's clock outlives the scene: a restart must not leave game time standing still.
void UIPause::whenDestroyed() { Resume(); }

void UIPause::everyFrame() {
    // Escape while typing leaves the text field, not the round.
    if (world().input().typing() || !world().input().wentDown(pw::Key::Escape)) return;
    if (_open)
        Resume();
    else
        Open();
}

void UIPause::Open() {
    if (_open) return;
    _open = true;
    // Saved rather than taken to be 1, so a game running at 0.5 goes back to 0.5. The guard above
    // matters here: a second Open would save the 0, and Resume would then leave time stopped.
    _timeScale = world().clock().timeScale;
    world().clock().timeScale = 0.0f;
    if (pw::SceneObject* p = panel.get()) p->setOwnActive(true);
}

void UIPause::Resume() {
    if (!_open) return;
    _open = false;
    world().clock().timeScale = _timeScale;
    if (pw::SceneObject* p = panel.get()) p->setOwnActive(false);
}

void UIPause::Restart() {
    Resume();
    GameManager::SceneManager::ResetCurrentScene(world());
}

void UIPause::Quit() {
    Resume();
    world().requestQuit();
}

} // namespace GameAssets::Scripts::GameUI
