/*
 * Runs the whole program in-process through runMain and judges it by what a user gets: the exit
 * code, stdout, stderr and the files left in the data folder. runArguments makes the call and
 * captures the output, runProgram adds the asset folder, and the fixture supplies a temporary
 * folder with helpers that write a replay script or read the preferences and the log back. Several
 * tests run the program more than once on one data folder and compare what each run left there, so
 * the order of their runs matters. The exit codes expected here are 0 for success, 1 for a run
 * that could not do its work, 2 for input that was refused and 3 for an unmet expectation in a
 * replay.
 */
#include "app/ProgramMain.h"

#include "app/AssetFolder.h"
#include "engine/core/Log.h"
#include "game/data/SaveEncryption.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace pw::app {
namespace {

namespace fs = std::filesystem;

struct ProgramRun {
    // Starts at -1, which no test here expects, so a result that was never filled in cannot pass
    // for a success.
    int code = -1;
    std::string out;
    std::string err;
};

/// The program as started with exactly these arguments.
ProgramRun runArguments(const std::vector<std::string>& args) {
    // Holds bare pointers into the strings of args, so args must stay unchanged until runMain
    // returns. The first entry takes the place of the program name, as in main.
    std::vector<const char*> argv{"posewise"};
    for (const std::string& arg : args) argv.push_back(arg.c_str());
    std::ostringstream out;
    std::ostringstream err;
    ::testing::internal::CaptureStderr(); // the engine's log goes to the process's stderr
    ProgramRun result;
    result.code = runMain(argv, out, err);
    // GetCapturedStderr also ends the capture, so it has to run once for each CaptureStderr. The
    // program's own stream comes first and the process's stderr after it, whatever order the two
    // were written in.
    result.err = err.str() + ::testing::internal::GetCapturedStderr();
    result.out = out.str();
    return result;
}

/// The program reading the source tree's assets: a test program has none beside it.
ProgramRun runProgram(std::vector<std::string> args) {
    // The asset option goes in front of the test's own arguments: {"--nope"} becomes --assets, the
    // folder, --nope. The list is taken by value, so the caller's copy stays as it was.
    args.insert(args.begin(), {"--assets", POSEWISE_ASSET_DIR});
    return runArguments(args);
}

/// A fresh data folder per test, removed afterwards.
class ProgramMainRun : public ::testing::Test {
protected:
    void SetUp() override {
        // The log is shared by the whole process, so lines left by an earlier test are dropped
        // before this one starts.
        pw::Log::clear();
        temp = std::make_unique<pw::test::TempFolder>("posewise-program");
        // The data folder itself is made by the program, as on a first start.
        dir = temp->path() / "data";
    }
    void TearDown() override { temp.reset(); }

