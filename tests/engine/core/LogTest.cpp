/*
 * Checks the process-wide log through its three outputs: the bounded memory, standard error and an
 * optional file. Log is used through static calls, so settings made by one test would reach the
 * next; the fixture clears the lines before a test and restores capacity, verbosity and file state
 * after it. Files go into a folder that the fixture deletes on both sides.
 */
#include "engine/core/Log.h"

#include "tests/support/BrowserBuild.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace pw {
namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class LogTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::clear();
        // The folder carries the test's name, so different tests do not share files.
        dir = fs::path(::testing::TempDir()) / ("posewise-log-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
    }
    void TearDown() override {
        // Closing comes before remove_all below, since some platforms refuse to delete an open
        // file.
        Log::closeFile();
        Log::setCapacity(Log::kDefaultCapacity);
        Log::setVerbose(false);
        Log::clear();
        fs::remove_all(dir);
    }
    fs::path dir;
};

TEST_F(LogTest, KeepsTheLastLinesOnly) {
    Log::setCapacity(3);
    for (int i = 0; i < 10; ++i) Log::info("line " + std::to_string(i));
    ASSERT_EQ(Log::lines().size(), 3u);
    EXPECT_EQ(Log::lines().front().text, "line 7");
    EXPECT_EQ(Log::lines().back().text, "line 9");
    EXPECT_FALSE(Log::contains("line 6"));
    Log::setCapacity(1);
    EXPECT_EQ(Log::lines().size(), 1u);
}

TEST_F(LogTest, StderrGetsWarningsAndErrorsUnlessVerbose) {
    POSEWISE_SKIP_IN_BROWSER_BUILD("standard error cannot be captured under node");
    testing::internal::CaptureStderr();
    Log::info("quiet: [a] info");
    Log::warning("loud: [b] warning");
    Log::error("loud: [c] error");
    Log::setVerbose(true);
    Log::info("verbose: [d] info");
    // The first info line is missing because verbose was still off when it was logged; switching
    // it on does not replay old lines.
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "loud: [b] warning\nloud: [c] error\nverbose: [d] info\n");
    EXPECT_EQ(Log::lines().size(), 4u) << "memory keeps every level";
}

TEST_F(LogTest, FileTakesEveryLineAndThePreviousRunIsKept) {
    const fs::path path = dir / "nested" / "game.log";
    ASSERT_TRUE(Log::openFile(path));
    // The line break in the message reaches the file as a space, so one message cannot look like
    // two.
    Log::info("first run\nsecond line posing as one");
    Log::closeFile();
    ASSERT_TRUE(Log::openFile(path));
    Log::warning("second run");
    Log::closeFile();
    Log::info("after the file closed");
    EXPECT_EQ(readFile(path), "second run\n");
    // Reopening moved the first run aside. += appends to the name without a separator, giving
    // game.log.1 beside game.log.
    EXPECT_EQ(readFile(fs::path(path) += ".1"), "first run second line posing as one\n");
}

TEST_F(LogTest, AFileThatCannotBeOpenedLeavesTheLogInMemory) {
    POSEWISE_SKIP_IN_BROWSER_BUILD("standard error cannot be captured under node");
    fs::create_directories(dir / "taken");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(Log::openFile(dir / "taken"));  // a folder stands where the file would go
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("log: ["), std::string::npos) << err;
    Log::info("still kept");
    EXPECT_TRUE(Log::contains("still kept"));
}

} // namespace
} // namespace pw
