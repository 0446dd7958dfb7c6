#include "engine/core/StartSteps.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace pw {
namespace {

using namespace std::chrono_literals;

// Steps run in order, those a step adds run right after it, and a failure stops the rest
// and names the step that failed.
TEST(StartStepsTest, RunsInOrderTakesStepsAddedOnTheWayAndStopsAtAFailure) {
    std::vector<std::string> ran;
    StartSteps steps;
    steps.add("a", [&] {
        ran.push_back("a");
        steps.add("added", [&] { return ran.push_back("added"), true; });
        steps.add("added too", [&] { return ran.push_back("added too"), true; });
        return true;
    });
    steps.add("b", [&] { return ran.push_back("b"), true; });
    EXPECT_TRUE(steps.runAll());
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "added", "added too", "b"}));
    EXPECT_EQ(steps.state(), StartSteps::State::Done);
    EXPECT_EQ(steps.current(), "");

    ran.clear();
    StartSteps failing;
    failing.add("first", [&] { return ran.push_back("first"), true; });
    failing.add("broken", [&] { return ran.push_back("broken"), false; });
    failing.add("never", [&] { return ran.push_back("never"), true; });
    EXPECT_FALSE(failing.runAll());
    EXPECT_EQ(failing.state(), StartSteps::State::Failed);
    EXPECT_EQ(failing.current(), "broken");
    EXPECT_EQ(failing.runFor(1s), StartSteps::State::Failed) << "a failed start stays failed";
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "broken"}));
}

// A turn ends once its budget is spent, but always runs a step: a slow one cannot stall the start,
// and quick ones share a turn.
TEST(StartStepsTest, ATurnRunsStepsUntilItsBudgetIsSpent) {
    int quick = 0;
    StartSteps steps;
    steps.add("slow", [] { return std::this_thread::sleep_for(5ms), true; });
    for (int i = 0; i < 3; ++i) steps.add("quick", [&] { return ++quick, true; });
    EXPECT_EQ(steps.runFor(1ms), StartSteps::State::Going) << "the slow step spent the turn";
    EXPECT_EQ(quick, 0);
    EXPECT_EQ(steps.left(), 3u);
    EXPECT_EQ(steps.runFor(0us), StartSteps::State::Going) << "a spent budget still runs one step";
    EXPECT_EQ(quick, 1);
    EXPECT_EQ(steps.runFor(10s), StartSteps::State::Done);
    EXPECT_EQ(quick, 3);
    EXPECT_EQ(StartSteps().runFor(1s), StartSteps::State::Done) << "nothing to do is done";
}

} // namespace
} // namespace pw
