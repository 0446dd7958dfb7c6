#pragma once
// Plays a player's hands into a world: moves the pointer, presses, drags, releases and presses
// keys through the engine's input model, one world frame per step, exactly as a device would feed
// them. Replays and the autoplay both act through it, so they use the real input path.

#include "engine/core/Input.h"
#include "engine/math/Vec2.h"

#include <functional>
#include <string>

namespace pw {
class World;
}

namespace pw::app {

class PointerDriver {
public:
    /// Runs one world frame; false when the run has to stop (frame limit, window closed).
    using StepFrame = std::function<bool()>;

    PointerDriver(pw::World& world, StepFrame step);

    /// `frames` frames with the input as it is; false when stopped.
    bool wait(int frames);
    /// Puts the pointer at `at` and presses it, for one frame.
    bool press(pw::Vec2 at);
    /// Moves the pointer (held or not) to `to` in equal steps over `frames` frames (at least 1).
    bool moveTo(pw::Vec2 to, int frames);
    /// Lets go of the pointer where it is, for one frame.
    bool release();
    /// A press at `at` and its release on the next frame.
    bool tap(pw::Vec2 at);
    /// The key is down for one frame.
    bool key(pw::Key key);
    /// The text is typed, as a keyboard types it, in one frame.
    bool type(const std::string& text);

    pw::Vec2 position() const { return _position; }
    bool held() const { return _held; }
    bool stopped() const { return _stopped; }

private:
    bool frame();

    pw::World& _world;
    StepFrame _step;
    pw::Vec2 _position{};
    bool _held = false;
    bool _stopped = false;
};

} // namespace pw::app