    // Parses without exceptions: a missing file gives a null value and malformed JSON a discarded
    // one. contains() is false on both, so a test can ask for a key without checking the file
    // first.
    nlohmann::json prefs() const {
        std::ifstream in(dir / "prefs.json");
        return in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
    }
    /// What the run wrote to the data folder's log file.
    std::string logFile() const {
        std::ifstream in(dir / "posewise.log");
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Makes the data folder as a side effect, so a test that calls this no longer starts from a
    // missing one. Each call overwrites the previous script. The stream is a temporary that closes
    // at the end of its statement, so the text is on disk before the path is handed to a run.
    fs::path script(const std::string& text) const {
        fs::create_directories(dir);
        const fs::path path = dir / "test.replay";
        std::ofstream(path) << text;
        return path;
    }

    // Owns the folder that dir lies in; dir is only a path and keeps nothing alive.
    std::unique_ptr<pw::test::TempFolder> temp;
    fs::path dir;
};

TEST(ProgramMain, HelpAndVersionPrintToStdoutAndSucceed) {
    // Neither needs the assets.
    const ProgramRun help = runArguments({"--help"});
    EXPECT_EQ(help.code, 0);
    EXPECT_EQ(help.out, usageText());
    EXPECT_EQ(help.err, "");

    const ProgramRun version = runArguments({"--version"});
    EXPECT_EQ(version.code, 0);
    EXPECT_EQ(version.out, std::string("posewise ") + POSEWISE_VERSION + "\n");
}

TEST(ProgramMain, BadCommandLineExitsTwoWithOneStderrLine) {
    // An unknown option, a frame count of zero, and --levels without --autoplay: the same
    // "--levels 2" is accepted further down once --autoplay stands beside it.
    for (const auto& args : std::vector<std::vector<std::string>>{{"--nope"}, {"--frames", "0"}, {"--levels", "2"}}) {
        const ProgramRun bad = runProgram(args);
        EXPECT_EQ(bad.code, 2);
        EXPECT_EQ(bad.out, "");
        // bad.err also holds the captured engine log, so a count of one newline shows that nothing
        // was logged besides the message.
        EXPECT_EQ(std::count(bad.err.begin(), bad.err.end(), '\n'), 1) << bad.err;
    }
}

TEST_F(ProgramMainRun, WithoutAssetsOneLineSaysWhereItLookedAndNothingRuns) {
    // This folder exists but holds nothing, so the second case fails on the content of the folder
    // and not on a missing path.
    fs::create_directories(dir / "empty");
    // The first case names no asset folder and leaves the program to its default place; the second
    // names the empty one. Both point at a data folder that does not exist yet, which lets the
    // loop check that it was not created.
    const std::vector<std::vector<std::string>> cases = {
        {"--headless", "--frames", "3", "--data-dir", (dir / "data").string()},
        {"--headless", "--assets", (dir / "empty").string(), "--data-dir", (dir / "data").string()},
    };
    for (const auto& args : cases) {
        const ProgramRun run = runArguments(args);
        EXPECT_EQ(run.code, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        // A search with rfind from position 0 can only match at the very start, so the result 0
        // means the message opens with this text.
        EXPECT_EQ(run.err.rfind("posewise: no game assets", 0), 0u) << run.err;
        EXPECT_FALSE(fs::exists(dir / "data")) << "a run without assets must not touch the player's data";
    }
    const ProgramRun beside = runArguments(cases[0]);
    // Without --assets the message has to name the assets folder beside the running program, which
    // here is the test program.
    const fs::path tests = AssetFolder::programFolder("posewise");
    EXPECT_NE(beside.err.find((tests / "assets").string()), std::string::npos) << beside.err;
}

TEST_F(ProgramMainRun, HeadlessRunStartsTheGameAndKeepsItsData) {
    const ProgramRun run = runProgram({"--headless", "--frames", "3", "--data-dir", dir.string()});
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.out, "");
    // Without --verbose the log goes to the file alone, which is why both streams are empty while
    // the checks below find lines in the log file.
    EXPECT_EQ(run.err, "");
    EXPECT_NE(logFile().find("GAME DATA SAVED ===> "), std::string::npos);
    EXPECT_EQ(logFile().find("\"money\""), std::string::npos) << "the save record is stored encrypted, not logged";
    EXPECT_NE(logFile().find("Saved transform: "), std::string::npos);
    const nlohmann::json stored = prefs();
    EXPECT_TRUE(stored.contains("UserSaveData"));
    EXPECT_TRUE(stored.contains("transform"));
}

// The first command of the README autoplays when there is no display; the player's own game must
// still open at the first level afterwards.
TEST_F(ProgramMainRun, AutoplayAndReplayLeaveThePlayersDefaultDataAlone) {
    const char* before = std::getenv("XDG_DATA_HOME");
    // getenv returns a pointer into the environment, which the setenv below may change, so the
    // value is copied first. An unset variable is kept as nullopt, because unset and empty are
    // different states.
    const std::optional<std::string> saved = before ? std::optional<std::string>(before) : std::nullopt;
    ::setenv("XDG_DATA_HOME", dir.c_str(), 1);
    // With XDG_DATA_HOME set to dir, the default data folder is the posewise folder inside it.
    const fs::path players = dir / "posewise";

    const ProgramRun autoplay = runProgram({"--headless", "--autoplay", "--levels", "2"});
    EXPECT_EQ(autoplay.code, 0) << autoplay.err;
    EXPECT_FALSE(fs::exists(players / "prefs.json")) << "the autoplay kept its data elsewhere";
    // script() creates dir but not the posewise folder inside it, so the check below still shows
    // whether the replay wrote there.
    const ProgramRun replay = runProgram({"--headless", "--replay", script("wait 10\n").string()});
    EXPECT_EQ(replay.code, 0) << replay.err;
    EXPECT_FALSE(fs::exists(players / "prefs.json")) << "the replay kept its data elsewhere";

    // An ordinary game, with no --data-dir, --autoplay or --replay: this one has to write to the
    // default folder, which also proves that the two checks above looked in the right place.
    const ProgramRun game = runProgram({"--headless", "--frames", "3"});
    EXPECT_EQ(game.code, 0) << game.err;
    std::ifstream in(players / "prefs.json");
    const nlohmann::json stored = in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
    ASSERT_TRUE(stored.contains("UserSaveData")) << "the game itself saves in the default folder";
    const auto plain = GameAssets::Scripts::GameManager::SaveEncryption::Current().Decrypt(stored["UserSaveData"].get<std::string>());
    ASSERT_TRUE(plain.ok()) << plain.error();
    // The stored level counts from zero, so 0 is what the title shows as Level 1. The default -1
    // stands for a record without a level and fails the comparison.
    EXPECT_EQ(nlohmann::json::parse(plain.value()).value("level", -1), 0) << "the title shows Level 1";

    if (saved) ::setenv("XDG_DATA_HOME", saved->c_str(), 1);
    else ::unsetenv("XDG_DATA_HOME");
}

// A data folder that cannot be made (its parent is a file): the game plays on, then says at the end
// that nothing was stored, and exits non-zero instead of reporting success.
TEST_F(ProgramMainRun, AHeadlessRunWhoseSavesFailedExitsNonZeroAfterSayingSo) {
    // Nothing can be created below a regular file, whatever rights the test runs with. A folder
    // without write permission would not stop a run as root.
    std::ofstream(temp->path() / "a-file") << "not a folder";
    const std::string data = (temp->path() / "a-file" / "data").string();
    const ProgramRun run = runProgram({"--headless", "--frames", "3", "--data-dir", data});
    EXPECT_EQ(run.code, 1) << run.err;
    EXPECT_NE(run.err.find("posewise: progress was not saved (see the lines above)"), std::string::npos) << run.err;
}

TEST_F(ProgramMainRun, AutoplayPlaysFiveLevelsAndSavesTheFifth) {
    const ProgramRun run = runProgram({"--headless", "--autoplay", "--levels", "5", "--data-dir", dir.string()});
    ASSERT_EQ(run.code, 0) << run.out;
    // The level is a single digit and the percentage has exactly one decimal, so "level 3: 92.4%
    // in 310 frames" matches. Playing ten levels or more would need a wider pattern.
    const std::regex line(R"(level (\d): (\d+\.\d)% in (\d+) frames)");
    std::istringstream lines(run.out);
    std::string text;
    int count = 0;
    while (std::getline(lines, text)) {
        std::smatch match;
        // regex_match has to cover the whole line, so extra text before or after the result fails
        // as well.
        ASSERT_TRUE(std::regex_match(text, match, line)) << text;
        // Ties each line to its place: the third line must say level 3, so a skipped, repeated or
        // reordered level fails.
        EXPECT_EQ(match[1], std::to_string(++count));
        EXPECT_GE(std::stof(match[2]), 80.0f);
    }
    EXPECT_EQ(count, 5);
    EXPECT_EQ(run.err, "") << "the terminal gets the result lines alone";
    for (const char* logged : {"Saved transform: ", "GAME DATA SAVED ===> ", "di:"}) {
        EXPECT_NE(logFile().find(logged), std::string::npos) << logged;
    }
    const nlohmann::json stored = prefs();
    // The type is checked first because get<std::string> throws on a value that is not a string.
    ASSERT_TRUE(stored.contains("UserSaveData") && stored["UserSaveData"].is_string());
    const auto plain = GameAssets::Scripts::GameManager::SaveEncryption::Current().Decrypt(stored["UserSaveData"].get<std::string>());
    ASSERT_TRUE(plain.ok()) << plain.error();
    // A fresh folder starts at level 0 and five levels are played, so the record stands at 5,
    // counted from zero.
    EXPECT_EQ(nlohmann::json::parse(plain.value()).value("level", -1), 5);
    ASSERT_TRUE(stored.contains("transform"));
    EXPECT_NE(stored["transform"].get<std::string>().find("Hips"), std::string::npos);
}

TEST_F(ProgramMainRun, VerboseEchoesTheLogAndTheLastRunsFileIsKept) {
    ASSERT_EQ(runProgram({"--headless", "--frames", "2", "--data-dir", dir.string()}).code, 0);
    // Read before the second run, which moves this file to posewise.log.1 and writes a new one in
    // its place.
    const std::string first = logFile();
    const ProgramRun verbose = runProgram({"--headless", "--frames", "2", "--verbose", "--data-dir", dir.string()});
    EXPECT_EQ(verbose.code, 0);
    EXPECT_NE(verbose.err.find("publisher: [advertising and analytics] set up"), std::string::npos) << verbose.err;
    std::ifstream previous(dir / "posewise.log.1");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(previous), std::istreambuf_iterator<char>()), first);
    // Two missing files would also compare equal, as empty strings, so the first log must have
    // some text for the comparison above to mean anything.
    EXPECT_FALSE(first.empty());
}

