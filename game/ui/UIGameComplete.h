#pragma once
// The completion screen: its button raises the saved level (saved at once) and loads the scene again,
// which then starts the next level. A level picked again on the level-select screen leaves the saved
// level alone, and the scene after it plays the saved level. With a transition image the reload
// waits behind the transition. Without a button the screen only shows.

#include "engine/core/Handle.h"
#include "game/ui/BaseUI.h"

#include <memory>

namespace pw {
class Sprite;
class UiButton;
class UiImage;
} // namespace pw

namespace GameAssets::Scripts::GameUI::UIGameComplete {

class UIGameComplete : public GameBase::BaseUI {
public:
    static void RegisterFields();

protected:
    void whenCreated() override;

private:
    void OnTapNext();

    /// Advances the level and reloads; none allowed.
    pw::Ref<pw::UiButton> btnGameComplete;
    /// Covers the screen while the next level loads; none reloads at once. Needs a material.
    pw::Ref<pw::UiImage> imgTransition;
    /// The picture the transition shows.
    std::shared_ptr<pw::Sprite> transition;
    /// Progress per second; the transition lasts about 1.1 / transitionSpeed seconds.
    float transitionSpeed = 2.2f;

    bool _leaving = false;
};

} // namespace GameAssets::Scripts::GameUI::UIGameComplete
