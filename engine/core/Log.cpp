#include "engine/core/Log.h"

#include "engine/core/ErrnoText.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace pw {
namespace {

struct LogFile {
    std::filesystem::path path;
    int fd = -1;
    std::size_t written = 0;
    std::size_t sinceSpaceCheck = 0;
};

struct LogState {
    std::mutex mutex;
    LogLines lines{Log::kDefaultCapacity};
    bool echo = true;
    bool verbose = false;
    LogFile file;
    std::size_t fileCap = Log::kDefaultFileCap;
};

// Built on first use, so code running during static initialisation can already log.
LogState& state() {
    static LogState s;
    return s;
}

// The free space is asked for again after this much has been written.
constexpr std::size_t kSpaceCheckEvery = 64 * 1024;

// A line is one line: embedded line breaks would let one message pose as several.
void putOneLine(std::string& line, std::string_view text) {
    // assign can reuse the storage the slot already has. Each break character becomes one space,
    // so "a\r\nb" keeps its length of four.
    line.assign(text);
    for (char& c : line) {
        if (c == '\n' || c == '\r') c = ' ';
    }
}

bool spaceIsShort(int fd) {
    struct statvfs info {};
    if (::fstatvfs(fd, &info) != 0) return false;
    return static_cast<std::uint64_t>(info.f_bavail) * info.f_frsize < Log::kFreeSpaceKept;
}

void closeLocked(LogState& s) {
    if (s.file.fd >= 0) ::close(s.file.fd);
    s.file.fd = -1;
}

// The file stops for good (until the next open); the terminal hears of it once.
void stopLocked(LogState& s, const std::string& why) {
    closeLocked(s);
    std::fprintf(stderr, "log: [%s] %s; the log file stops here, the game goes on\n", s.file.path.c_str(), why.c_str());
}

// Opens `path` as a fresh log file: a regular file or nothing, never through a link, never
// waiting on a FIFO, owner-only. -1 with `why` set when it cannot.
int openRegular(const std::filesystem::path& path, std::string& why) {
    int fd;
    do {
        fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0600);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        why = errno == ELOOP ? "a link, not a file" : errnoText(errno);
        return -1;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        why = "not a regular file";
        ::close(fd);
        return -1;
    }
    // The log holds what the game saves; it is the player's alone, whatever the mask made of it.
    if (::fchmod(fd, 0600) != 0) {
        why = errnoText(errno);
        ::close(fd);
        return -1;
    }
    return fd;
}

// The file already there becomes the one old file kept; links and special files are left alone
// (the open then refuses them).
void keepPrevious(const std::filesystem::path& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return;
    std::filesystem::path previous = path;
    previous += ".1";
    ::rename(path.c_str(), previous.c_str());
}

bool startFileLocked(LogState& s) {
    keepPrevious(s.file.path);
    std::string why;
    s.file.fd = openRegular(s.file.path, why);
    s.file.written = 0;
    s.file.sinceSpaceCheck = 0;
    if (s.file.fd < 0) {
        std::fprintf(stderr, "log: [%s] the log file cannot be written (%s); lines go to memory only\n",
                     s.file.path.c_str(), why.c_str());
        return false;
    }
    if (spaceIsShort(s.file.fd)) {
        stopLocked(s, "the disk is nearly full and its room is kept for the saves");
        return false;
    }
    return true;
}

void writeFileLocked(LogState& s, const std::string& line) {
    const std::size_t size = line.size() + 1;
    if (s.file.written > 0 && s.file.written + size > s.fileCap) {
        closeLocked(s);
        if (!startFileLocked(s)) return;
    }
    if (s.file.sinceSpaceCheck >= kSpaceCheckEvery) {
        s.file.sinceSpaceCheck = 0;
        if (spaceIsShort(s.file.fd)) return stopLocked(s, "the disk is nearly full and its room is kept for the saves");
    }
    std::string text = line;
    text += '\n';
    // Straight to the file, so that a crash does not take the last lines with it.
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(s.file.fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return stopLocked(s, n < 0 ? errnoText(errno) : "nothing could be written");
        done += static_cast<std::size_t>(n);
    }
    s.file.written += text.size();
    s.file.sinceSpaceCheck += text.size();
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
    if (s.file.fd >= 0) writeFileLocked(s, line);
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
    s.file.path = path;
    return startFileLocked(s);
}

void Log::closeFile() {
    LogState& s = state();
    const std::lock_guard lock(s.mutex);
    closeLocked(s);
}

void Log::setFileCap(std::size_t bytes) {
    LogState& s = state();
    const std::lock_guard lock(s.mutex);
    s.fileCap = std::max<std::size_t>(bytes, 1);
}

} // namespace pw