TEST_F(ProgramMainRun, ReplayDragsAHandleAndFindsTheMeasure) {
    // A name with spaces needs quotes in a script. expect searches the log written so far, so it
    // comes last, after the drag and the wait have given the measure time to be logged.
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
    // A failure prints only the last 400 characters. The size check keeps the unsigned subtraction
    // from wrapping: 1000 characters start at 600, while 150 start at 0.
    EXPECT_EQ(run.code, 0) << run.err.substr(run.err.size() > 400 ? run.err.size() - 400 : 0);
}

TEST_F(ProgramMainRun, SceneOptionStartsAHelperSceneAndReplaysIntoIt) {
    const ProgramRun list = runProgram({"--scenes"});
    EXPECT_EQ(list.code, 0);
    for (const char* name : {"game", "parabola", "bodies", "lines", "runner"}) EXPECT_NE(list.out.find(name), std::string::npos);

    const ProgramRun unknown = runProgram({"--scene", "maze"});
    // An unknown scene counts as a bad command line, so it exits with 2 and the message lists the
    // names that can be used.
    EXPECT_EQ(unknown.code, 2);
    EXPECT_NE(unknown.err.find("one of: game, parabola"), std::string::npos) << unknown.err;

    const fs::path path = script(
        "press Segment2End\n"
        "drag Segment1End 30\n"
        "drag-by 0 80 20\n"
        "release\n"
        "expect \"We have an intersection point!\"\n");
    const ProgramRun run = runProgram({"--headless", "--scene", "lines", "--replay", path.string(), "--data-dir", dir.string()});
    // Exit code 0 is itself the proof that the intersection line was logged, since an expect that
    // finds nothing ends the run with 3.
    EXPECT_EQ(run.code, 0) << run.err.substr(run.err.size() > 400 ? run.err.size() - 400 : 0);
}

