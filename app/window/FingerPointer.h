#pragma once
// How fingers feed a world's input on a touch screen: every finger is a touch, and the first finger
// down is also the pointer until it lifts (a second finger meanwhile is a touch only). The page's
// window feeds its touch events through here; tests feed the same calls natively.

#include "engine/math/Vec2.h"

namespace pw {
class Input;
}

namespace pw::app {

class FingerPointer {
public:
    /// Positions are in the world's pixels (from the bottom-left).
    void down(pw::Input& input, long finger, pw::Vec2 at);
    void move(pw::Input& input, long finger, pw::Vec2 at);
    /// A lifted finger; a cancelled one ends without a position of its own.
    void up(pw::Input& input, long finger, pw::Vec2 at, bool cancelled = false);

    /// Whether a finger holds the pointer (mouse events are then the browser's copies of it).
    bool holdsPointer() const { return _down; }

private:
    bool isPointer(long finger) const { return _down && finger == _pointer; }

    long _pointer = -1;
    bool _down = false;
};

} // namespace pw::app
