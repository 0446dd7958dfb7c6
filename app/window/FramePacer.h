#pragma once
// Paces the window's frames: waits out the rest of each frame so that the loop runs no faster
// than the world's target frame rate, and measures the real time between frames for world.step.
// The time source is injectable so tests can pace against a fake clock.

#include <chrono>
#include <functional>

namespace pw::app {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;
    struct TimeSource {
        std::function<Clock::time_point()> now;
        std::function<void(Clock::time_point)> sleepUntil;
    };

    FramePacer();
    explicit FramePacer(TimeSource source);

    /// Ends a frame: with targetFrameRate > 0 waits until 1/targetFrameRate has passed since the
    /// previous frame ended; <= 0 does not wait. Returns the seconds since the previous call
    /// (since construction for the first).
    float endFrame(int targetFrameRate);

private:
    TimeSource _source;
    Clock::time_point _lastEnd;
    Clock::time_point _deadline;
};

} // namespace pw::app
