#include "app/window/FramePacer.h"

#include <thread>

namespace pw::app {
namespace {

// The OS wakes sleepers late by up to a fraction of a millisecond; the last stretch is spun.
constexpr auto SPIN_MARGIN = std::chrono::microseconds(500);

void sleepPrecisely(FramePacer::Clock::time_point until) {
    std::this_thread::sleep_until(until - SPIN_MARGIN);
    while (FramePacer::Clock::now() < until) std::this_thread::yield();
}

} // namespace

FramePacer::FramePacer() : FramePacer(TimeSource{[] { return Clock::now(); }, sleepPrecisely}) {}

FramePacer::FramePacer(TimeSource source) : _source(std::move(source)) {
    _lastEnd = _source.now();
    _deadline = _lastEnd;
}

float FramePacer::endFrame(int targetFrameRate) {
    if (targetFrameRate > 0) {
        const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / targetFrameRate));
        // Deadlines follow each other at the period, so that sleep jitter does not add up; a frame
        // that overran by more than a period starts the schedule afresh rather than rushing to catch up.
        _deadline += period;
        const auto now = _source.now();
        if (now > _deadline + period) _deadline = now;
        else if (now < _deadline) _source.sleepUntil(_deadline);
    }
    const auto end = _source.now();
    if (targetFrameRate <= 0) _deadline = end;
    const float seconds = std::chrono::duration<float>(end - _lastEnd).count();
    _lastEnd = end;
    return seconds;
}

} // namespace pw::app
