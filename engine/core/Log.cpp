#include "engine/core/Log.h"

#include <cstdio>

namespace pw {
namespace {

struct LogState {
    std::vector<LogLine> lines;
    bool echo = true;
};

LogState& state() {
    static LogState s;
    return s;
}

// A line is one line: embedded line breaks would let one message pose as several.
std::string oneLine(std::string_view text) {
    std::string line(text);
    for (char& c : line) {
        if (c == '\n' || c == '\r') c = ' ';
    }
    return line;
}

} // namespace

void Log::info(std::string_view text) { write(LogLevel::Info, text); }
void Log::warning(std::string_view text) { write(LogLevel::Warning, text); }
void Log::error(std::string_view text) { write(LogLevel::Error, text); }

void Log::write(LogLevel level, std::string_view text) {
    LogState& s = state();
    s.lines.push_back({level, oneLine(text)});
    if (s.echo) {
        std::fprintf(stderr, "%s\n", s.lines.back().text.c_str());
    }
}

const std::vector<LogLine>& Log::lines() { return state().lines; }

bool Log::contains(std::string_view fragment) { return count(fragment) > 0; }

std::size_t Log::count(std::string_view fragment) {
    std::size_t n = 0;
    for (const LogLine& line : state().lines) {
        if (line.text.find(fragment) != std::string::npos) ++n;
    }
    return n;
}

void Log::clear() { state().lines.clear(); }

void Log::setEcho(bool echo) { state().echo = echo; }

} // namespace pw
