#pragma once
// A vibration the platform has built and can play: a one-shot of a length and strength, or a
// waveform of alternating pauses and pulses. What it holds is the platform's; the game only passes
// it from the effect factory to the vibrator service.

namespace pw {

class VibrationEffect {
public:
    virtual ~VibrationEffect() = default;
};

} // namespace pw
