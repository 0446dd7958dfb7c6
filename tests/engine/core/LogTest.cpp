/*
 * Exercises the process-wide log through its outputs: the lines kept in memory, standard error and
 * an optional file. The settings are global and outlive a test, so the LogTest fixture puts the
 * defaults back and gives each test a folder of its own. The file tests cover the change to a new
 * file, the size cap, the file's mode, paths that must be refused and a write that fails midway.
 */
#include "engine/core/Log.h"

#include "tests/support/BrowserBuild.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pw {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty text, so a missing file shows up as a failed
// comparison.
std::string readFile(const fs::path& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The descriptor this process holds open on `file`, found through /proc; -1 when none.
int firstLogDescriptor(const fs::path& file) {
    // With an error code the iterator does not throw when /proc is absent; it is simply at its
    // end, and the function returns -1.
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator("/proc/self/fd", ec)) {
        if (fs::read_symlink(entry.path(), ec) == file) return std::stoi(entry.path().filename().string());
    }
    return -1;
}

class LogTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::clear();
        // Named after the running test so that tests do not see each other's files; what an
        // earlier run left behind is removed before use.
        dir = fs::path(::testing::TempDir()) / ("posewise-log-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
    }
    // The file is closed before its folder is removed, and verbose goes off again so that later
    // tests do not print their info lines.
    void TearDown() override {
        Log::closeFile();
        Log::setFileCap(Log::kDefaultFileCap);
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
    // Ends the capture as well. The first info line is absent because verbose was still off when
    // it was logged.
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "loud: [b] warning\nloud: [c] error\nverbose: [d] info\n");
    EXPECT_EQ(Log::lines().size(), 4u) << "memory keeps every level";
}

TEST_F(LogTest, FileTakesEveryLineAndThePreviousRunIsKept) {
    const fs::path path = dir / "game.log";
    fs::create_directories(dir);
    ASSERT_TRUE(Log::openFile(path));
    // The line break becomes a space in the file, so one call makes exactly one line there and a
    // message cannot pass for a second entry.
    Log::info("first run\nsecond line posing as one");
    Log::closeFile();
    // Opening the same path again moves the first run's file aside under the added ending ".1" and
    // starts an empty one.
    ASSERT_TRUE(Log::openFile(path));
    Log::warning("second run");
    Log::closeFile();
    Log::info("after the file closed");
    EXPECT_EQ(readFile(path), "second run\n");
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

// However long the run, the file and the one old file kept beside it stay under the cap.
TEST_F(LogTest, TheFileIsCappedAndOneOldFileIsKept) {
    fs::create_directories(dir);
    const fs::path path = dir / "game.log";
    Log::setFileCap(1000);
    ASSERT_TRUE(Log::openFile(path));
    // The 500 lines come to 11390 bytes, over eleven times the cap, so the file must be changed
    // many times while only the last two remain.
    for (int i = 0; i < 500; ++i) Log::info("line " + std::to_string(i) + " of a long run");
    Log::closeFile();
    EXPECT_LE(fs::file_size(path), 1000u);
    EXPECT_LE(fs::file_size(fs::path(path) += ".1"), 1000u);
    EXPECT_NE(readFile(path).find("line 499 of a long run\n"), std::string::npos);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 2);
}

TEST_F(LogTest, OnlyARegularFileOfTheOwnersAloneIsWritten) {
    POSEWISE_SKIP_IN_BROWSER_BUILD("no special files and no modes");
    fs::create_directories(dir);
    // With no mask in the way, the mode checked below is the one the log itself asks for. The old
    // mask goes back before the ASSERT, which would leave the function early on failure.
    const mode_t mask = ::umask(0);
    const bool opened = Log::openFile(dir / "game.log");
    ::umask(mask);
    ASSERT_TRUE(opened);
    Log::info("GAME DATA SAVED ===> {}");
    Log::closeFile();
    struct stat info {};
    ASSERT_EQ(::stat((dir / "game.log").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    testing::internal::CaptureStderr();
    // A FIFO would block the start for ever; a dangling link would make a file outside the folder.
    ASSERT_EQ(::mkfifo((dir / "fifo.log").c_str(), 0600), 0);
    // Nobody reads the FIFO, so an open for writing that does not wait fails at once with the
    // system's "No such device or address".
    EXPECT_FALSE(Log::openFile(dir / "fifo.log"));
    fs::create_symlink(dir / "outside" / "made.log", dir / "link.log");
    // The target's folder exists, so following the link really could create the file, and its
    // absence proves that the link was not followed.
    fs::create_directories(dir / "outside");
    EXPECT_FALSE(Log::openFile(dir / "link.log"));
    EXPECT_FALSE(fs::exists(dir / "outside" / "made.log"));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("fifo.log] the log file cannot be written (No such device or address)"), std::string::npos) << err;
    EXPECT_NE(err.find("link.log] the log file cannot be written (a link, not a file)"), std::string::npos) << err;
}

// A write that fails (a full disk, the file-size limit) stops the file with one line; nothing else
// in the process hears of it.
TEST_F(LogTest, AFailedWriteStopsTheFileOnceAndTheLogGoesOn) {
    POSEWISE_SKIP_IN_BROWSER_BUILD("no /dev/full");
    fs::create_directories(dir);
    ASSERT_TRUE(Log::openFile(dir / "game.log"));
    // Swap the file for one that refuses every write, as a full disk does.
    {
        const int full = ::open("/dev/full", O_WRONLY);
        ASSERT_GE(full, 0);
        const int logFd = firstLogDescriptor(dir / "game.log");
        ASSERT_GE(logFd, 0);
        // The log keeps using the same descriptor number, which now leads to /dev/full, so its
        // next write fails with "No space left on device".
        ASSERT_EQ(::dup2(full, logFd), logFd);
        ::close(full);
    }
    testing::internal::CaptureStderr();
    // The first line meets the failure and causes the one message; the second must add nothing to
    // standard error but still reach memory.
    Log::info("one");
    Log::info("two");
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "log: [" + (dir / "game.log").string() +
                       "] No space left on device; the log file stops here, the game goes on\n");
    EXPECT_TRUE(Log::contains("two"));
}

} // namespace
} // namespace pw