// The seed repeats a run: the bodies scene spawns its herd at random points, so the same seed and
// the same replay give the same log, line for line, and another seed another herd.
TEST_F(ProgramMainRun, TheSameSeedAndReplayRepeatTheRunAndAnotherSeedDiffers) {
    const fs::path path = script(
        "wait 2\n"
        "press Ground\n"
        "drag-by 60 -40 30\n"
        "release\n"
        "wait 10\n"
        "expect \"drag ended, bodies stopped\"\n");
    // Everything but the seed stays fixed between calls, the data folder included. A new run
    // starts a new log file, so the returned text belongs to that run alone.
    const auto logOf = [&](const std::string& seed) {
        const ProgramRun run =
            runProgram({"--headless", "--scene", "bodies", "--replay", path.string(), "--data-dir", dir.string(), "--seed", seed});
        EXPECT_EQ(run.code, 0) << run.err.substr(run.err.size() > 400 ? run.err.size() - 400 : 0);
        return logFile();
    };
    const std::string first = logOf("42");
    EXPECT_NE(first.find("seed 42"), std::string::npos) << first;
    EXPECT_NE(first.find("the herd stands around ("), std::string::npos) << first;
    // The whole text is compared, so nothing that varies between runs, such as a time of day or a
    // duration, may enter the log of this scene.
    EXPECT_EQ(logOf("42"), first);
    const std::string other = logOf("43");
    EXPECT_NE(other, first);
    // Not only the seed's own line: the herd stands elsewhere.
    const auto herdLines = [](const std::string& log) {
        std::string lines;
        std::istringstream in(log);
        for (std::string line; std::getline(in, line);) {
            if (line.find("the herd stands around") != std::string::npos) lines += line + "\n";
        }
        return lines;
    };
    // Makes sure the filter found lines at all; otherwise the comparison below could pass against
    // an empty string.
    EXPECT_FALSE(herdLines(first).empty());
    EXPECT_NE(herdLines(other), herdLines(first));

    // Without --seed the clock picks one, and the log names it.
    const ProgramRun unseeded = runProgram({"--headless", "--scene", "bodies", "--frames", "2", "--data-dir", dir.string()});
    EXPECT_EQ(unseeded.code, 0);
    // The clock's choice cannot be known ahead, so the pattern accepts any digits in both places;
    // it does not compare the two numbers with each other.
    EXPECT_TRUE(std::regex_search(logFile(), std::regex("game: \\[random\\] seed [0-9]+ \\(--seed [0-9]+ repeats the draws\\)")))
        << logFile();
}

