#pragma once
// Vibrations in the page's terms: the browser's vibration call takes milliseconds of pulse and
// pause alternating and beginning with a pulse, and knows no strength. The vibrator port's patterns
// begin with a pause and its waveforms give a strength per stretch, 0 being a pause; these turn
// one into the other, merging neighbouring stretches of the same kind (a pulse of no length opens
// a pattern that begins with a pause).

#include <cstdint>
#include <span>
#include <vector>

namespace pw::app {

struct PulsePattern {
    /// Pulse, pause, pulse... in milliseconds; empty plays nothing.
    std::vector<std::int64_t> steps;
    /// Index into `steps` the pattern repeats from once played, or -1 to play it once.
    std::int32_t repeatFrom = -1;

    /// A pattern of pause, pulse, pause... repeating from index `repeat` of it (-1: once).
    static PulsePattern fromPausesAndPulses(std::span<const std::int64_t> timings, std::int32_t repeat);
    /// A waveform: each stretch a pulse unless its strength is 0.
    static PulsePattern fromWaveform(std::span<const std::int64_t> timings, std::span<const std::int32_t> strengths,
                                     std::int32_t repeat);
    static PulsePattern oneShot(std::int64_t milliseconds, std::int32_t strength);
};

} // namespace pw::app
