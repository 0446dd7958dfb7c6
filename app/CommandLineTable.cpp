/*
 * Holds the option table and the functions that check and store each option's value. The parser
 * finds an entry through findOption and calls its apply, which either fills a member of
 * CommandLineOptions and returns nothing, or returns a text naming the fault. The number parsers
 * beneath report failure as an empty optional, and the apply functions turn that into a message
 * quoting the refused text. Each value is judged alone here; whether options fit together is for
 * parseCommandLine, which sees them all. A refused value may leave its member emptied or set,
 * which does no harm because the parser then returns the error instead of the options.
 */
#include "app/CommandLineTable.h"

#include "app/CommandLine.h"
#include "app/SceneCatalog.h"
#include "engine/core/FloatText.h"
#include "game/gameplay/DailyPose.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <system_error>

namespace pw::app {
namespace {

using Fault = std::optional<std::string>;

// Strict: digits only, no sign, no spaces, fits in int, at least one.
std::optional<int> parsePositiveInt(std::string_view text) {
    // from_chars takes a minus sign for a signed type, so the first character is tested
    // beforehand.
    if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use and still reports success: "12a"
    // yields 12 with `end` at the "a". Comparing `end` with the end of the text refuses such
    // leftovers. A number too large for int comes back as an error, and "0" fails the last test.
    if (error != std::errc{} || end != text.data() + text.size() || value < 1) return std::nullopt;
    return value;
}

// Strict: digits only, 0 to 4294967295.
std::optional<std::uint32_t> parseSeed(std::string_view text) {
    if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
    std::uint32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Zero is a valid seed, so there is no lower bound as in parsePositiveInt. 4294967296 is one
    // too many for 32 bits and comes back as an error.
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// A plain decimal number above 0 and at most 10000, starting with a digit.
std::optional<float> parsePositiveNumber(std::string_view text) {
    // Asking for a digit first turns away signs, ".5", and words such as "inf" and "nan" before
    // the float reader sees them.
    if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
    const std::optional<float> value = pw::readFloat(text);
    // Written as "not above zero" so that a NaN, for which every comparison is false, would be
    // refused too. "0" passes the digit test and is stopped here.
    if (!value || !(*value > 0.0f) || *value > 10000.0f) return std::nullopt;
    return value;
}

// "WxH" with both sides in 1..16384.
std::optional<WindowSize> parseSize(std::string_view text) {
    // Splits at the first "x": "540x960" gives 540 and 960. In "1x2x3" the second part is "2x3",
    // which parsePositiveInt refuses, and a missing side is an empty text, refused as well.
    const std::size_t x = text.find('x');
    if (x == std::string_view::npos) return std::nullopt;
    const std::optional<int> width = parsePositiveInt(text.substr(0, x));
    const std::optional<int> height = parsePositiveInt(text.substr(x + 1));
    constexpr int LARGEST = 16384;
    // The lower bound of 1 is already kept by parsePositiveInt, so only the upper one is tested.
    if (!width || !height || *width > LARGEST || *height > LARGEST) return std::nullopt;
    return WindowSize{*width, *height};
}

// Shared by the options that count something, so the caller passes the option's name for the
// message. When an option is repeated, the later value replaces the earlier one.
Fault count(std::optional<int>& slot, std::string_view option, std::string_view value) {
    slot = parsePositiveInt(value);
    if (slot) return std::nullopt;
    return std::string(option).append(" needs a positive integer, got '").append(value).append("'");
}

// `what` is "a file" or "a folder".
Fault path(std::optional<std::filesystem::path>& slot, std::string_view option, std::string_view what,
           std::string_view value) {
    // An empty value gets here through "--assets=" or an empty argument. Nothing else is checked:
    // whether the path exists, or is a file or a folder, is not looked at while parsing.
    if (value.empty()) return std::string(option).append(" needs ").append(what);
    slot = std::filesystem::path(value);
    return std::nullopt;
}

// Accepts only names in the scene catalog. The refusal lists the catalog's names, joined with
// commas, so a scene added there shows up in the message without a change here.
Fault scene(CommandLineOptions& options, std::string_view value) {
    if (findScene(value)) {
        options.scene = std::string(value);
        return std::nullopt;
    }
    std::string names;
    for (const SceneEntry& entry : sceneCatalog()) names.append(names.empty() ? "" : ", ").append(entry.name);
    return std::string("unknown scene '").append(value).append("' (one of: ").append(names).append(")");
}

// The optional tells a seed of 0 from no seed at all, so the test below asks whether a value is
// present, not whether it is nonzero.
Fault seed(CommandLineOptions& options, std::string_view value) {
    options.seed = parseSeed(value);
    if (options.seed) return std::nullopt;
    return std::string("--seed needs a whole number from 0 to 4294967295, got '").append(value).append("'");
}

Fault aimError(CommandLineOptions& options, std::string_view value) {
    options.aimError = parsePositiveNumber(value);
    if (options.aimError) return std::nullopt;
    return std::string("--aim-error needs a number of pixels above 0 (up to 10000), got '").append(value).append("'");
}

Fault playCode(CommandLineOptions& options, std::string_view value) {
    // Only emptiness is refused here; the code itself is kept as text and is not decoded during
    // parsing.
    if (value.empty()) return std::string("--play-code needs a code");
    options.playCode = std::string(value);
    return std::nullopt;
}

// The date may be left out. The flag is set first, so a bare "--daily" returns with dailyDate
// untouched, while a given date is stored as text and then tested with ParseDate, whose result
// serves only to accept or refuse it.
Fault daily(CommandLineOptions& options, std::string_view value) {
    options.daily = true;
    if (value.empty()) return std::nullopt;
    options.dailyDate = std::string(value);
    if (GameAssets::Scripts::GamePlay::DailyPose::ParseDate(value)) return std::nullopt;
    return std::string("--daily needs a date as YYYY-MM-DD (from 1970), got '").append(value).append("'");
}

Fault size(CommandLineOptions& options, std::string_view value) {
    options.size = parseSize(value);
    if (options.size) return std::nullopt;
    return std::string("--size needs WIDTHxHEIGHT in pixels (1 to 16384), got '").append(value).append("'");
}

// A switch: sets its member.
template <bool CommandLineOptions::*Member>
Fault setFlag(CommandLineOptions& options, std::string_view) {
    // The member is a template argument, so each switch gets a plain function that fits the
    // table's apply pointer. The value is ignored because the parser hands a switch an empty one.
    options.*Member = true;
    return std::nullopt;
}

// The order here is the order of the help and of the usage line. The lambdas capture nothing,
// which lets them convert to the apply pointer; each one ties a member and an option name to a
// shared helper, so the name inside must match the entry's own. An empty third field makes the
// entry a switch that takes no value. A term of 18 characters or more, counting alias and value,
// would fill the help column and push its description to the next line; "--screenshot PATH" has
// 17.
constexpr std::array TABLE{
    CommandLineOption{"--help", "-h", "", "show this text and exit", "",
                      setFlag<&CommandLineOptions::showHelp>},
    CommandLineOption{"--version", "", "", "show the version and exit", "",
                      setFlag<&CommandLineOptions::showVersion>},
    CommandLineOption{"--headless", "", "", "run without a window (also when no display is set)", "",
                      setFlag<&CommandLineOptions::headless>},
    CommandLineOption{"--frames", "", "N", "run N frames (N >= 1), then exit", "",
                      [](CommandLineOptions& o, std::string_view v) { return count(o.frames, "--frames", v); }},
    CommandLineOption{"--data-dir", "", "DIR",
                      "keep preferences, saves and the log in DIR instead of $XDG_DATA_HOME/posewise "
                      "(by default ~/.local/share/posewise). Without it, --replay and --autoplay keep "
                      "their data in a fresh temporary folder, removed at the end, so they never touch "
                      "the player's saves.",
                      "",
                      [](CommandLineOptions& o, std::string_view v) { return path(o.dataDir, "--data-dir", "a folder", v); }},
    CommandLineOption{"--assets", "", "DIR",
                      "read scenes, levels and pictures from DIR instead of ../share/posewise from the "
                      "program's folder (or assets/ beside it, in a build folder)",
                      "",
                      [](CommandLineOptions& o, std::string_view v) { return path(o.assets, "--assets", "a folder", v); }},
    CommandLineOption{"--replay", "", "FILE",
                      "play the pointer and key commands of a replay script (its format is in REPLAY.md "
                      "among the game's documents); exit 3 when an expect line fails",
                      "",
                      [](CommandLineOptions& o, std::string_view v) { return path(o.replay, "--replay", "a file", v); }},
    CommandLineOption{"--autoplay", "", "",
                      "play the levels as a player would and print one line per level; exit 1 when a "
                      "level cannot be finished",
                      "",
                      setFlag<&CommandLineOptions::autoplay>},
    CommandLineOption{"--levels", "", "N", "with --autoplay: stop after N levels (by default all)", "--autoplay",
                      [](CommandLineOptions& o, std::string_view v) { return count(o.levels, "--levels", v); }},
    CommandLineOption{"--aim-error", "", "PX",
                      "with --autoplay: aim as a fingertip would, each drop up to PX pixels off its target; "
                      "every end gets one drag and one more while its ring is not green, then the level is "
                      "finished or lost",
                      "--autoplay", aimError},
    CommandLineOption{"--shots", "", "DIR",
                      "with --autoplay in the window: write levelN-title.png, -posing.png, -win.png, "
                      "-tap.png and -complete.png into DIR (and levelN-finale.png after the last level)",
                      "--autoplay",
                      [](CommandLineOptions& o, std::string_view v) { return path(o.shots, "--shots", "a folder", v); }},
    CommandLineOption{"--fixed-step", "", "", "step 1/120 s per frame whatever the clock says (always so when headless)",
                      "",
                      setFlag<&CommandLineOptions::fixedStep>},
    CommandLineOption{"--verbose", "", "",
                      "also print the engine's log lines to stderr (they always go to posewise.log in the "
                      "data folder; warnings and errors go to stderr as well)",
                      "",
                      setFlag<&CommandLineOptions::verbose>},
    CommandLineOption{"--size", "", "WxH", "window size in pixels (by default 540x960)", "", size},
    CommandLineOption{"--screenshot", "", "PATH",
                      "write the last frame as a PNG, then exit (after --frames N, else after the first "
                      "frame); needs the window",
                      "",
                      [](CommandLineOptions& o, std::string_view v) {
                          // That a screenshot cannot go with --headless is tested by
                          // parseCommandLine, as --headless may come later in the arguments.
                          return path(o.screenshot, "--screenshot", "a file", v);
                      }},
    CommandLineOption{"--audio-out", "", "FILE",
                      "with --headless: mix the game's sound as it plays (no sound card needed) and write "
                      "it to FILE as a WAV as long as the game time of the run",
                      "",
                      [](CommandLineOptions& o, std::string_view v) { return path(o.audioOut, "--audio-out", "a file", v); }},
    CommandLineOption{"--scene", "", "NAME", "start the named scene instead of the game", "", scene},
    CommandLineOption{"--scenes", "", "", "list the scenes --scene can start, and exit", "",
                      setFlag<&CommandLineOptions::listScenes>},
    CommandLineOption{"--seed", "", "N",
                      "start the world's random draws from N (0 to 4294967295) instead of the clock; the "
                      "log names the seed of every run, so a run can be repeated with the same input",
                      "", seed},
    CommandLineOption{"--play-code", "", "CODE",
                      "play a shared pose code as a level; the player's progress is never changed by it. "
                      "With --autoplay: exit 0 when the pose is finished; a bad code exits 2 with one line",
                      "", playCode},
    CommandLineOption{"--daily", "", "[DATE]",
                      "play the pose of the day: of DATE (YYYY-MM-DD) when given, else of today's date; "
                      "progress is never changed by it",
                      "", daily, true},
    CommandLineOption{"--edit", "", "",
                      "open the studio: pose the character, test the pose, and save it as a level of your "
                      "own (listed under Yours in the level list)",
                      "", setFlag<&CommandLineOptions::edit>},
};

} // namespace

// The span looks into a static array, so it stays valid for the whole run.
std::span<const CommandLineOption> commandLineTable() { return TABLE; }

const CommandLineOption* findOption(std::string_view name) {
    const auto found = std::find_if(TABLE.begin(), TABLE.end(), [name](const CommandLineOption& option) {
        // Without the test for an empty alias, an empty argument would match the first entry that
        // has none, which is --version.
        return option.name == name || (!option.alias.empty() && option.alias == name);
    });
    // Points into the static table, so callers may keep it and must not free it.
    return found == TABLE.end() ? nullptr : &*found;
}

} // namespace pw::app