TEST_F(ProgramMainRun, ReplayFailuresNameTheirLine) {
    // message is a part of stderr to look for, not the whole text, so the wording in front of
    // "line" is left open.
    struct Case {
        std::string script;
        int code;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"wait 2\nexpect no such line anywhere\n", 3, "line 2] no log line so far contains \"no such line anywhere\""},
        {"wait 2\n\n# fine\njump 3\n", 2, "line 4] unknown command 'jump'"},
        {"tap NoSuchButton\n", 1, "line 1] no active object \"NoSuchButton\""},
        // Names and lines from the script reach the terminal with their control characters escaped.
        {"tap \"\x1b[2JGone\"\n", 1, "line 1] no active object \"\\x1b[2JGone\""},
        {"jump\x07\r\n", 2, "line 1] unknown command 'jump\\x07'"},
    };
    for (const Case& c : cases) {
        const ProgramRun run = runProgram({"--headless", "--replay", script(c.script).string(), "--data-dir", dir.string()});
        EXPECT_EQ(run.code, c.code) << c.script;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.message;
        // Checked for every case, so a raw escape character may not reach the terminal by any of
        // these messages.
        EXPECT_EQ(run.err.find('\x1b'), std::string::npos);
    }
    // A value from the command line is echoed with the same escaping as text from a script.
    const ProgramRun bad = runProgram({"--frames", "\x1b]0;retitled\x07"});
    EXPECT_EQ(bad.code, 2);
    EXPECT_NE(bad.err.find("\\x1b]0;retitled\\x07"), std::string::npos) << bad.err;
    EXPECT_EQ(bad.err.find('\x1b'), std::string::npos);
}


