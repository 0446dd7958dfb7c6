/*
 * Loads a whole regular file into memory through POSIX calls. The path is opened first, the type
 * and size checks are made on the descriptor, and the bytes are then read in chunks into the
 * caller's string.
 */
#include "engine/storage/RegularFile.h"

#include "engine/core/ErrnoText.h"

#include <cerrno>
#include <cstdint>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pw {
namespace {

std::optional<std::string> readAll(int fd, std::size_t largest, std::string& contents) {
    char buffer[8192];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        // A signal can interrupt the read before it delivers anything; that is retried, not
        // reported.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errnoText(errno);
        if (n == 0) return std::nullopt;
        // The limit is tested after the append, so `contents` can pass it by at most one buffer,
        // 8192 bytes, before the read is refused.
        contents.append(buffer, static_cast<std::size_t>(n));
        // The size was checked on open; this holds for a file that grows while it is read.
        if (contents.size() > largest) return "file too large";
    }
}

} // namespace

std::optional<std::string> RegularFile::read(const std::filesystem::path& file, std::size_t largest,
                                             std::string& contents, bool& missing) {
    missing = false;
    contents.clear();
    int fd;
    do {
        // Non-blocking, so that opening a FIFO with no writer returns at once.
        fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        missing = errno == ENOENT;
        return missing ? "no such file" : errnoText(errno);
    }
    std::optional<std::string> error;
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        error = errnoText(errno);
    } else if (!S_ISREG(info.st_mode)) {
        error = S_ISDIR(info.st_mode) ? "a folder, not a file" : "not a regular file";
    } else if (static_cast<std::uintmax_t>(info.st_size) > largest) {
        error = "file too large";
    } else {
        contents.reserve(static_cast<std::size_t>(info.st_size));
        error = readAll(fd, largest, contents);
    }
    ::close(fd);
    // readAll can fail with part of the file already appended; a caller that gets an error gets no
    // partial contents.
    if (error) contents.clear();
    return error;
}

} // namespace pw
