#pragma once
// The process-wide log: single lines of plain text, echoed to stderr and kept in memory so that
// tests (and the replay command `expect`) can read what was written. Engine diagnostics use the
// form `area: [what it concerns] what happened`; game lines are written exactly as the game says them.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace pw {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level = LogLevel::Info;
    std::string text;
};

class Log {
public:
    static void info(std::string_view text);
    static void warning(std::string_view text);
    static void error(std::string_view text);
    static void write(LogLevel level, std::string_view text);

    /// Everything written since the start or the last clear, oldest first.
    static const std::vector<LogLine>& lines();
    static bool contains(std::string_view fragment);
    static std::size_t count(std::string_view fragment);
    static void clear();

    /// Whether lines also go to stderr (on by default).
    static void setEcho(bool echo);
};

} // namespace pw
