#pragma once
// What the player is pressing, frame by frame: keys, one pointer (mouse or stand-in) and touches.
// Devices, replay scripts and tests feed events at any time; beginFrame(), called once at the start of each
// world frame, makes everything fed since the previous call the state of the new frame. Reads are stable for
// the whole frame. Pointer positions are pixels from the bottom-left of the screen, y up.

#include <bitset>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vec2.h"

namespace pw {

enum class Key {
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    Space, Escape, Enter, Tab, Backspace, Delete,
    Up, Down, Left, Right,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count ///< Number of keys, not a key.
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    /// Stable for the life of one finger on the glass.
    int id = 0;
    /// Pixels from the bottom-left of the screen.
    Vec2 position;
    /// Pixels moved since the previous frame.
    Vec2 delta;
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    /// Commits everything fed since the previous call as the new frame's state.
    void beginFrame();

    // Feeding. A key press and release inside one frame still shows as wentDown (and wentUp) that frame.
    void keyDown(Key key);
    void keyUp(Key key);
    /// The keyboard's auto-repeat of a held key: no new press, but a repeat for text editing.
    void keyRepeat(Key key);
    /// Text the keyboard typed (UTF-8, in typing order), apart from the keys themselves.
    void typeText(std::string_view utf8);
    /// A text field has the keyboard (or lets it go) from the next frame on.
    void setTyping(bool typing) { _pending.typing = typing; }
    void setPointerPosition(Vec2 pixels);
    void pointerDown();
    void pointerUp();
    /// Whether a mouse-like pointer device exists; feeding any pointer event also sets it.
    void setMousePresent(bool present);
    /// Per finger. A touch that begins and ends before one frame shows Began in that frame and Ended in the next,
    /// so readers always see both edges.
    void touchBegin(int id, Vec2 pixels);
    void touchMove(int id, Vec2 pixels);
    void touchEnd(int id, Vec2 pixels);
    void touchCancel(int id);
    /// The next frame reports exactly these touches (replays and tests that pin the phases down). Touches not
    /// Ended or Canceled stay tracked afterwards as if fed through touchBegin.
    void setTouches(std::vector<Touch> touches);

    // Reading the current frame.
    bool wentDown(Key key) const;
    bool isHeld(Key key) const;
    bool wentUp(Key key) const;
    /// Pressed this frame or repeated by the keyboard while held: the edges text editing acts on.
    bool pressedOrRepeated(Key key) const;
    /// What was typed since the previous frame, UTF-8 as fed.
    const std::string& typedText() const { return _frame.typed; }
    /// Whether a text field had the keyboard when the frame began: keys are letters then, not
    /// shortcuts, for the whole frame.
    bool typing() const { return _frame.typing; }
    Vec2 pointerPosition() const { return _frame.pointer; }
    /// Movement since the previous frame in pixels.
    Vec2 pointerDelta() const { return _frame.pointer - _previousPointer; }
    bool pointerWentDown() const { return _frame.pointerDown; }
    bool pointerHeld() const { return _frame.pointerHeld; }
    bool pointerWentUp() const { return _frame.pointerUp; }
    bool mousePresent() const { return _frame.mousePresent; }
    int touchCount() const { return static_cast<int>(_frame.touches.size()); }
    /// index in [0, touchCount()).
    const Touch& touch(int index) const;
    const std::vector<Touch>& touches() const { return _frame.touches; }

private:
    static constexpr std::size_t KEY_COUNT = static_cast<std::size_t>(Key::Count);

    struct State {
        std::bitset<KEY_COUNT> held;
        std::bitset<KEY_COUNT> down;
        std::bitset<KEY_COUNT> up;
        std::bitset<KEY_COUNT> repeated;
        std::string typed;
        bool typing = false;
        Vec2 pointer;
        bool pointerHeld = false;
        bool pointerDown = false;
        bool pointerUp = false;
        bool mousePresent = false;
        std::vector<Touch> touches;
    };

    struct TrackedTouch {
        int id = 0;
        Vec2 position;
        Vec2 positionLastFrame;
        bool began = false;   ///< since the last frame, not yet reported
        bool ended = false;
        bool canceled = false;
    };

    static std::size_t index(Key key);
    TrackedTouch* findTouch(int id);
    std::vector<Touch> collectTouches();

    /// The frame being read.
    State _frame;
    /// Built up by the feeding calls until the next beginFrame.
    State _pending;
    Vec2 _previousPointer;
    std::vector<TrackedTouch> _tracked;
    std::optional<std::vector<Touch>> _explicitTouches;
};

} // namespace pw
