#pragma once
// The settings menu's "left-handed" switch: mirrors the round's buttons to the other side of the
// screen, for a thumb on the left. Each press flips it; the choice is kept in the preferences under
// "leftHanded" ("1" or "0"), not in the save record, and applied again when the scene starts. Sits
// on the switch's button; `image` shows the on or off picture.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Vec2.h"

#include <memory>
#include <vector>

namespace pw {
class Sprite;
class UiButton;
class UiImage;
class UiRect;
} // namespace pw

namespace GameAssets::Scripts::GameUI {

class LeftHandedSwitch : public pw::Component {
public:
    /// The preferences key of the switch.
    static constexpr const char* KEY = "leftHanded";

    bool On() const { return _on; }
    /// Flips the switch, keeps it in the preferences and mirrors the buttons.
    void Toggle();

    static void RegisterFields();

    /// The rectangles mirrored across the screen's middle while the switch is on.
    std::vector<pw::Ref<pw::UiRect>> mirrored;
    pw::Ref<pw::UiImage> image;
    std::shared_ptr<pw::Sprite> spriteOn;
    std::shared_ptr<pw::Sprite> spriteOff;

protected:
    void whenCreated() override;
    void whenDestroyed() override;

private:
    struct Placement {
        pw::Vec2 anchorMin, anchorMax, pivot, position;
    };
    void Apply();

    std::vector<Placement> _rightHanded;
    bool _on = false;
};

} // namespace GameAssets::Scripts::GameUI
