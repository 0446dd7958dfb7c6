#pragma once
// Something that sees pointer presses before the world's objects do, such as the interface. The
// pointer delivery asks its layers in order; a layer that reports a press as blocked keeps it from
// the objects (the drag handles) underneath.

#include "engine/math/Vec2.h"

namespace pw {

class PointerLayer {
public:
    virtual ~PointerLayer() = default;
    /// A press at a screen point (pixels, origin bottom-left). True when something of this layer
    /// that blocks pointer rays is under it.
    virtual bool pointerPressed(Vec2 screen) = 0;
    /// Every frame while the pointer stays down.
    virtual void pointerHeld(Vec2 screen) { (void)screen; }
    /// The release, wherever the pointer is.
    virtual void pointerReleased(Vec2 screen) = 0;
};

} // namespace pw
