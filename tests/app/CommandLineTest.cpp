/*
 * Runs argument lists through parseCommandLine and looks at the variant that comes back, which
 * holds either CommandLineOptions or CommandLineError. Accepted lists are compared with the option
 * fields they should set; rejected ones are checked for their message, in places word for word.
 * The help text is compared with the option table itself, so the two cannot drift apart unnoticed.
 */
#include "app/CommandLine.h"
#include "app/CommandLineTable.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace pw::app {
namespace {

// Puts a program name in front, as a real argv has it. The parser has to skip that entry, because
// a bare word is refused as an argument. Only pointers are copied, so the strings must live until
// the call returns, as the literals used here do.
CommandLineResult parse(const std::vector<const char*>& args) {
    std::vector<const char*> argv{"posewise"};
    argv.reserve(args.size() + 1);
    for (const char* arg : args) {
        argv.push_back(arg);
    }
    return parseCommandLine(argv);
}

// One accepted command line and the options it must give. Fields a case leaves out keep their
// defaults and are compared as well, so each case also shows that its options set none of the
// other fields here. The designated initialisers below must follow the order of these members, as
// C++20 demands.
struct GoodCase {
    std::vector<const char*> args{};
    bool help = false;
    bool version = false;
    bool headless = false;
    std::optional<int> frames{};
    std::optional<std::string> dataDir{};
    std::optional<std::string> replay{};
    bool autoplay = false;
    std::optional<int> levels{};
    bool fixedStep = false;
    std::optional<std::string> shots{};
    std::optional<std::string> assets{};
    std::optional<std::string> audioOut{};
};

TEST(CommandLine, AcceptsEveryOptionAndItsValue) {
    // The cases cover the short alias, both ways of giving a value (as the next argument or after
    // "="), the ends of the frame range, 1 and 2147483647, and values with a space in them. A
    // repeated option takes its last value: 5 and then 7 gives 7.
    const std::vector<GoodCase> cases = {
        {.args = {}},
        {.args = {"--help"}, .help = true},
        {.args = {"-h"}, .help = true},
        {.args = {"--version"}, .version = true},
        {.args = {"--headless"}, .headless = true},
        {.args = {"--frames", "1"}, .frames = 1},
        {.args = {"--frames=120"}, .frames = 120},
        {.args = {"--frames", "2147483647"}, .frames = 2147483647},
        {.args = {"--frames", "5", "--frames", "7"}, .frames = 7},
        {.args = {"--data-dir", "/tmp/pw"}, .dataDir = "/tmp/pw"},
        {.args = {"--data-dir=rel/dir"}, .dataDir = "rel/dir"},
        {.args = {"--headless", "--frames", "3", "--data-dir", "d", "--version"},
         .version = true, .headless = true, .frames = 3, .dataDir = "d"},
        {.args = {"--replay", "level.replay"}, .replay = "level.replay"},
        {.args = {"--replay=a b.replay", "--fixed-step"}, .replay = "a b.replay", .fixedStep = true},
        {.args = {"--autoplay"}, .autoplay = true},
        {.args = {"--headless", "--autoplay", "--levels", "5"}, .headless = true, .autoplay = true, .levels = 5},
        {.args = {"--levels=2", "--autoplay"}, .autoplay = true, .levels = 2},
        {.args = {"--autoplay", "--shots", "pictures"}, .autoplay = true, .shots = "pictures"},
        {.args = {"--assets", "/opt/posewise/share"}, .assets = "/opt/posewise/share"},
        {.args = {"--assets=my assets", "--headless"}, .headless = true, .assets = "my assets"},
        {.args = {"--headless", "--audio-out", "run.wav"}, .headless = true, .audioOut = "run.wav"},
    };
    for (const GoodCase& c : cases) {
        const CommandLineResult result = parse(c.args);
        const auto* options = std::get_if<CommandLineOptions>(&result);
        // The message after << is evaluated only when the assertion fails. The variant then holds
        // the error, so std::get does not throw.
        ASSERT_NE(options, nullptr) << std::get<CommandLineError>(result).message;
        EXPECT_EQ(options->showHelp, c.help);
        EXPECT_EQ(options->showVersion, c.version);
        EXPECT_EQ(options->headless, c.headless);
        EXPECT_EQ(options->frames, c.frames);
        // Presence is asserted first, so the dereferences inside the if are reached only when both
        // sides have a value.
        ASSERT_EQ(options->dataDir.has_value(), c.dataDir.has_value());
        if (c.dataDir) {
            EXPECT_EQ(options->dataDir->string(), *c.dataDir);
        }
        ASSERT_EQ(options->replay.has_value(), c.replay.has_value());
        if (c.replay) {
            EXPECT_EQ(options->replay->string(), *c.replay);
        }
        EXPECT_EQ(options->autoplay, c.autoplay);
        EXPECT_EQ(options->levels, c.levels);
        EXPECT_EQ(options->fixedStep, c.fixedStep);
        // The path becomes an optional string so that presence and text are compared in one step:
        // nullopt equals only nullopt, and an unexpected path shows up in the failure output.
        EXPECT_EQ(options->shots ? std::optional<std::string>(options->shots->string()) : std::nullopt, c.shots);
        EXPECT_EQ(options->assets ? std::optional<std::string>(options->assets->string()) : std::nullopt, c.assets);
        EXPECT_EQ(options->audioOut ? std::optional<std::string>(options->audioOut->string()) : std::nullopt, c.audioOut);
    }
}

TEST(CommandLine, RejectsUnknownOptionsAndBadValuesWithOneLine) {
    // The cases fall into kinds: unknown or bare words, a value given to a plain flag, missing or
    // empty values, malformed or out-of-range numbers, and options that clash or lack the one they
    // depend on. 2147483648 is one past the largest 32-bit int, and the row of nines is too large
    // even for a signed 64-bit one. "--help" with "--nope" shows that asking for help does not
    // excuse a later mistake, and "Parabola" that scene names are case-sensitive.
    const std::vector<std::vector<const char*>> cases = {
        {"--bogus"},
        {"headless"},
        {"-"},
        {""},
        {"--headless=yes"},
        {"--frames"},
        {"--frames", "0"},
        {"--frames", "-3"},
        {"--frames", "+3"},
        {"--frames", " 3"},
        {"--frames", "3x"},
        {"--frames", "1.5"},
        {"--frames", ""},
        {"--frames="},
        {"--frames", "2147483648"},
        {"--frames", "99999999999999999999"},
        {"--data-dir"},
        {"--data-dir="},
        {"--help", "--nope"},
        {"--replay"},
        {"--replay="},
        {"--autoplay", "--levels", "0"},
        {"--autoplay", "--levels", "many"},
        {"--levels", "3"},
        {"--replay", "x.replay", "--autoplay"},
        {"--autoplay=yes"},
        {"--fixed-step=1"},
        {"--shots", "pictures"},
        {"--headless", "--autoplay", "--shots", "pictures"},
        {"--autoplay", "--shots="},
        {"--assets"},
        {"--assets="},
        {"--audio-out", "run.wav"},
        {"--headless", "--audio-out="},
        {"--scene"},
        {"--scene", "nowhere"},
        {"--scene", "Parabola"},
        {"--scene", "runner", "--autoplay"},
        {"--scenes=1"},
    };
    for (const auto& args : cases) {
        const CommandLineResult result = parse(args);
        const auto* error = std::get_if<CommandLineError>(&result);
        ASSERT_NE(error, nullptr) << "accepted: " << testing::PrintToString(args);
        EXPECT_EQ(error->message.find('\n'), std::string::npos);
        // The usage line is part of the message, so the newline check above covers it as well.
        EXPECT_NE(error->message.find(usageLine()), std::string::npos) << error->message;
    }
}

// 4294967295 is 2^32 - 1, the largest seed that fits, and 4294967296 is the first one refused.
// Because 0 is a valid seed, a seed left out has to be nullopt and not 0. A plus sign or a leading
// space is refused even when the number itself would fit.
TEST(CommandLine, SeedTakesAWholeNumberThatFitsIn32Bits) {
    for (const auto& [text, seed] : std::vector<std::pair<const char*, std::uint32_t>>{{"0", 0u}, {"42", 42u}, {"4294967295", 4294967295u}}) {
        const CommandLineResult result = parse({"--seed", text});
        const auto* options = std::get_if<CommandLineOptions>(&result);
        ASSERT_NE(options, nullptr) << text;
        EXPECT_EQ(options->seed, seed);
    }
    EXPECT_EQ(std::get<CommandLineOptions>(parse({"--headless"})).seed, std::nullopt);
    for (const char* bad : {"4294967296", "-1", "+1", "1.5", "", "seven", " 1"}) {
        const CommandLineResult result = parse({"--seed", bad});
        const auto* error = std::get_if<CommandLineError>(&result);
        ASSERT_NE(error, nullptr) << "accepted: '" << bad << "'";
        EXPECT_NE(error->message.find("--seed needs a whole number"), std::string::npos) << error->message;
    }
}

// The accepted range is above 0 up to and including 10000. Exponents are read, so 1e3 gives 1000
// while 1e5 is over the limit, as is 10001. The value must begin with a digit: 0.5 is taken, but
// ".5", "+3" and " 5" are not, nor are "nan" and "inf".
TEST(CommandLine, AimErrorTakesPixelsAboveZeroWithTheAutoplay) {
    for (const auto& [text, pixels] : std::vector<std::pair<const char*, float>>{{"20", 20.0f}, {"0.5", 0.5f}, {"10000", 10000.0f}, {"1e3", 1000.0f}}) {
        const CommandLineResult result = parse({"--autoplay", "--aim-error", text});
        const auto* options = std::get_if<CommandLineOptions>(&result);
        ASSERT_NE(options, nullptr) << text;
        // Exact comparison is fine here, since 20, 0.5, 10000 and 1000 are all exactly
        // representable as floats.
        EXPECT_EQ(options->aimError, pixels);
    }
    EXPECT_EQ(std::get<CommandLineOptions>(parse({"--autoplay"})).aimError, std::nullopt);
    for (const char* bad : {"0", "-3", "+3", "1e5", "10001", "", "nan", "inf", " 5", "5px", ".5"}) {
        const CommandLineResult result = parse({"--autoplay", "--aim-error", bad});
        const auto* error = std::get_if<CommandLineError>(&result);
        ASSERT_NE(error, nullptr) << "accepted: '" << bad << "'";
        EXPECT_NE(error->message.find("--aim-error needs a number of pixels"), std::string::npos) << error->message;
    }
    // The value is good this time, so the only thing left to complain of is the absent --autoplay,
    // and the message has to say so.
    const CommandLineResult alone = parse({"--aim-error", "20"});
    ASSERT_TRUE(std::holds_alternative<CommandLineError>(alone));
    EXPECT_NE(std::get<CommandLineError>(alone).message.find("only counts with --autoplay"), std::string::npos);
}

TEST(CommandLine, ErrorNamesTheOffendingArgument) {
    const CommandLineResult unknown = parse({"--frobnicate"});
    // No check of the variant comes first: had the argument been accepted, std::get would throw
    // and the test would fail that way.
    EXPECT_NE(std::get<CommandLineError>(unknown).message.find("--frobnicate"), std::string::npos);
    const CommandLineResult badValue = parse({"--frames", "ten"});
    EXPECT_NE(std::get<CommandLineError>(badValue).message.find("ten"), std::string::npos);
}

// The expected error spells out the scene names in catalog order, so adding, renaming or
// reordering a scene means changing that string, and the list of names in the loop as well if a
// name changes. "--scenes" is an option of its own that takes no value and sets listScenes.
TEST(CommandLine, SceneTakesACatalogNameAndAnUnknownOneListsThem) {
    for (const char* name : {"game", "parabola", "bodies", "lines", "runner"}) {
        const CommandLineResult result = parse({"--scene", name, "--frames", "3"});
        const auto* options = std::get_if<CommandLineOptions>(&result);
        ASSERT_NE(options, nullptr) << name;
        EXPECT_EQ(options->scene, std::optional<std::string>(name));
    }
    const CommandLineResult list = parse({"--scenes"});
    ASSERT_NE(std::get_if<CommandLineOptions>(&list), nullptr);
    EXPECT_TRUE(std::get<CommandLineOptions>(list).listScenes);
    const CommandLineResult unknown = parse({"--scene=maze"});
    EXPECT_NE(std::get<CommandLineError>(unknown).message.find("unknown scene 'maze' (one of: game, parabola, bodies, lines, runner)"),
              std::string::npos);
}

// Cuts the option terms out of the help text and compares them, in order, with terms rebuilt from
// commandLineTable. An option that is left out, doubled or out of place in the help therefore
// fails. The first line must be the usage line and is not measured; the length limit applies to
// the lines after it.
TEST(CommandLine, HelpListsEveryOptionOfTheTableInEightyColumns) {
    const std::string help = usageText();
    std::istringstream lines(help);
    std::string line;
    ASSERT_TRUE(std::getline(lines, line));
    EXPECT_EQ(line, usageLine());
    std::vector<std::string> starts;
    while (std::getline(lines, line)) {
        EXPECT_LE(line.size(), 79u) << line;
        // The term fills columns 2 to 19; the description starts at 20.
        if (line.rfind("  -", 0) == 0) {
            // The cut after the last non-space drops the padding: "--headless" and eight spaces
            // become "--headless". The term begins with a dash, so a non-space is always found.
            // Lines that do not start with two spaces and a dash, such as a wrapped description,
            // are passed over.
            const std::string term = line.substr(2, 18);
            starts.push_back(term.substr(0, term.find_last_not_of(' ') + 1));
        }
    }
    std::vector<std::string> expected;
    for (const CommandLineOption& option : commandLineTable()) {
        // Joined in the order the help prints: an alias "-h" with the name "--help" gives "-h,
        // --help", and an option that takes a value has the value's placeholder after a space.
        std::string term = option.alias.empty() ? std::string() : std::string(option.alias).append(", ");
        term.append(option.name);
        if (!option.value.empty()) term.append(" ").append(option.value);
        expected.push_back(term);
        // Compared by address, so the lookup must return the table's own entry and not an equal
        // copy. Two entries with the same name would fail here too, since the lookup can return
        // only one of them.
        EXPECT_EQ(findOption(option.name), &option);
    }
    EXPECT_EQ(starts, expected);
    // Options that only count with another sit inside its brackets.
    EXPECT_EQ(usageLine().rfind("usage: posewise [--help] ", 0), 0u) << usageLine();
    EXPECT_NE(usageLine().find(" [--autoplay [--levels N] "), std::string::npos) << usageLine();
}

} // namespace
} // namespace pw::app

