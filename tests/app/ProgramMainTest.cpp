#include "app/ProgramMain.h"

#include "engine/core/Log.h"
#include "game/data/SaveEncryption.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace posewise::app {
namespace {

namespace fs = std::filesystem;

struct ProgramRun {
    int code = -1;
    std::string out;
    std::string err;
};

ProgramRun runProgram(const std::vector<std::string>& args) {
    std::vector<const char*> argv{"posewise"};
    for (const std::string& arg : args) argv.push_back(arg.c_str());
    std::ostringstream out;
    std::ostringstream err;
    testing::internal::CaptureStderr(); // the engine's log goes to the process's stderr
    ProgramRun result;
    result.code = runMain(argv, out, err);
    result.err = err.str() + testing::internal::GetCapturedStderr();
    result.out = out.str();
    return result;
}

/// A fresh data folder per test, removed afterwards.
class ProgramMainRun : public ::testing::Test {
protected:
    void SetUp() override {
        pw::Log::clear();
        dir = fs::temp_directory_path() / ("posewise-program-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    nlohmann::json prefs() const {
        std::ifstream in(dir / "prefs.json");
        return in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
    }
    /// What the run wrote to the data folder's log file.
    std::string logFile() const {
        std::ifstream in(dir / "posewise.log");
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    fs::path script(const std::string& text) const {
        fs::create_directories(dir);
        const fs::path path = dir / "test.replay";
        std::ofstream(path) << text;
        return path;
    }

    fs::path dir;
};

TEST(ProgramMain, HelpAndVersionPrintToStdoutAndSucceed) {
    const ProgramRun help = runProgram({"--help"});
    EXPECT_EQ(help.code, 0);
    EXPECT_EQ(help.out, usageText());
    EXPECT_EQ(help.err, "");

    const ProgramRun version = runProgram({"--version"});
    EXPECT_EQ(version.code, 0);
    EXPECT_EQ(version.out, std::string("posewise ") + POSEWISE_VERSION + "\n");
}

TEST(ProgramMain, BadCommandLineExitsTwoWithOneStderrLine) {
    for (const auto& args : std::vector<std::vector<std::string>>{{"--nope"}, {"--frames", "0"}, {"--levels", "2"}}) {
        const ProgramRun bad = runProgram(args);
        EXPECT_EQ(bad.code, 2);
        EXPECT_EQ(bad.out, "");
        EXPECT_EQ(std::count(bad.err.begin(), bad.err.end(), '\n'), 1) << bad.err;
    }
}

TEST_F(ProgramMainRun, HeadlessRunStartsTheGameAndKeepsItsData) {
    const ProgramRun run = runProgram({"--headless", "--frames", "3", "--data-dir", dir.string()});
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");
    EXPECT_NE(logFile().find("GAME DATA SAVED ===> "), std::string::npos);
    EXPECT_NE(logFile().find("Saved transform: "), std::string::npos);
    const nlohmann::json stored = prefs();
    EXPECT_TRUE(stored.contains("UserSaveData"));
    EXPECT_TRUE(stored.contains("transform"));
}

TEST_F(ProgramMainRun, AutoplayPlaysFiveLevelsAndSavesTheFifth) {
    const ProgramRun run = runProgram({"--headless", "--autoplay", "--levels", "5", "--data-dir", dir.string()});
    ASSERT_EQ(run.code, 0) << run.out;
    const std::regex line(R"(level (\d): (\d+\.\d)% in (\d+) frames)");
    std::istringstream lines(run.out);
    std::string text;
    int count = 0;
    while (std::getline(lines, text)) {
        std::smatch match;
        ASSERT_TRUE(std::regex_match(text, match, line)) << text;
        EXPECT_EQ(match[1], std::to_string(++count));
        EXPECT_GE(std::stof(match[2]), 80.0f);
    }
    EXPECT_EQ(count, 5);
    EXPECT_EQ(run.err, "") << "the terminal gets the result lines alone";
    for (const char* logged : {"Saved transform: ", "GAME DATA SAVED ===> ", "di:"}) {
        EXPECT_NE(logFile().find(logged), std::string::npos) << logged;
    }
    const nlohmann::json stored = prefs();
    ASSERT_TRUE(stored.contains("UserSaveData") && stored["UserSaveData"].is_string());
    const auto plain = GameAssets::Scripts::GameManager::SaveEncryption::Current().Decrypt(stored["UserSaveData"].get<std::string>());
    ASSERT_TRUE(plain.ok()) << plain.error();
    EXPECT_EQ(nlohmann::json::parse(plain.value()).value("level", -1), 5);
    ASSERT_TRUE(stored.contains("transform"));
    EXPECT_NE(stored["transform"].get<std::string>().find("Hips"), std::string::npos);
}

TEST_F(ProgramMainRun, VerboseEchoesTheLogAndTheLastRunsFileIsKept) {
    ASSERT_EQ(runProgram({"--headless", "--frames", "2", "--data-dir", dir.string()}).code, 0);
    const std::string first = logFile();
    const ProgramRun verbose = runProgram({"--headless", "--frames", "2", "--verbose", "--data-dir", dir.string()});
    EXPECT_EQ(verbose.code, 0);
    EXPECT_NE(verbose.err.find("publisher: [advertising and analytics] set up"), std::string::npos) << verbose.err;
    std::ifstream previous(dir / "posewise.log.1");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(previous), std::istreambuf_iterator<char>()), first);
    EXPECT_FALSE(first.empty());
}

TEST_F(ProgramMainRun, ReplayDragsAHandleAndFindsTheMeasure) {
    const fs::path path = script(
        "# start the round, then pull the left hand up and out\n"
        "tap BtnTapToPlay\n"
        "wait 3s\n"
        "press \"Drag Control LeftHand\"\n"
        "drag-by 60 80 20   # pixels right and up\n"
        "release\n"
        "wait 10\n"
        "expect di:\n");
    const ProgramRun run = runProgram({"--headless", "--replay", path.string(), "--data-dir", dir.string()});
    EXPECT_EQ(run.code, 0) << run.err.substr(run.err.size() > 400 ? run.err.size() - 400 : 0);
}

TEST_F(ProgramMainRun, ReplayFailuresNameTheirLine) {
    struct Case {
        std::string script;
        int code;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"wait 2\nexpect no such line anywhere\n", 3, "line 2] no log line so far contains \"no such line anywhere\""},
        {"wait 2\n\n# fine\njump 3\n", 2, "line 4] unknown command 'jump'"},
        {"tap NoSuchButton\n", 1, "line 1] no active object \"NoSuchButton\""},
    };
    for (const Case& c : cases) {
        const ProgramRun run = runProgram({"--headless", "--replay", script(c.script).string(), "--data-dir", dir.string()});
        EXPECT_EQ(run.code, c.code) << c.script;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.message;
    }
}

} // namespace
} // namespace posewise::app
