#include "app/CommandLine.h"

#include "app/SceneCatalog.h"
#include "engine/core/FloatText.h"

#include <charconv>
#include <string_view>
#include <system_error>

namespace pw::app {
namespace {

CommandLineError fail(std::string_view what) {
    return CommandLineError{"posewise: " + std::string(what) + "; " + usageLine()};
}

// Strict: digits only, no sign, no spaces, fits in int, at least one.
std::optional<int> parsePositiveInt(std::string_view text) {
    if (text.empty() || text.front() < '0' || text.front() > '9') {
        return std::nullopt;
    }
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || value < 1) {
        return std::nullopt;
    }
    return value;
}

// A plain decimal number above 0 and at most 10000, starting with a digit.
std::optional<float> parsePositiveNumber(std::string_view text) {
    if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
    const std::optional<float> value = pw::readFloat(text);
    if (!value || !(*value > 0.0f) || *value > 10000.0f) return std::nullopt;
    return value;
}

// Strict: digits only, 0 to 4294967295.
std::optional<std::uint32_t> parseSeed(std::string_view text) {
    if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
    std::uint32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// "WxH" with both sides in 1..16384.
std::optional<WindowSize> parseSize(std::string_view text) {
    const std::size_t x = text.find('x');
    if (x == std::string_view::npos) {
        return std::nullopt;
    }
    const std::optional<int> width = parsePositiveInt(text.substr(0, x));
    const std::optional<int> height = parsePositiveInt(text.substr(x + 1));
    constexpr int LARGEST = 16384;
    if (!width || !height || *width > LARGEST || *height > LARGEST) {
        return std::nullopt;
    }
    return WindowSize{*width, *height};
}

// Applies one option that takes a value; returns an error text or nothing.
std::optional<std::string> applyValue(CommandLineOptions& options, std::string_view name,
                                      std::string_view value) {
    if (name == "--frames") {
        const std::optional<int> frames = parsePositiveInt(value);
        if (!frames) {
            return "--frames needs a positive integer, got '" + std::string(value) + "'";
        }
        options.frames = frames;
        return std::nullopt;
    }
    if (name == "--levels") {
        const std::optional<int> levels = parsePositiveInt(value);
        if (!levels) {
            return "--levels needs a positive integer, got '" + std::string(value) + "'";
        }
        options.levels = levels;
        return std::nullopt;
    }
    if (name == "--aim-error") {
        const std::optional<float> pixels = parsePositiveNumber(value);
        if (!pixels) {
            return "--aim-error needs a number of pixels above 0 (up to 10000), got '" + std::string(value) + "'";
        }
        options.aimError = pixels;
        return std::nullopt;
    }
    if (name == "--seed") {
        const std::optional<std::uint32_t> seed = parseSeed(value);
        if (!seed) {
            return "--seed needs a whole number from 0 to 4294967295, got '" + std::string(value) + "'";
        }
        options.seed = seed;
        return std::nullopt;
    }
    if (name == "--replay") {
        if (value.empty()) {
            return "--replay needs a file";
        }
        options.replay = std::filesystem::path(value);
        return std::nullopt;
    }
    if (name == "--size") {
        const std::optional<WindowSize> size = parseSize(value);
        if (!size) {
            return "--size needs WIDTHxHEIGHT in pixels (1 to 16384), got '" + std::string(value) + "'";
        }
        options.size = size;
        return std::nullopt;
    }
    if (name == "--shots") {
        if (value.empty()) {
            return "--shots needs a folder";
        }
        options.shots = std::filesystem::path(value);
        return std::nullopt;
    }
    if (name == "--audio-out") {
        if (value.empty()) {
            return "--audio-out needs a file";
        }
        options.audioOut = std::filesystem::path(value);
        return std::nullopt;
    }
    if (name == "--scene") {
        if (!findScene(value)) {
            std::string names;
            for (const SceneEntry& entry : sceneCatalog()) names += (names.empty() ? "" : ", ") + std::string(entry.name);
            return "unknown scene '" + std::string(value) + "' (one of: " + names + ")";
        }
        options.scene = std::string(value);
        return std::nullopt;
    }
    if (name == "--screenshot") {
        if (value.empty()) {
            return "--screenshot needs a file";
        }
        options.screenshot = std::filesystem::path(value);
        return std::nullopt;
    }
    if (name == "--assets") {
        if (value.empty()) {
            return "--assets needs a folder";
        }
        options.assets = std::filesystem::path(value);
        return std::nullopt;
    }
    if (value.empty()) {
        return "--data-dir needs a folder";
    }
    options.dataDir = std::filesystem::path(value);
    return std::nullopt;
}

bool takesValue(std::string_view name) {
    return name == "--frames" || name == "--data-dir" || name == "--assets" || name == "--size" ||
           name == "--screenshot" || name == "--replay" || name == "--levels" || name == "--shots" || name == "--aim-error" ||
           name == "--audio-out" || name == "--scene" || name == "--seed";
}

bool applyFlag(CommandLineOptions& options, std::string_view name) {
    if (name == "--help" || name == "-h") {
        options.showHelp = true;
    } else if (name == "--version") {
        options.showVersion = true;
    } else if (name == "--headless") {
        options.headless = true;
    } else if (name == "--autoplay") {
        options.autoplay = true;
    } else if (name == "--fixed-step") {
        options.fixedStep = true;
    } else if (name == "--scenes") {
        options.listScenes = true;
    } else if (name == "--verbose") {
        options.verbose = true;
    } else {
        return false;
    }
    return true;
}

} // namespace

CommandLineResult parseCommandLine(std::span<const char* const> args) {
    CommandLineOptions options;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        // Both "--frames 10" and "--frames=10" are accepted.
        const std::size_t equals = arg.find('=');
        const std::string_view name = arg.substr(0, equals);
        if (takesValue(name)) {
            std::string_view value;
            if (equals != std::string_view::npos) {
                value = arg.substr(equals + 1);
            } else if (i + 1 < args.size()) {
                value = args[++i];
            } else {
                return fail(std::string(name) + " needs a value");
            }
            if (auto error = applyValue(options, name, value)) {
                return fail(*error);
            }
        } else if (equals != std::string_view::npos || !applyFlag(options, arg)) {
            return fail("unknown option '" + std::string(arg) + "'");
        }
    }
    if (options.headless && options.screenshot) {
        return fail("--screenshot needs the window, not --headless");
    }
    if (options.audioOut && !options.headless) {
        return fail("--audio-out records a --headless run");
    }
    if (options.replay && options.autoplay) {
        return fail("--replay and --autoplay cannot be used together");
    }
    if (options.levels && !options.autoplay) {
        return fail("--levels only counts with --autoplay");
    }
    if (options.aimError && !options.autoplay) {
        return fail("--aim-error only counts with --autoplay");
    }
    if (options.autoplay && options.scene && *options.scene != "game") {
        return fail("--autoplay plays the game, not the scene '" + *options.scene + "'");
    }
    if (options.shots && (!options.autoplay || options.headless)) {
        return fail("--shots needs --autoplay in the window");
    }
    return options;
}

