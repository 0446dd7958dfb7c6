// The run's hold on its data folder, seen from outside: the real program, started as a player
// starts it, beside another one, as another user, under a small file-size limit.

#include "app/DataFolderClaim.h"
#include "app/GameSession.h"
#include "app/ProgramMain.h"
#include "engine/core/Log.h"
#include "engine/storage/FolderLock.h"
#include "game/data/SaveEncryption.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace pw::app {
namespace {

namespace fs = std::filesystem;

std::string contentsOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

mode_t modeOf(const fs::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 0777 : 0;
}

class DataFolderClaimTest : public ::testing::Test {
protected:
    void SetUp() override {
        pw::Log::clear();
        dir = temp.path() / "data";
    }

    /// The real program run by a shell: `prelude` runs first (a limit, say), in the same shell.
    pid_t start(const std::vector<std::string>& args, const std::string& prelude = "", const std::string& name = "run") {
        std::string line = prelude + " exec '" POSEWISE_PROGRAM "' --assets '" POSEWISE_ASSET_DIR "' --headless";
        for (const std::string& arg : args) line += " '" + arg + "'";
        line += " >'" + (temp / (name + ".out")).string() + "' 2>'" + (temp / (name + ".err")).string() + "'";
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::execl("/bin/sh", "sh", "-c", line.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        return pid;
    }
    /// The exit code, or 128 + the signal that ended it.
    static int finish(pid_t pid) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    std::string err(const std::string& name) const { return contentsOf(temp / (name + ".err")); }
    int storedLevel() const {
        const nlohmann::json stored = nlohmann::json::parse(contentsOf(dir / "prefs.json"), nullptr, false);
        if (!stored.is_object() || !stored.contains("UserSaveData")) return -1;
        const auto plain = GameAssets::Scripts::GameManager::SaveEncryption::Current().Decrypt(
            stored["UserSaveData"].get<std::string>());
        return plain.ok() ? nlohmann::json::parse(plain.value()).value("level", -1) : -1;
    }
    bool waitForLog(const std::string& fragment) const {
        for (int i = 0; i < 2000; ++i) {
            if (contentsOf(dir / kLogFileName).find(fragment) != std::string::npos) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }

    pw::test::TempFolder temp{"posewise-claim"};
    fs::path dir;
};

// A second game on the folder is refused before it touches anything, and the first one's progress
// is whole after both end.
TEST_F(DataFolderClaimTest, ASecondGameOnOneFolderIsRefusedAndTheFirstKeepsItsProgress) {
    const pid_t first = start({"--autoplay", "--levels", "60", "--data-dir", dir.string()}, "", "first");
    ASSERT_TRUE(waitForLog("GAME DATA ===> ")) << err("first");
    ::kill(first, SIGSTOP);
    const std::string storeBefore = contentsOf(dir / "prefs.json");
    const std::string logBefore = contentsOf(dir / kLogFileName);

    const int second = finish(start({"--autoplay", "--levels", "10", "--data-dir", dir.string()}, "", "second"));
    EXPECT_EQ(second, kFolderInUseExit);
    EXPECT_EQ(err("second"), "posewise: the data folder " + dir.string() +
                                 " is in use by another Posewise; close that one first, or pass --data-dir DIR\n");
    EXPECT_EQ(contentsOf(dir / "prefs.json"), storeBefore);
    EXPECT_EQ(contentsOf(dir / kLogFileName), logBefore);
    EXPECT_FALSE(fs::exists(dir / (std::string(kLogFileName) + ".1"))) << "the refused run kept no log aside";

    ::kill(first, SIGCONT);
    EXPECT_EQ(finish(first), 0) << err("first");
    EXPECT_EQ(storedLevel(), 60);
    // Once the first has ended the folder is free again.
    EXPECT_EQ(finish(start({"--autoplay", "--levels", "2", "--data-dir", dir.string()}, "", "third")), 0) << err("third");
    EXPECT_EQ(storedLevel(), 62);
}

TEST_F(DataFolderClaimTest, TheFolderIsTheOwnersAloneWhateverTheMask) {
    fs::create_directories(dir);
    fs::permissions(dir, fs::perms::all);  // left open by an earlier version
    EXPECT_EQ(finish(start({"--frames", "3", "--data-dir", dir.string()}, "umask 000;")), 0) << err("run");
    EXPECT_EQ(modeOf(dir), 0700u);
    for (const char* file : {kLogFileName, "prefs.json", kLockFileName}) EXPECT_EQ(modeOf(dir / file), 0600u) << file;

    const fs::path fresh = temp / "fresh" / "posewise";
    EXPECT_EQ(finish(start({"--frames", "3", "--data-dir", fresh.string()}, "umask 000;")), 0) << err("run");
    EXPECT_EQ(modeOf(fresh), 0700u);
    EXPECT_EQ(modeOf(fresh / kLogFileName), 0600u);
}

// A store written by another account is one its owner cannot read: the run stops instead.
TEST_F(DataFolderClaimTest, AFolderOfAnotherUserIsRefused) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can give a folder to another user";
    fs::create_directories(dir);
    ASSERT_EQ(::chown(dir.c_str(), 65534, 65534), 0);
    EXPECT_EQ(finish(start({"--frames", "3", "--data-dir", dir.string()})), 1);
    EXPECT_EQ(err("run"), "posewise: the data folder " + dir.string() +
                              " belongs to another user (uid 65534); run the game as that user, or pass --data-dir DIR\n");
    EXPECT_TRUE(fs::is_empty(dir));
}

// Under a file-size limit smaller than a long log, the log stops and says so once; the game is
// not killed, and every save lands.
TEST_F(DataFolderClaimTest, ALogWriteNeverCostsASave) {
    const int code = finish(start({"--autoplay", "--levels", "15", "--data-dir", dir.string()}, "ulimit -f 32;"));
    EXPECT_EQ(code, 0) << err("run");
    EXPECT_EQ(storedLevel(), 15);
    EXPECT_LE(fs::file_size(dir / kLogFileName), 32u * 1024u);
    const std::string said = err("run");
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("File too large; the log file stops here, the game goes on"), std::string::npos) << said;
}

// A disk with no room to spare: the log gives way at once, and every save of the run lands.
TEST_F(DataFolderClaimTest, OnANearlyFullDiskTheLogGivesWayToTheSaves) {
    if (::geteuid() != 0 || std::system("unshare -m true 2>/dev/null") != 0)
        GTEST_SKIP() << "needs a mount namespace of its own for a small file system";
    fs::create_directories(dir);
    const fs::path kept = temp / "kept";
    fs::create_directories(kept);
    const std::string program = "'" POSEWISE_PROGRAM "' --assets '" POSEWISE_ASSET_DIR "' --headless --autoplay --data-dir '" + dir.string() + "'";
    const std::string inside = "mount -t tmpfs -o size=64k tmpfs '" + dir.string() + "' || exit 99; " + program +
                               " --levels 5 >/dev/null 2>/dev/null || exit 98; " + program + " --levels 15 >/dev/null 2>'" +
                               (temp / "run.err").string() + "'; code=$?; cp -a '" + dir.string() + "/.' '" + kept.string() +
                               "/'; exit $code";
    std::string quoted;
    for (char c : inside) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    const int status = std::system(("unshare -m sh -c '" + quoted + "'").c_str());
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (code == 99) GTEST_SKIP() << "no tmpfs mount here";
    EXPECT_EQ(code, 0) << err("run");
    dir = kept;
    EXPECT_EQ(storedLevel(), 20) << "all 15 levels' saves landed on top of the first five";
    EXPECT_NE(err("run").find("the disk is nearly full and its room is kept for the saves"), std::string::npos) << err("run");
}

// The same refusal in process, as a test holding the lock sees it.
TEST_F(DataFolderClaimTest, AHeldLockRefusesTheRunWithItsOwnExitCode) {
    fs::create_directories(dir);
    FolderLock::Refusal refusal{};
    std::string why;
    std::optional<FolderLock> held = FolderLock::take(dir, kLockFileName, refusal, why);
    ASSERT_TRUE(held) << why;
    std::ostringstream out, errors;
    const std::vector<const char*> argv{"posewise", "--assets", POSEWISE_ASSET_DIR, "--headless", "--frames", "3",
                                        "--data-dir", dir.c_str()};
    EXPECT_EQ(runMain(argv, out, errors), kFolderInUseExit);
    const std::string said = errors.str();
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    std::vector<std::string> entries;
    for (const auto& entry : fs::directory_iterator(dir)) entries.push_back(entry.path().filename().string());
    EXPECT_EQ(entries, std::vector<std::string>{kLockFileName});
}

} // namespace
} // namespace pw::app
