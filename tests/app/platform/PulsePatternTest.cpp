#include "app/platform/PulsePattern.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

namespace pw::app {
namespace {

using Steps = std::vector<std::int64_t>;

TEST(PulsePatternTest, PauseFirstPatternsBeginWithAPulseOfNoLength) {
    const std::array<std::int64_t, 4> pattern{100, 20, 30, 40};
    const PulsePattern pulses = PulsePattern::fromPausesAndPulses(pattern, -1);
    EXPECT_EQ(pulses.steps, (Steps{0, 100, 20, 30, 40}));
    EXPECT_EQ(pulses.repeatFrom, -1);
    // The game's own patterns start with a pause of 0, which is no pause at all.
    const std::array<std::int64_t, 4> success{0, 20, 20, 80};
    EXPECT_EQ(PulsePattern::fromPausesAndPulses(success, -1).steps, (Steps{20, 20, 80}));
}

TEST(PulsePatternTest, WaveformsTurnStrengthZeroIntoPausesAndMergeNeighbours) {
    const std::array<std::int64_t, 6> timings{0, 40, 20, 40, 30, 10};
    const std::array<std::int32_t, 6> strengths{0, 120, 0, 255, 90, 0};
    EXPECT_EQ(PulsePattern::fromWaveform(timings, strengths, -1).steps, (Steps{40, 20, 70, 10}));
    // Strengths shorter than the timings: only the stretches both describe.
    const std::array<std::int32_t, 2> shortStrengths{255, 255};
    EXPECT_EQ(PulsePattern::fromWaveform(timings, shortStrengths, -1).steps, (Steps{40}));
}

TEST(PulsePatternTest, ARepeatStartsOnAStepOfItsOwn) {
    const std::array<std::int64_t, 4> timings{50, 60, 70, 80};
    const std::array<std::int32_t, 4> strengths{9, 9, 0, 9};
    const PulsePattern fromSecond = PulsePattern::fromWaveform(timings, strengths, 1);
    EXPECT_EQ(fromSecond.steps, (Steps{50, 0, 60, 70, 80}));
    EXPECT_EQ(fromSecond.repeatFrom, 2);
    // Repeating from a pause of a pause-first pattern.
    const PulsePattern fromPause = PulsePattern::fromPausesAndPulses(timings, 2);
    EXPECT_EQ(fromPause.steps, (Steps{0, 50, 60, 70, 80}));
    EXPECT_EQ(fromPause.repeatFrom, 3);
    // A repeat index past the end plays once.
    EXPECT_EQ(PulsePattern::fromPausesAndPulses(timings, 9).repeatFrom, -1);
}

TEST(PulsePatternTest, OneShotsWithoutLengthOrStrengthPlayNothing) {
    EXPECT_EQ(PulsePattern::oneShot(40, 255).steps, (Steps{40}));
    EXPECT_TRUE(PulsePattern::oneShot(0, 255).steps.empty());
    EXPECT_TRUE(PulsePattern::oneShot(40, 0).steps.empty());
    EXPECT_TRUE(PulsePattern::fromPausesAndPulses({}, 0).steps.empty());
}

} // namespace
} // namespace pw::app
