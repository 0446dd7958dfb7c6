/*
 * Passes argument lists to parseCommandLine and checks which alternative of the result comes back:
 * parsed options, or an error whose message contains the usage line.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <vector>

namespace pw::app {
namespace {

CommandLineResult parse(std::vector<const char*> args) {
    // Fills the argv[0] place, so cases list only real arguments.
    args.insert(args.begin(), "posewise");
    return parseCommandLine(args);
}

TEST(WindowOptions, SizeTakesWidthByHeightInPixels) {
    const CommandLineResult result = parse({"--size", "360x640", "--screenshot", "a.png"});
    // Points into result, and is null if parsing gave an error, hence the ASSERT before any
    // dereference.
    const auto* options = std::get_if<CommandLineOptions>(&result);
    ASSERT_NE(options, nullptr);
    ASSERT_TRUE(options->size.has_value());
    EXPECT_EQ(options->size->width, 360);
    EXPECT_EQ(options->size->height, 640);
    EXPECT_EQ(options->screenshot, std::filesystem::path("a.png"));
    // Both limits pass, here joined by an equals sign; 0 and 16385 fail below.
    EXPECT_TRUE(std::holds_alternative<CommandLineOptions>(parse({"--size=1x16384"})));
}

TEST(WindowOptions, BadSizesAndHeadlessScreenshotsAreUsageErrors) {
    for (const auto& args : std::vector<std::vector<const char*>>{
             {"--size", "0x5"}, {"--size", "5x"}, {"--size", "x5"}, {"--size", "540X960"}, {"--size", "16385x10"},
             {"--size", "-5x5"}, {"--size", "5x5x5"}, {"--size"}, {"--screenshot", ""},
             {"--headless", "--screenshot", "a.png"}}) {
        const CommandLineResult result = parse(args);
        const auto* error = std::get_if<CommandLineError>(&result);
        // Reads args.front(), so every row needs at least one argument.
        ASSERT_NE(error, nullptr) << args.size() << " args starting " << args.front();
        EXPECT_NE(error->message.find(usageLine()), std::string::npos);
    }
}

} // namespace
} // namespace pw::app
