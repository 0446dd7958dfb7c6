// The handle table belongs to one thread at a time: a claim hands it over, and in debug builds a
// touch from another thread stops the program instead of racing.

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "tests/support/BrowserBuild.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

TEST(HandleTableTest, AClaimHandsTheTableToAnotherThreadAndBack) {
    POSEWISE_SKIP_IN_BROWSER_BUILD("the page has no threads");
    pw::World world;
    pw::Ref<pw::SceneObject> made;
    std::thread loader([&world, &made] {
        pw::Tracked::claimTable();
        made = &world.createObject("Built on the loader");
    });
    loader.join();
    pw::Tracked::claimTable();
    ASSERT_TRUE(made);
    EXPECT_EQ(made->name(), "Built on the loader");
}

#ifndef NDEBUG
TEST(HandleTableDeathTest, AThreadThatDidNotClaimTheTableStopsTheProgram) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            pw::World world;
            world.createObject("Main thread's");
            std::thread([&world] { world.createObject("Unclaimed"); }).join();
        },
        "touched by a thread that does not own it");
}
#endif

} // namespace
