/*
 * Mirrors a list of rectangles left to right and back, always working from placements recorded at
 * creation, so repeated flips cannot drift. whenCreated records those placements, reads the stored
 * choice and applies it; a press then runs Toggle, which stores the new choice and calls Apply
 * again.
 */
#include "game/ui/LeftHandedSwitch.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "engine/core/PrefsStore.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"

namespace GameAssets::Scripts::GameUI {

void LeftHandedSwitch::RegisterFields() {
    pw::ComponentTypes::global()
        .add<LeftHandedSwitch>("LeftHandedSwitch")
        .field("mirrored", &LeftHandedSwitch::mirrored)
        .field("image", &LeftHandedSwitch::image)
        .field("spriteOn", &LeftHandedSwitch::spriteOn)
        .field("spriteOff", &LeftHandedSwitch::spriteOff);
}

void LeftHandedSwitch::whenCreated() {
    for (const auto& ref : mirrored) {
        const pw::UiRect* rect = ref.get();
        // An empty reference still gets an entry, because Apply pairs mirrored and _rightHanded by
        // index. The list must therefore keep its length and order after creation.
        _rightHanded.push_back(rect ? Placement{rect->anchorMin(), rect->anchorMax(), rect->pivot(), rect->anchoredPosition()}
                                    : Placement{});
    }
    _on = world().prefs().get(KEY) == "1";
    if (auto* button = object().component<pw::UiButton>()) {
        button->addPressHandler(pw::UiButton::PressHandler::bind<&LeftHandedSwitch::Toggle>(*this));
    }
    // Must come after the recording loop, or mirrored positions would be kept as the right-handed
    // ones.
    Apply();
}

void LeftHandedSwitch::whenDestroyed() {
    if (auto* button = object().component<pw::UiButton>()) {
        button->removePressHandler(pw::UiButton::PressHandler::bind<&LeftHandedSwitch::Toggle>(*this));
    }
}

void LeftHandedSwitch::Toggle() {
    _on = !_on;
    world().prefs().set(KEY, _on ? "1" : "0");
    world().prefs().flush();
    Apply();
}

// Mirrored about the parent's vertical middle: anchors, pivot and offset all change sides.
void LeftHandedSwitch::Apply() {
    for (std::size_t i = 0; i < mirrored.size(); ++i) {
        pw::UiRect* rect = mirrored[i].get();
        if (!rect) continue;
        const Placement& p = _rightHanded[i];
        if (_on) {
            // Minimum and maximum trade places so that the minimum stays the smaller: anchors 0.7
            // to 0.9 become 0.1 to 0.3.
            rect->setAnchors({1.0f - p.anchorMax.x, p.anchorMin.y}, {1.0f - p.anchorMin.x, p.anchorMax.y});
            rect->setPivot({1.0f - p.pivot.x, p.pivot.y});
        } else {
            rect->setAnchors(p.anchorMin, p.anchorMax);
            rect->setPivot(p.pivot);
        }
        rect->setAnchoredPosition(_on ? pw::Vec2{-p.position.x, p.position.y} : p.position);
    }
    if (pw::UiImage* picture = image.get()) {
        const auto& sprite = _on ? spriteOn : spriteOff;
        // A side without a sprite leaves the current picture in place.
        if (sprite) picture->sprite = sprite;
    }
}

} // namespace GameAssets::Scripts::GameUI
