#pragma once
// Something the interface draws inside its object's UiRect: the common part of images and labels,
// a tint and whether it takes pointer presses. The drawer reads drawColor(), which already holds
// the alpha of the enclosing fade groups; the hit test (UiSystem) asks takesPointer().

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace pw {

class UiRect;

class UiDrawable : public Component {
public:
    using KindOwner = UiDrawable;
    static constexpr std::uint8_t kKindBit = ComponentKind::UiDrawable;
    UiDrawable() { addKindBit(kKindBit); }
    /// `color` with its alpha multiplied by every enclosing fade group's.
    Color drawColor() const;
    /// Live, a raycast target, not under a group that lets rays through, and with a rectangle.
    bool takesPointer() const;
    /// The rectangle it is drawn in, or null when the object has none (then nothing is drawn).
    UiRect* rect() const;

    /// Tint multiplied into what is drawn; channels 0..1.
    Color color = Color::white();
    /// Whether pointer presses stop at this drawable (and reach the button it belongs to).
    bool raycastTarget = true;
};

} // namespace pw
