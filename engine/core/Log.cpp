/*
 * Funnels messages through Log::write, which under one mutex stores the text in the memory ring,
 * then sends the stored line to the log file if one is open and to stderr if the echo settings
 * allow. The ring, the file handle and the two switches sit in one shared LogState. Opening a file
 * first closes the previous one and tries to move an existing file aside.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <system_error>

namespace pw {
namespace {

struct LogState {
    std::mutex mutex;
    LogLines lines{Log::kDefaultCapacity};
    bool echo = true;
    bool verbose = false;
    std::FILE* file = nullptr;
};

// Built on first use, so code running during static initialisation can already log.
LogState& state() {
    static LogState s;
    return s;
}

// A line is one line: embedded line breaks would let one message pose as several.
void putOneLine(std::string& line, std::string_view text) {
    // assign can reuse the storage the slot already has. Each break character becomes one space,
    // so "a\r\nb" keeps its length of four.
    line.assign(text);
    for (char& c : line) {
        if (c == '\n' || c == '\r') c = ' ';
    }
}

// The caller holds the mutex; with no file open this does nothing.
void closeLocked(LogState& s) {
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
}

} // namespace

void Log::info(std::string_view text) { write(LogLevel::Info, text); }
void Log::warning(std::string_view text) { write(LogLevel::Warning, text); }
void Log::error(std::string_view text) { write(LogLevel::Error, text); }

void Log::write(LogLevel level, std::string_view text) {
    LogState& s = state();
    const std::lock_guard lock(s.mutex);
    LogLine& entry = s.lines.append();
    entry.level = level;
    putOneLine(entry.text, text);
    const std::string& line = entry.text;
    if (s.file) {
        std::fprintf(s.file, "%s\n", line.c_str());
        std::fflush(s.file);  // a crash must not take the last lines with it
    }
    // Echo off silences warnings and errors too; verbose matters only for info lines.
    if (s.echo && (s.verbose || level != LogLevel::Info)) std::fprintf(stderr, "%s\n", line.c_str());
}

const LogLines& Log::lines() { return state().lines; }

bool Log::contains(std::string_view fragment) { return count(fragment) > 0; }

std::size_t Log::count(std::string_view fragment) {
    const std::lock_guard lock(state().mutex);
    return static_cast<std::size_t>(std::count_if(state().lines.begin(), state().lines.end(), [&](const LogLine& line) {
        return line.text.find(fragment) != std::string::npos;
    }));
}

void Log::clear() {
    const std::lock_guard lock(state().mutex);
    state().lines.clear();
}

void Log::setCapacity(std::size_t lines) {
    LogState& s = state();
    const std::lock_guard lock(s.mutex);
    s.lines.setCapacity(lines);
}

void Log::setEcho(bool echo) { state().echo = echo; }

void Log::setVerbose(bool verbose) { state().verbose = verbose; }

bool Log::openFile(const std::filesystem::path& path) {
    LogState& s = state();
    const std::lock_guard lock(s.mutex);
    closeLocked(s);
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    std::filesystem::path previous = path;
    previous += ".1";
    // Failures here land in `ec` and are not reported; only the open below decides the result.
    if (std::filesystem::is_regular_file(path, ec)) std::filesystem::rename(path, previous, ec);
    s.file = std::fopen(path.c_str(), "w");
    if (!s.file) {
        std::fprintf(stderr, "log: [%s] the log file cannot be written; lines go to memory only\n", path.c_str());
        return false;
    }
    return true;
}

void Log::closeFile() {
    LogState& s = state();
    const std::lock_guard lock(s.mutex);
    closeLocked(s);
}

} // namespace pw