namespace pw::app {
namespace {

TEST(CommandLine, PoseOptionsTakeACodeOrAnOptionalDate) {
    struct Case {
        std::vector<const char*> args;
        std::optional<std::string> code;
        bool daily = false;
        std::optional<std::string> date;
    };
    // The date may be left out: "--daily" alone sets daily and leaves dailyDate empty, and in
    // "--daily --headless" the second word is read as an option and not as the date. 2028-02-29 is
    // a real day because 2028 is a leap year.
    const std::vector<Case> cases = {
        {{"--play-code", "BhMi"}, "BhMi", false, std::nullopt},
        {{"--play-code=B-_x", "--autoplay"}, "B-_x", false, std::nullopt},
        {{"--daily"}, std::nullopt, true, std::nullopt},
        {{"--daily", "--headless"}, std::nullopt, true, std::nullopt},
        {{"--daily", "2027-01-02"}, std::nullopt, true, "2027-01-02"},
        {{"--headless", "--daily=2028-02-29", "--autoplay"}, std::nullopt, true, "2028-02-29"},
    };
    for (const Case& c : cases) {
        const CommandLineResult result = parse(c.args);
        const auto* options = std::get_if<CommandLineOptions>(&result);
        ASSERT_NE(options, nullptr) << std::get<CommandLineError>(result).message;
        EXPECT_EQ(options->playCode, c.code);
        EXPECT_EQ(options->daily, c.daily);
        EXPECT_EQ(options->dailyDate, c.date);
    }
    // A missing value and an empty one are worded differently: "needs a value" against "needs a
    // code". The dates fail for separate reasons: 2027 has no 29 February, "tomorrow" is no date,
    // 1969-12-31 is the day before the first one allowed, and 2027-1-02 has a one-digit month. The
    // last three cases combine options that each choose what is played.
    const std::vector<std::pair<std::vector<const char*>, std::string>> bad = {
        {{"--play-code"}, "posewise: --play-code needs a value"},
        {{"--play-code="}, "posewise: --play-code needs a code"},
        {{"--daily", "2027-02-29"}, "posewise: --daily needs a date as YYYY-MM-DD (from 1970), got '2027-02-29'"},
        {{"--daily=tomorrow"}, "posewise: --daily needs a date as YYYY-MM-DD (from 1970), got 'tomorrow'"},
        {{"--daily", "1969-12-31"}, "posewise: --daily needs a date as YYYY-MM-DD (from 1970), got '1969-12-31'"},
        {{"--daily", "2027-1-02"}, "posewise: --daily needs a date as YYYY-MM-DD (from 1970), got '2027-1-02'"},
        {{"--daily", "--play-code", "B"}, "posewise: --play-code and --daily each play one pose: give one of them"},
        {{"--daily", "--replay", "x.replay"}, "posewise: --daily plays one pose: not with --replay, --levels or --scene"},
        {{"--play-code", "B", "--autoplay", "--levels", "2"},
         "posewise: --play-code plays one pose: not with --replay, --levels or --scene"},
    };
    for (const auto& [args, message] : bad) {
        const CommandLineResult result = parse(args);
        const auto* error = std::get_if<CommandLineError>(&result);
        ASSERT_NE(error, nullptr) << message;
        // The whole text must match, including the "; " before the usage line, so any change of
        // wording has to be made here as well.
        EXPECT_EQ(error->message, message + "; " + usageLine());
    }
}

} // namespace
} // namespace pw::app

