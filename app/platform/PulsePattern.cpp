/*
 * Turns timed stretches into a list whose even entries are pulses and odd ones pauses. Both
 * converters feed their stretches in order to an Alternation, which keeps that parity by merging
 * or by inserting zero-length steps.
 */
#include "app/platform/PulsePattern.h"

#include <algorithm>

namespace pw::app {
namespace {

class Alternation {
public:
    // A stretch where a repeat begins is not merged into the one before it, so the repeat has a step of its own.
    void add(std::int64_t milliseconds, bool pulse, bool repeatStartsHere) {
        // Negative lengths count as 0, so a merge cannot shorten the step before it.
        milliseconds = std::max<std::int64_t>(milliseconds, 0);
        // An odd count means the last step has an even index, a pulse. An empty list reads as
        // ending in a pause, so a leading pause of 30 gets a 0 before it: {30, 100} becomes {0,
        // 30, 100}.
        const bool lastIsPulse = _pattern.steps.size() % 2 == 1;
        if (_pattern.steps.empty() && !pulse && milliseconds == 0 && !repeatStartsHere) return;  // nothing to wait for
        if (!_pattern.steps.empty() && lastIsPulse == pulse && !repeatStartsHere) {
            _pattern.steps.back() += milliseconds;
            return;
        }
        if (lastIsPulse == pulse) _pattern.steps.push_back(0);  // the other kind, of no length
        if (repeatStartsHere) _pattern.repeatFrom = static_cast<std::int32_t>(_pattern.steps.size());
        _pattern.steps.push_back(milliseconds);
    }
    PulsePattern done() { return std::move(_pattern); }

private:
    PulsePattern _pattern;
};

} // namespace

PulsePattern PulsePattern::fromPausesAndPulses(std::span<const std::int64_t> timings, std::int32_t repeat) {
    Alternation pattern;
    // A repeat outside the timings matches no index, so repeatFrom stays -1.
    for (std::size_t i = 0; i < timings.size(); ++i) pattern.add(timings[i], i % 2 == 1, static_cast<std::int32_t>(i) == repeat);
    return pattern.done();
}

PulsePattern PulsePattern::fromWaveform(std::span<const std::int64_t> timings, std::span<const std::int32_t> strengths,
                                        std::int32_t repeat) {
    Alternation pattern;
    // Stretches without a partner in the other span are dropped.
    const std::size_t count = std::min(timings.size(), strengths.size());
    for (std::size_t i = 0; i < count; ++i) {
        pattern.add(timings[i], strengths[i] != 0, static_cast<std::int32_t>(i) == repeat);
    }
    return pattern.done();
}

PulsePattern PulsePattern::oneShot(std::int64_t milliseconds, std::int32_t strength) {
    PulsePattern pattern;
    if (milliseconds > 0 && strength != 0) pattern.steps.push_back(milliseconds);
    return pattern;
}

} // namespace pw::app
