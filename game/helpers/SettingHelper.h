#pragma once
// A menu button that unfolds a column of item buttons below itself and folds them back. Each press
// turns the button half a turn; unfolding slides the items out one step apart and fades them in,
// folding slides them back onto the button and fades them out. Positions are world positions of
// interface objects, which are screen pixels, so the step follows the screen height.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Vec3.h"
#include "engine/motion/Ease.h"

#include <vector>

namespace pw {
class SceneObject;
class Transform;
class UiButton;
} // namespace pw

namespace GameAssets::Scripts::GameHelper {

class SettingHelper : public pw::Component {
public:
    static void RegisterFields();

    /// Open (true) or closed; flips on every press.
    bool IsExpand() const { return _isExpand; }
    /// The step between open items, pixels; set before the first frame.
    pw::Vec3 Spacing() const { return _spacing; }

    /// Top to bottom; each fades the first interface image on itself or below it.
    std::vector<pw::Ref<pw::SceneObject>> items;
    pw::Ref<pw::UiButton> mainButton;
    /// Pixels taken off the open position of the first item only.
    pw::Vec3 offset{};
    /// Seconds.
    float rotationDuration = 0.0f;
    pw::Ease rotationEase = pw::Ease::Default;
    /// Seconds.
    float expandDuration = 0.0f;
    /// Seconds.
    float collapseDuration = 0.0f;
    pw::Ease expandEase = pw::Ease::Default;
    pw::Ease collapseEase = pw::Ease::Default;
    /// Seconds.
    float expandFadeDuration = 0.0f;
    /// Seconds.
    float collapseFadeDuration = 0.0f;

protected:
    void whenStarted() override;
    void whenDestroyed() override;

private:
    void ShowMenu();
    void ResetItems();

    pw::Vec3 _spacing{};
    pw::Ref<pw::Transform> _mainButtonT;
    bool _isExpand = false;
};

} // namespace GameAssets::Scripts::GameHelper
