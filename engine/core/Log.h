#pragma once
// The process-wide log: single lines of plain text. The last lines are kept in memory so that tests
// (and the replay command `expect`) can read what was written; every line also goes to the log file
// once the program opens one, and to stderr when verbose or when it is a warning or an error.
// Engine diagnostics use the form `area: [what it concerns] what happened`; game lines are written
// exactly as the game says them.

#include "engine/core/LogLines.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace pw {

class Log {
public:
    /// Lines kept in memory by default; older ones are dropped first.
    static constexpr std::size_t kDefaultCapacity = 2000;

    static void info(std::string_view text);
    static void warning(std::string_view text);
    static void error(std::string_view text);
    static void write(LogLevel level, std::string_view text);

    /// The last lines written since the start or the last clear, oldest first.
    static const LogLines& lines();
    static bool contains(std::string_view fragment);
    static std::size_t count(std::string_view fragment);
    static void clear();
    /// At least one line is kept.
    static void setCapacity(std::size_t lines);

    /// Whether lines go to stderr at all (on by default).
    static void setEcho(bool echo);
    /// Whether info lines go to stderr too (off by default: only warnings and errors do).
    static void setVerbose(bool verbose);

    /// Sends every following line to `path` as well; a file already there is kept as `path`.1.
    /// False (and a warning on stderr) when the file cannot be opened; the log goes on without it.
    static bool openFile(const std::filesystem::path& path);
    static void closeFile();
};

} // namespace pw
