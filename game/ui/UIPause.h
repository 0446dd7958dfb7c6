#pragma once
// The pause screen: Esc (the key a phone's back gesture arrives as) opens a small panel over the
// game with resume, restart the level and quit; Esc again resumes. While it is open game time stands
// still and its panel keeps presses from the scene. Closing the window does not come here: it quits.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace pw {
class UiButton;
}

namespace GameAssets::Scripts::GameUI {

class UIPause : public pw::Component {
public:
    void Open();
    void Resume();
    /// Plays the current level again from its title; the saved level stays.
    void Restart();
    /// Ends the program after this frame.
    void Quit();
    bool IsOpen() const { return _open; }

    static void RegisterFields();

    /// The panel switched on while paused.
    pw::Ref<pw::SceneObject> panel;
    pw::Ref<pw::UiButton> btnResume;
    pw::Ref<pw::UiButton> btnRestart;
    pw::Ref<pw::UiButton> btnQuit;

protected:
    void whenCreated() override;
    void everyFrame() override;
    void whenDestroyed() override;

private:
    bool _open = false;
    float _timeScale = 1.0f;
};

} // namespace GameAssets::Scripts::GameUI