// The level a data folder's save record holds.
int savedLevel(const nlohmann::json& stored) {
    // The result -1 covers a missing record, one that cannot be decrypted and one without a level.
    // Stored levels start at 0, so it never equals an expected level.
    if (!stored.contains("UserSaveData")) return -1;
    const auto plain = GameAssets::Scripts::GameManager::SaveEncryption::Current().Decrypt(stored["UserSaveData"].get<std::string>());
    return plain.ok() ? nlohmann::json::parse(plain.value()).value("level", -1) : -1;
}

TEST_F(ProgramMainRun, APoseCodeAndThePoseOfTheDayPlayWithoutMovingTheProgress) {
    // Puts known progress into the folder first; each pose below runs on that same folder and must
    // leave the level at 2.
    ASSERT_EQ(runProgram({"--headless", "--autoplay", "--levels", "2", "--data-dir", dir.string()}).code, 0);
    ASSERT_EQ(savedLevel(prefs()), 2);
    // The pattern includes the final newline and has to match the entire output, so a second
    // result line fails. The pose name may hold only letters and spaces.
    const std::regex finished(R"(pose "[A-Za-z ]+": (\d+\.\d)% in \d+ frames\n)");
    for (const std::vector<std::string>& pose :
         {std::vector<std::string>{"--play-code", "BhMiRmkYEoNAZUJdIAEoNAZUJdKkIoskqcAP1"},
          std::vector<std::string>{"--daily", "2027-03-14"}, std::vector<std::string>{"--daily"}}) {
        SCOPED_TRACE(pose.front());
        std::vector<std::string> args{"--headless", "--autoplay", "--data-dir", dir.string()};
        // The pose options go last, so a bare --daily has nothing after it that could be taken for
        // its date.
        args.insert(args.end(), pose.begin(), pose.end());
        const ProgramRun run = runProgram(args);
        EXPECT_EQ(run.code, 0) << run.err;
        std::smatch match;
        ASSERT_TRUE(std::regex_match(run.out, match, finished)) << run.out << "one pose, one line";
        EXPECT_GE(std::stof(match[1]), 80.0f);
        EXPECT_EQ(savedLevel(prefs()), 2) << "a pose is never the player's next level";
    }
}

TEST_F(ProgramMainRun, ABadCodeExitsTwoWithOneLineAndStartsNothing) {
    // The first three derive from the code played in the test above: cut after 30 of its 37
    // characters, its last character changed from 1 to 2, and its first from B to C. The fourth
    // has only 9 characters, yet the message names the blank and not the length, so a character
    // outside the set is reported ahead of a short code. Positions count from one.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"BhMiRmkYEoNAZUJdIAEoNAZUJdKkIo", "pose code: cut short (30 of 37 characters)"},
        {"BhMiRmkYEoNAZUJdIAEoNAZUJdKkIoskqcAP2", "pose code: the checksum does not match (a character is wrong)"},
        {"ChMiRmkYEoNAZUJdIAEoNAZUJdKkIoskqcAP1", "pose code: version 2, this game reads version 1"},
        {"BhMi RmkY", "pose code: character 5 (' ') is not one a code uses (A-Z, a-z, 0-9, - and _)"},
    };
    for (const auto& [code, message] : cases) {
        const ProgramRun run = runProgram({"--headless", "--autoplay", "--play-code", code, "--data-dir", dir.string()});
        EXPECT_EQ(run.code, 2);
        // Compared as a whole, so any log line besides the message fails the test.
        EXPECT_EQ(run.err, "posewise: --play-code: " + message + "\n");
        EXPECT_EQ(run.out, "");
        // SetUp leaves dir uncreated, so its absence shows that the code was refused before the
        // program made its data folder.
        EXPECT_FALSE(fs::exists(dir)) << "nothing started, nothing stored";
    }
}

} // namespace
} // namespace pw::app
