/*
 * Tests coroutine tasks that wait on a World's clock. Tasks::run executes a task's body up to its
 * first wait; from then on world->step carries it forward, in the ResumedWaits phase. The
 * fixture's coroutines record frame number and phase in a journal, and guards count destroyed
 * frames, so a test can tell when a body resumed and when its frame went. These coroutines reach
 * the fixture through this, so it has to exist whenever they run.
 */
#include "engine/tasks/Task.h"
#include "engine/tasks/Tasks.h"
#include "engine/tasks/Wait.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace pw {
namespace {

// Counts the destruction of coroutine frames that hold one.
struct FrameGuard {
    int* destroyed;
    ~FrameGuard() { ++*destroyed; }
};

class TasksTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setEcho(false);
        Log::clear();
        world->clock().fixedDeltaTime = 10.0f;
    }
    void TearDown() override { Log::setEcho(true); }

    std::unique_ptr<World> world = std::make_unique<World>();
    // Refers into the world and is unusable once the world is reset; the tear-down test therefore
    // checks only the journal and the counter afterwards.
    Tasks& tasks = world->system<Tasks>();
    std::vector<std::string> journal;
    int framesDestroyed = 0;

    std::string phaseName() const {
        return world->phase() == FramePhase::ResumedWaits ? "ResumedWaits" : "another phase";
    }
    void note(const std::string& what) {
        journal.push_back(what + "@" + std::to_string(world->clock().frameCount) + " " + phaseName());
    }

    DetachedTask waiter(float seconds) {
        note("begin");
        co_await waitSeconds(seconds);
        note("end");
    }
    // The text is taken by value so that it lives in the coroutine frame; a reference could dangle
    // by the time the body resumes.
    DetachedTask failing(std::string what) {
        co_await waitNextFrame();
        throw std::runtime_error(what);
    }
    Task<float> half(float v) {
        co_await waitSeconds(0.25f);
        co_return v / 2.0f;
    }
    Task<bool> broken() {
        co_await waitNextFrame();
        throw std::out_of_range("no clip playing");
        co_return true;
    }
    Task<void> pause() { co_await waitNextFrame(); }
    DetachedTask guarded(float seconds) {
        // As a local of the coroutine, the guard is destroyed when the body ends or when its
        // suspended frame is dropped, so both ways are counted.
        FrameGuard guard{&framesDestroyed};
        co_await waitSeconds(seconds);
        note("resumed");
    }
    Task<int> guardedChild() {
        FrameGuard guard{&framesDestroyed};
        co_await waitSeconds(100.0f);
        co_return 1;
    }
    DetachedTask guardedParent() {
        FrameGuard guard{&framesDestroyed};
        co_await guardedChild();
        note("resumed");
    }
};

TEST_F(TasksTest, ZeroSecondWaitResumesInTheResumedWaitsPhaseOfTheNextFrame) {
    world->step(0.1f);
    tasks.run(waiter(0.0f));
    EXPECT_EQ(journal, (std::vector<std::string>{"begin@1 another phase"})) << "the body ran to its wait inside run";
    world->step(0.1f);
    EXPECT_EQ(journal.back(), "end@2 ResumedWaits");
    EXPECT_EQ(tasks.runningCount(), 0u);
}

TEST_F(TasksTest, WaitBegunWhileResumingIsNotDueInTheSameFrame) {
    // The captured this lives in the lambda object, not in the coroutine frame, so chain has to
    // stay alive until the task has finished.
    auto chain = [this]() -> DetachedTask {
        co_await waitNextFrame();
        note("first");
        co_await waitSeconds(0.0f);
        note("second");
    };
    tasks.run(chain());
    world->step(0.1f);
    world->step(0.1f);
    EXPECT_EQ(journal, (std::vector<std::string>{"first@1 ResumedWaits", "second@2 ResumedWaits"}));
}

TEST_F(TasksTest, SecondsAreScaledGameTime) {
    world->clock().timeScale = 0.5f;
    tasks.run(waiter(1.0f));
    // Each step adds 0.25 × 0.5 = 0.125: seven make 0.875, the eighth exactly 1. These values are
    // exact in binary, so rounding cannot shift the frame.
    for (int i = 0; i < 7; ++i) world->step(0.25f);
    EXPECT_EQ(journal.size(), 1u) << "7 frames of 0.125 game seconds";
    world->step(0.25f);
    EXPECT_EQ(journal.back(), "end@8 ResumedWaits");
}