std::string usageLine() {
    return "usage: posewise [--help] [--version] [--headless] [--frames N] [--data-dir DIR] [--assets DIR] "
           "[--replay FILE] [--autoplay [--levels N] [--aim-error PX] [--shots DIR]] [--fixed-step] [--verbose] [--size WxH] "
           "[--screenshot PATH] [--audio-out FILE] [--scene NAME] [--scenes] [--seed N]";
}

std::string usageText() {
    return usageLine() + "\n"
           "\n"
           "  -h, --help        show this text and exit\n"
           "  --version         show the version and exit\n"
           "  --headless        run without a window\n"
           "  --frames N        run N frames (N >= 1), then exit\n"
           "  --data-dir DIR    keep preferences and saves in DIR instead of\n"
           "                    $XDG_DATA_HOME/posewise (default ~/.local/share/posewise)\n"
           "  --assets DIR      read scenes, levels and pictures from DIR instead of\n"
           "                    ../share/posewise from the program's folder (or assets/\n"
           "                    beside it, in a build folder)\n"
           "  --replay FILE     play the pointer and key commands of a replay script\n"
           "                    (see docs/REPLAY.md); exit 3 when an expect line fails\n"
           "  --autoplay        play the levels like a player would and print one line\n"
           "                    per level; exit 1 when a level cannot be finished\n"
           "                    --replay and --autoplay keep their data in a fresh\n"
           "                    temporary folder, removed at the end, unless --data-dir\n"
           "                    is given: they never touch the player's saves\n"
           "  --levels N        with --autoplay: stop after N levels (default all)\n"
           "  --aim-error PX    with --autoplay: aim as a fingertip would, each drop up to\n"
           "                    PX pixels off its target; every end gets one drag and one\n"
           "                    more while its ring is not green, then the level is\n"
           "                    finished or lost\n"
           "  --shots DIR       with --autoplay in the window: write levelN-title.png,\n"
           "                    -posing.png, -win.png, -tap.png and -complete.png into DIR\n"
           "                    (and levelN-finale.png after the last level)\n"
           "  --fixed-step      step 1/120 s per frame whatever the clock says (always\n"
           "                    so when headless)\n"
           "  --verbose         also print the engine's log lines to stderr (they always\n"
           "                    go to posewise.log in the data folder; warnings and\n"
           "                    errors go to stderr as well)\n"
           "  --size WxH        window size in pixels (default 540x960)\n"
           "  --screenshot PATH write the last frame as a PNG, then exit (after --frames N,\n"
           "                    else after the first frame); needs the window\n"
           "  --audio-out FILE  with --headless: mix the game's sound as it plays (no sound\n"
           "                    card needed) and write it to FILE as a WAV as long as the\n"
           "                    game time of the run\n"
           "  --scene NAME      start the named scene instead of the game\n"
           "  --scenes          list the scenes --scene can start, and exit\n"
           "  --seed N          start the world's random draws from N (0 to 4294967295)\n"
           "                    instead of the clock; the log names the seed of every\n"
           "                    run, so a run can be repeated with the same input\n";
}

} // namespace pw::app
