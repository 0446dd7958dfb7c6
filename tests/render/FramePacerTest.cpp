#include "app/window/FramePacer.h"

#include <gtest/gtest.h>

#include <vector>

namespace pw::app {
namespace {

using namespace std::chrono_literals;

// A clock that only moves when the test (a frame's work) or the pacer (a sleep) moves it.
struct FakeTime {
    FramePacer::Clock::time_point now{};
    std::vector<FramePacer::Clock::duration> sleeps;

    FramePacer pacer() {
        return FramePacer({[this] { return now; },
                           [this](FramePacer::Clock::time_point until) {
                               sleeps.push_back(until - now);
                               now = until;
                           }});
    }
};

TEST(FramePacer, FastFramesAreHeldToTheTargetRateAndMeasured) {
    FakeTime time;
    FramePacer pacer = time.pacer();
    for (int frame = 0; frame < 5; ++frame) {
        time.now += 2ms;  // the frame's work
        EXPECT_NEAR(pacer.endFrame(120), 1.0f / 120.0f, 1e-6f) << "frame " << frame;
    }
    ASSERT_EQ(time.sleeps.size(), 5u);
    EXPECT_NEAR(std::chrono::duration<double>(time.sleeps[0]).count(), 1.0 / 120.0 - 0.002, 1e-6);
}

TEST(FramePacer, SlowFramesAreNotDelayedAndTheScheduleRestarts) {
    FakeTime time;
    FramePacer pacer = time.pacer();
    time.now += 50ms;  // a hitch of several periods
    EXPECT_NEAR(pacer.endFrame(120), 0.05f, 1e-6f);
    EXPECT_TRUE(time.sleeps.empty());
    // The next fast frame waits a whole period from the hitch, not a burst of catch-up frames.
    time.now += 1ms;
    EXPECT_NEAR(pacer.endFrame(120), 1.0f / 120.0f, 1e-6f);
}

TEST(FramePacer, NoTargetRateNeverWaits) {
    for (const int rate : {0, -1}) {
        FakeTime time;
        FramePacer pacer = time.pacer();
        time.now += 1ms;
        EXPECT_NEAR(pacer.endFrame(rate), 0.001f, 1e-6f);
        EXPECT_TRUE(time.sleeps.empty()) << "rate " << rate;
    }
}

} // namespace
} // namespace pw::app
