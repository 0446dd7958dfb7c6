#pragma once
// The program's command line: options the player or a script passes to `posewise`, as
// app/CommandLineTable.h describes them. parseCommandLine turns the argument list into options or
// one error line; it prints nothing itself, so the caller decides where help, version and errors go.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <variant>

namespace pw::app {

struct CommandLineOption;

struct WindowSize {
    int width = 540;  ///< pixels, 1..16384
    int height = 960; ///< pixels, 1..16384
};

struct CommandLineOptions {
    bool showHelp = false;     ///< print the usage text and exit
    bool showVersion = false;  ///< print the program version and exit
    bool headless = false;     ///< step the world without a window
    std::optional<int> frames; ///< frames to run before exiting, >= 1; empty runs until closed
    std::optional<std::filesystem::path> dataDir; ///< overrides the user data folder; non-empty
    std::optional<std::filesystem::path> assets;  ///< overrides the assets folder found beside the program; non-empty
    std::optional<WindowSize> size;                ///< window size; empty keeps the default portrait size
    std::optional<std::filesystem::path> screenshot; ///< PNG written after the last frame; window only
    std::optional<std::filesystem::path> replay;     ///< a replay script to play; non-empty
    bool autoplay = false;                           ///< the program plays the levels itself
    std::optional<int> levels;                       ///< levels the autoplay plays, >= 1; empty plays all
    std::optional<float> aimError;                   ///< with --autoplay: screen pixels each drop may miss by, > 0
    bool fixedStep = false;                          ///< 1/120 s frames whatever the clock says
    bool verbose = false;                            ///< info lines of the log to stderr as well
    std::optional<std::filesystem::path> shots;      ///< with --autoplay in the window: a folder for its pictures
    std::optional<std::filesystem::path> audioOut;   ///< headless: the mixed sound of the run as a WAV file
    std::optional<std::string> scene;                ///< a name from the scene catalog; empty starts the game
    bool listScenes = false;                         ///< print the scene catalog and exit
    std::optional<std::uint32_t> seed;               ///< the world's random seed; empty takes one from the clock
    std::optional<std::string> playCode;             ///< a pose code to play as a level (read by the program)
    bool daily = false;                              ///< play the pose of the day
    bool edit = false;                               ///< open the studio at start
    std::optional<std::string> dailyDate;            ///< with daily: "YYYY-MM-DD", a real date; empty is today
};

struct CommandLineError {
    std::string message; ///< one line, no trailing newline
};

using CommandLineResult = std::variant<CommandLineOptions, CommandLineError>;

/// args[0] is the program name and is ignored, as in argv.
CommandLineResult parseCommandLine(std::span<const char* const> args);

/// The full help text, several lines ending in a newline: the usage line, a blank line, then each
/// option of the table with its description wrapped in a column.
std::string usageText();
std::string usageText(std::span<const CommandLineOption> table);

/// The usage in one line, for error messages.
std::string usageLine();
std::string usageLine(std::span<const CommandLineOption> table);

} // namespace pw::app
