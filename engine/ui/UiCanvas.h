#pragma once
// The root of a piece of screen-space interface. It scales canvas units to screen pixels so that a
// layout made for a 1080 x 1920 portrait screen fits any screen, re-reading world.screenSize()
// every time it is asked, so a resized window applies on the next placement. Canvases are drawn and
// hit-tested in sortOrder (higher on top); see UiSystem.h.

#include "engine/core/Component.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"

namespace pw {

/// Which screen side the reference resolution is matched by.
enum class UiScaleMatch {
    Height,  // canvas units per pixel follow the screen height: a 1920-unit-high canvas on any screen
    Width,   // follow the screen width: a 1080-unit-wide canvas on any screen
    None,    // one canvas unit is one pixel
};

class UiCanvas : public Component {
public:
    using KindOwner = UiCanvas;
    static constexpr std::uint8_t kKindBit = ComponentKind::UiCanvas;
    UiCanvas() { addKindBit(kKindBit); }
    /// Screen pixels per canvas unit; 1 when the screen or the reference has no size.
    float scaleFactor() const;
    /// The rectangle children are laid out in, in canvas units: the object's own UiRect if it has
    /// one, otherwise the whole screen with its lower-left corner at the object's origin.
    Rect frame() const;
    /// Places the object itself when it carries no UiRect: at the screen origin, scaled to pixels.
    void placeSelf();

    /// Canvas units of the screen the layout was made for, both > 0.
    Vec2 referenceResolution{1080.0f, 1920.0f};
    /// How the reference is matched to the actual screen.
    UiScaleMatch match = UiScaleMatch::Height;
    /// Drawing and hit order between canvases; higher is on top. Any whole number.
    int sortOrder = 0;

protected:
    void whenEnabled() override;
    void whenDisabled() override;
};

} // namespace pw