namespace pw::app {
namespace {

// "--edit" goes together with a replay and with the scene "game", which is the one it opens. Other
// ways of choosing what runs are refused with a single shared sentence, so one expected string
// serves all the rejected cases, whichever option caused the clash.
TEST(CommandLine, EditOpensTheStudioOfTheGameAndNothingElse) {
    for (const std::vector<const char*>& args : std::vector<std::vector<const char*>>{
             {"--edit"}, {"--edit", "--replay", "studio.replay"}, {"--edit", "--scene", "game"}}) {
        const CommandLineResult result = parse(args);
        const auto* options = std::get_if<CommandLineOptions>(&result);
        ASSERT_NE(options, nullptr) << std::get<CommandLineError>(result).message;
        EXPECT_TRUE(options->edit);
    }
    for (const std::vector<const char*>& args : std::vector<std::vector<const char*>>{
             {"--edit", "--autoplay"}, {"--edit", "--daily"}, {"--edit", "--play-code", "B"}, {"--edit", "--scene", "runner"}}) {
        const CommandLineResult result = parse(args);
        const auto* error = std::get_if<CommandLineError>(&result);
        ASSERT_NE(error, nullptr) << args.back();
        EXPECT_EQ(error->message, "posewise: --edit opens the studio of the game: not with --autoplay, --play-code, --daily or "
                                  "another --scene; " + usageLine());
    }
    EXPECT_NE(usageText().find("--edit"), std::string::npos);
}

} // namespace
} // namespace pw::app
