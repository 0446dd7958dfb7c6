/*
 * Turns each gesture into changes of the world's input model, followed by world frames run through
 * the step callback. Input is written before its frame runs, so that frame already sees it. The
 * first false from the callback sets a stop that is never cleared, and later actions run no more
 * frames.
 */
#include "app/replay/PointerDriver.h"

#include "engine/core/World.h"

#include <algorithm>

namespace pw::app {

PointerDriver::PointerDriver(pw::World& world, StepFrame step) : _world(world), _step(std::move(step)) {
    _world.input().setMousePresent(true);
}

bool PointerDriver::frame() {
    if (_stopped) return false;
    if (!_step()) _stopped = true;
    return !_stopped;
}

bool PointerDriver::wait(int frames) {
    for (int i = 0; i < frames; ++i) {
        if (!frame()) return false;
    }
    return !_stopped;
}

bool PointerDriver::press(pw::Vec2 at) {
    _position = at;
    _world.input().setPointerPosition(at);
    _world.input().pointerDown();
    _held = true;
    return frame();
}

bool PointerDriver::moveTo(pw::Vec2 to, int frames) {
    // The start is copied because the loop overwrites the position: 0 to 100 over 4 frames goes
    // 25, 50, 75, 100.
    const pw::Vec2 from = _position;
    const int count = std::max(frames, 1);
    for (int i = 1; i <= count; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(count);
        _position = from + (to - from) * t;
        _world.input().setPointerPosition(_position);
        if (!frame()) return false;
    }
    return true;
}

bool PointerDriver::release() {
    _world.input().setPointerPosition(_position);
    _world.input().pointerUp();
    _held = false;
    return frame();
}

bool PointerDriver::tap(pw::Vec2 at) { return press(at) && release(); }

// Down and up fed around one frame: the frame reads it as pressed, the next one as let go.
bool PointerDriver::key(pw::Key key) {
    _world.input().keyDown(key);
    const bool going = frame();
    // Runs even when the frame stopped the run, so the key is not left down.
    _world.input().keyUp(key);
    return going;
}

bool PointerDriver::type(const std::string& text) {
    _world.input().typeText(text);
    return frame();
}

} // namespace pw::app
