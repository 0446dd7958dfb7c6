#include "app/ProgramMain.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace posewise::app {
namespace {

struct ProgramRun {
    int code = -1;
    std::string out;
    std::string err;
};

ProgramRun runProgram(const std::vector<const char*>& args) {
    std::vector<const char*> argv{"posewise"};
    argv.reserve(args.size() + 1);
    for (const char* arg : args) {
        argv.push_back(arg);
    }
    std::ostringstream out;
    std::ostringstream err;
    testing::internal::CaptureStderr(); // the headless run logs to the process's stderr
    ProgramRun result;
    result.code = runMain(argv, out, err);
    result.err = err.str() + testing::internal::GetCapturedStderr();
    result.out = out.str();
    return result;
}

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
    for (const auto& args : std::vector<std::vector<const char*>>{{"--nope"}, {"--frames", "0"}}) {
        const ProgramRun bad = runProgram(args);
        EXPECT_EQ(bad.code, 2);
        EXPECT_EQ(bad.out, "");
        EXPECT_EQ(std::count(bad.err.begin(), bad.err.end(), '\n'), 1) << bad.err;
    }
}

TEST(ProgramMain, HeadlessRunNeedsNoDisplay) {
    const ProgramRun plain = runProgram({"--headless", "--frames", "3"});
    EXPECT_EQ(plain.code, 0);
    EXPECT_EQ(plain.err, "posewise: headless run (no window yet)\n");
}

} // namespace
} // namespace posewise::app
