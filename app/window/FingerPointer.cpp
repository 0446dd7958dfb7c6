/*
 * Passes every finger on as a touch and lets one at a time drive the pointer as well: down claims
 * it if it is free, and up from that finger frees it for the next finger to land, not for one
 * already down.
 */
#include "app/window/FingerPointer.h"

#include "engine/core/Input.h"

namespace pw::app {

void FingerPointer::down(pw::Input& input, long finger, pw::Vec2 at) {
    input.setMousePresent(false);
    input.touchBegin(static_cast<int>(finger), at);
    if (_down) return;
    _down = true;
    _pointer = finger;
    input.setPointerPosition(at);
    input.pointerDown();
}

void FingerPointer::move(pw::Input& input, long finger, pw::Vec2 at) {
    input.setMousePresent(false);
    input.touchMove(static_cast<int>(finger), at);
    if (isPointer(finger)) input.setPointerPosition(at);
}

void FingerPointer::up(pw::Input& input, long finger, pw::Vec2 at, bool cancelled) {
    input.setMousePresent(false);
    if (cancelled) input.touchCancel(static_cast<int>(finger));
    else input.touchEnd(static_cast<int>(finger), at);
    if (!isPointer(finger)) return;
    // Moved before the release, so the pointer lifts where the finger did.
    input.setPointerPosition(at);
    input.pointerUp();
    _down = false;
}

} // namespace pw::app
