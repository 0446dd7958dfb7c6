#pragma once
// The finale after the last level of the list: a panel of its own over the completion screen that
// says every level is done, how long the record has been played and how many stars were earned of
// all there are, and fires the confetti again. Its button goes on as the completion's button does
// (the list starts again), by pressing that button.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

#include <string>
#include <vector>

namespace pw {
class ParticleEffect;
class UiButton;
class UiLabel;
} // namespace pw

namespace GameAssets::Scripts::GameUI {

class UIFinale : public pw::Component {
public:
    static void RegisterFields();

    /// What shows after the last level only.
    pw::Ref<pw::SceneObject> panel;
    pw::Ref<pw::UiLabel> txtLevels;
    pw::Ref<pw::UiLabel> txtStars;
    pw::Ref<pw::UiLabel> txtTime;
    /// The finale's own button.
    pw::Ref<pw::UiButton> btnAgain;
    /// The completion screen's button, pressed by `btnAgain`.
    pw::Ref<pw::UiButton> btnNext;
    /// What the finale takes the place of (the completion's band and button).
    std::vector<pw::Ref<pw::SceneObject>> covered;
    /// Fired again for the finale (the scene's confetti).
    pw::Ref<pw::ParticleEffect> confetti;

protected:
    void whenCreated() override;
    void whenEnabled() override;

private:
    void OnAgain();
};

} // namespace GameAssets::Scripts::GameUI
