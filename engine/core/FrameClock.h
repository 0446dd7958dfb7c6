#pragma once
// Time as the world sees it. The world advances it once per step; frame pacing (target frame rate,
// vertical sync) is recorded here for the device backend to honour.

#include <cstdint>

namespace pw {

struct FrameClock {
    /// Frames stepped so far; 1 during the first frame.
    std::uint64_t frameCount = 0;
    /// Seconds of game time this frame: the step's delta times the time scale.
    float deltaTime = 0.0f;
    /// Seconds of real time this frame, unscaled.
    float unscaledDeltaTime = 0.0f;
    /// Seconds of game time since the world began.
    double time = 0.0;
    double unscaledTime = 0.0;
    /// Multiplier of game time; 0 pauses it.
    float timeScale = 1.0f;
    /// Seconds of game time per physics step.
    float fixedDeltaTime = 0.02f;
    /// Upper bound of game time that one frame may feed into physics steps, seconds.
    float maximumDeltaTime = 1.0f / 3.0f;
    /// Frames per second the device should aim for; -1 means as fast as the device likes.
    int targetFrameRate = -1;
    /// Display refreshes to wait per frame; 0 switches vertical sync off.
    int vSyncCount = 1;
};

} // namespace pw
