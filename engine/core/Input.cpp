/*
 * Gathers input events in a pending state and hands them over together when a frame begins. The
 * key, pointer and text calls write into _pending; beginFrame copies it to _frame, which the query
 * methods read, then clears the edges. Touches take another path: they are entries in _tracked,
 * and collectTouches derives their phases from flags and movement. A list given to setTouches
 * replaces that derivation for one frame.
 */
#include "engine/core/Input.h"

#include <algorithm>
#include <cassert>

namespace pw {

std::size_t Input::index(Key key) {
    const auto i = static_cast<std::size_t>(key);
    assert(i < KEY_COUNT && "Input: key must be a real key, not Key::Count");
    return i;
}

void Input::beginFrame() {
    // Saved before _frame is overwritten below, because pointerDelta subtracts it from the new
    // position.
    _previousPointer = _frame.pointer;
    std::vector<Touch> touches = _explicitTouches ? std::move(*_explicitTouches) : collectTouches();
    // An optional that was moved from still holds a value, so without this reset the next frame
    // would skip collectTouches too.
    _explicitTouches.reset();

    _frame = _pending;
    _frame.touches = std::move(touches);
    // Held state and position carry over; edges belong to one frame only.
    _pending.down.reset();
    _pending.up.reset();
    _pending.repeated.reset();
    _pending.typed.clear();
    _pending.pointerDown = false;
    _pending.pointerUp = false;
}

void Input::keyDown(Key key) {
    const std::size_t i = index(key);
    // Auto-repeat of a held key is not a new press.
    if (!_pending.held[i]) {
        _pending.held[i] = true;
        _pending.down[i] = true;
    }
}

void Input::keyUp(Key key) {
    const std::size_t i = index(key);
    // A release counts only for a key that is held. Press and release between two frames leave
    // held false, but down and up both true.
    if (_pending.held[i]) {
        _pending.held[i] = false;
        _pending.up[i] = true;
    }
}

void Input::keyRepeat(Key key) {
    const std::size_t i = index(key);
    if (_pending.held[i]) _pending.repeated[i] = true;
}

void Input::typeText(std::string_view utf8) { _pending.typed.append(utf8); }

void Input::setPointerPosition(Vec2 pixels) {
    _pending.pointer = pixels;
    _pending.mousePresent = true;
}

void Input::pointerDown() {
    _pending.mousePresent = true;
    if (!_pending.pointerHeld) {
        _pending.pointerHeld = true;
        _pending.pointerDown = true;
    }
}

void Input::pointerUp() {
    _pending.mousePresent = true;
    if (_pending.pointerHeld) {
        _pending.pointerHeld = false;
        _pending.pointerUp = true;
    }
}

void Input::setMousePresent(bool present) { _pending.mousePresent = present; }

// Passes over entries that have ended or been canceled but are not yet reported, so an id used
// again at once gets a new entry. The pointer holds only until _tracked is next changed in size.
Input::TrackedTouch* Input::findTouch(int id) {
    const auto it = std::find_if(_tracked.begin(), _tracked.end(), [id](const TrackedTouch& t) {
        return t.id == id && !t.ended && !t.canceled;
    });
    return it == _tracked.end() ? nullptr : &*it;
}

void Input::touchBegin(int id, Vec2 pixels) {
    if (TrackedTouch* existing = findTouch(id)) {
        existing->position = pixels; // a repeated begin is a move, not a second finger
        return;
    }
    _tracked.push_back({id, pixels, pixels, true, false, false});
}

void Input::touchMove(int id, Vec2 pixels) {
    if (TrackedTouch* t = findTouch(id)) {
        t->position = pixels;
    }
}

void Input::touchEnd(int id, Vec2 pixels) {
    if (TrackedTouch* t = findTouch(id)) {
        t->position = pixels;
        t->ended = true;
    }
}

void Input::touchCancel(int id) {
    if (TrackedTouch* t = findTouch(id)) {
        t->canceled = true;
    }
}

void Input::setTouches(std::vector<Touch> touches) {
    _tracked.clear();
    for (const Touch& t : touches) {
        if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) {
            // The began flag stays false because the given list itself reports the start; later
            // frames measure movement from this position.
            _tracked.push_back({t.id, t.position, t.position, false, false, false});
        }
    }
    _explicitTouches = std::move(touches);
}

std::vector<Touch> Input::collectTouches() {
    std::vector<Touch> out;
    out.reserve(_tracked.size());
    for (TrackedTouch& t : _tracked) {
        const Vec2 delta = t.position - t.positionLastFrame;
        TouchPhase phase = TouchPhase::Stationary;
        if (t.began) {
            phase = TouchPhase::Began;
            t.began = false; // an end fed in the same window is reported next frame
        } else if (t.canceled) {
            phase = TouchPhase::Canceled;
        } else if (t.ended) {
            phase = TouchPhase::Ended;
        } else if (delta != Vec2::zero()) {
            phase = TouchPhase::Moved;
        }
        // A finger that begins at (10, 10) and moves to (14, 10) before the frame is reported as
        // Began at (14, 10) with zero delta. If it then rests, the next frame says Stationary.
        out.push_back({t.id, t.position, phase == TouchPhase::Began ? Vec2{} : delta, phase});
        t.positionLastFrame = t.position;
    }
    // Drop the touches whose last phase has just been reported.
    std::size_t kept = 0;
    // Each out[i] was made from _tracked[i], so the indices match. Survivors move forward in
    // order, and kept never exceeds i, so no unread entry is overwritten.
    for (std::size_t i = 0; i < _tracked.size(); ++i) {
        const bool reportedFinal = out[i].phase == TouchPhase::Ended || out[i].phase == TouchPhase::Canceled;
        if (!reportedFinal) {
            _tracked[kept++] = _tracked[i];
        }
    }
    _tracked.resize(kept);
    return out;
}

bool Input::wentDown(Key key) const { return _frame.down[index(key)]; }
bool Input::isHeld(Key key) const { return _frame.held[index(key)]; }
bool Input::wentUp(Key key) const { return _frame.up[index(key)]; }

bool Input::pressedOrRepeated(Key key) const {
    const std::size_t i = index(key);
    return _frame.down[i] || _frame.repeated[i];
}

const Touch& Input::touch(int i) const {
    assert(i >= 0 && i < touchCount() && "Input: touch index must be in [0, touchCount())");
    return _frame.touches[static_cast<std::size_t>(i)];
}

} // namespace pw
