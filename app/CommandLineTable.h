#pragma once
// The program's options, each described once: the parser takes names and values from this table,
// and the --help text and the manual page are written from it, so the three cannot disagree.

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace pw::app {

struct CommandLineOptions;

struct CommandLineOption {
    std::string_view name;  ///< "--frames"
    std::string_view alias; ///< a second spelling such as "-h", or empty
    std::string_view value; ///< what the value stands for ("N", "DIR"); empty for a switch
    /// Sentences that describe it, starting in lower case; the help wraps them, the page reflows them.
    std::string_view help;
    /// The switch it goes with in the usage line ("[--autoplay [--levels N]]"), or empty.
    std::string_view within;
    /// Stores the option in `options`; a text naming the fault (without the program's name) when
    /// the value is refused. A switch is handed an empty value.
    std::optional<std::string> (*apply)(CommandLineOptions& options, std::string_view value);
};

/// Every option in the order the help lists them.
std::span<const CommandLineOption> commandLineTable();

/// The option spelled `name` (either spelling), or null.
const CommandLineOption* findOption(std::string_view name);

} // namespace pw::app