TEST_F(TasksTest, PausedGameTimeHoldsWaitsButNotNextFrame) {
    world->clock().timeScale = 0.0f;
    tasks.run(waiter(0.5f));
    tasks.run(waiter(0.0f));
    world->step(1.0f);
    EXPECT_EQ(journal.back(), "end@1 ResumedWaits");
    EXPECT_EQ(tasks.pendingWaitCount(), 1u);
}

TEST_F(TasksTest, DetachedFailureIsLoggedInOneLineAndDoesNotReachTheCaller) {
    EXPECT_NO_THROW(tasks.run(failing("boom"), "celebrate"));
    EXPECT_NO_THROW(tasks.run(failing("bang")));
    EXPECT_NO_THROW(world->step(0.1f));
    EXPECT_TRUE(Log::contains("task: [celebrate] failed: boom"));
    EXPECT_TRUE(Log::contains("task: [detached] failed: bang"));
    EXPECT_EQ(tasks.runningCount(), 0u);
}

TEST_F(TasksTest, AwaitedResultsAndFailuresReachTheAwaiter) {
    float length = 0.0f;
    std::string caught;
    auto parent = [&]() -> DetachedTask {
        length = co_await half(3.0f);
        co_await pause();
        try {
            co_await broken();
        } catch (const std::out_of_range& e) {
            caught = e.what();
        }
    };
    tasks.run(parent());
    // Two steps of 0.125 complete the wait in half, which sets length and begins the pause. The
    // third step ends the pause and starts the wait in broken; the fourth resumes it and the
    // exception reaches the catch.
    for (int i = 0; i < 2; ++i) world->step(0.125f);
    EXPECT_EQ(length, 1.5f);
    world->step(0.125f);
    EXPECT_TRUE(caught.empty()) << "still in the pause";
    world->step(0.125f);
    EXPECT_EQ(caught, "no clip playing");
    EXPECT_FALSE(Log::contains("failed")) << "a failure caught by the awaiter is not logged";
}

TEST_F(TasksTest, NegativeWaitFailsTheTaskAtOnce) {
    bool after = false;
    auto bad = [&]() -> DetachedTask {
        co_await waitSeconds(-1.0f);
        after = true;
    };
    // No step follows: the wait is refused while run is still executing the body, so the failure
    // is logged and both counts are back to zero when run returns.
    tasks.run(bad(), "return");
    EXPECT_TRUE(Log::contains("task: [return] failed: wait: [seconds] must be zero or more"));
    EXPECT_FALSE(after);
    EXPECT_EQ(tasks.runningCount(), 0u);
    EXPECT_EQ(tasks.pendingWaitCount(), 0u);
}

TEST_F(TasksTest, TaskOfADestroyedOwnerIsDroppedWithItsFrames) {
    SceneObject& owner = world->createObject("Owner");
    tasks.run(guarded(1.0f), "owned", owner);
    tasks.run(guarded(1.0f), "free");
    world->step(0.5f);
    world->destroy(owner);
    world->step(0.1f);
    EXPECT_EQ(framesDestroyed, 1) << "dropped in the frame its owner went";
    // The free task has waited 0.5 + 0.1 seconds so far; this step takes it to 1.6 and past its 1
    // second, in frame 3.
    world->step(1.0f);
    EXPECT_EQ(journal, (std::vector<std::string>{"resumed@3 ResumedWaits"}));
    EXPECT_EQ(framesDestroyed, 2);
}

TEST_F(TasksTest, TearingDownTheWorldDestroysTasksWithPendingWaits) {
    tasks.run(guarded(5.0f));
    tasks.run(guardedParent());
    world->step(0.1f);
    // The parent waits on its child and not on the clock, so only the child's wait is counted
    // beside the first task's.
    EXPECT_EQ(tasks.pendingWaitCount(), 2u);
    world.reset();
    EXPECT_EQ(framesDestroyed, 3) << "both roots and the awaited child";
    EXPECT_TRUE(journal.empty());
}

TEST_F(TasksTest, TaskNeverRunIsDestroyedUnstarted) {
    auto token = std::make_shared<int>(0);
    // The token is moved into the coroutine's frame, which becomes its sole owner, so the watch
    // expires only if that frame is destroyed.
    std::weak_ptr<int> watch = token;
    auto holding = [](std::shared_ptr<int> held) -> DetachedTask {
        ++*held;
        co_return;
    };
    { DetachedTask unused = holding(std::move(token)); }
    EXPECT_TRUE(watch.expired()) << "its frame, holding the argument, is gone";
}

} // namespace
} // namespace pw
