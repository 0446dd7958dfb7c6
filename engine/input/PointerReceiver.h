#pragma once
// What a component implements to be pressed, dragged and released through the PointerCircle on its
// object: `class Handle : public Component, public PointerReceiver`. Screen points are pixels from
// the bottom-left. See PointerDelivery.h for when each call comes.

#include "engine/math/Vec2.h"

namespace pw {

class PointerReceiver {
public:
    virtual ~PointerReceiver() = default;
    /// The pointer went down over this object's circle, with nothing of a pointer layer above it.
    virtual void pointerPressed(Vec2 screen) = 0;
    /// Every frame in which the pointer that pressed this object is down, the press frame included.
    virtual void pointerDragged(Vec2 screen) { (void)screen; }
    /// That pointer went up, wherever it is.
    virtual void pointerReleased(Vec2 screen) = 0;
};

} // namespace pw
