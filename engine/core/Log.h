#pragma once
// The process-wide log: single lines of plain text. The last lines are kept in memory so that tests
// (and the replay command `expect`) can read what was written; every line also goes to the log file
// once the program opens one, and to stderr when verbose or when it is a warning or an error.
// Engine diagnostics use the form `area: [what it concerns] what happened`; game lines are written
// exactly as the game says them.

#include "engine/core/LogLines.h"

#include <cstddef>
#include <cstdint>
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

    /// Size at which the log file is moved to `path`.1 (replacing that) and begun again.
    static constexpr std::size_t kDefaultFileCap = 1024 * 1024;
    /// Free space the log leaves on its disk for the saves: with less, the file stops.
    static constexpr std::uint64_t kFreeSpaceKept = 1024 * 1024;

    /// Sends every following line to `path` as well; a file already there is kept as `path`.1.
    /// Only a regular file is written (never through a link, never a FIFO), owner-only, in a folder
    /// that exists. False (and a warning on stderr) when it cannot be opened; the log goes on
    /// without it. A write that fails, or a disk running short, stops the file with one line on
    /// stderr; the lines in memory go on.
    static bool openFile(const std::filesystem::path& path);
    static void closeFile();
    /// At least one line's worth; tests make it small.
    static void setFileCap(std::size_t bytes);
};

} // namespace pw
