/*
 * Carries out the FileSystem operations with POSIX calls and turns a failing call's errno into a
 * text. Calls that may be interrupted by a signal, open and write, are repeated on EINTR. For a
 * lasting save the caller runs writeNewFile, replaceFile and syncFolder in that order: the
 * contents reach the disk before the name points to them, and the rename is flushed last.
 */
#include "engine/storage/PosixFileSystem.h"

#include "engine/core/ErrnoText.h"
#include "engine/storage/FilePrefsBackend.h"
#include "engine/storage/RegularFile.h"

#include <cerrno>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pw {
namespace {

constexpr mode_t kFolderMode = 0700;
constexpr mode_t kFileMode = 0600;

// Call it right after the failing call, before another one can overwrite errno.
FileError lastError() { return errnoText(errno); }

// O_CLOEXEC is added to every open, so a program started by this process does not inherit the
// descriptor.
int openRetrying(const char* path, int flags, mode_t mode = 0) {
    int fd;
    do {
        fd = ::open(path, flags | O_CLOEXEC, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// write may take only part: if 4 of 10 bytes go out, the next round sends 6 from offset 4. Empty
// contents need no call.
FileError writeAll(int fd, std::string_view contents) {
    std::size_t done = 0;
    while (done < contents.size()) {
        const ssize_t n = ::write(fd, contents.data() + done, contents.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return lastError();
        }
        done += static_cast<std::size_t>(n);
    }
    return std::nullopt;
}

FileError makeOneFolder(const std::filesystem::path& folder) {
    if (::mkdir(folder.c_str(), kFolderMode) == 0) {
        // The process mask may have taken bits away; owner-only is what we want, no more, no less.
        if (::chmod(folder.c_str(), kFolderMode) != 0) return lastError();
        return std::nullopt;
    }
    // An existing folder is accepted with the mode it has. stat follows links, so a link to a
    // folder passes as well.
    if (errno != EEXIST) return lastError();
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0) return lastError();
    if (!S_ISDIR(info.st_mode)) return std::string("\"").append(folder.string()).append("\" is not a folder");
    return std::nullopt;
}

} // namespace

PosixFileSystem& PosixFileSystem::instance() {
    static PosixFileSystem fileSystem;
    return fileSystem;
}

FileError PosixFileSystem::makeFolders(const std::filesystem::path& folder) {
    std::filesystem::path partial;
    // For "/home/u/data" this tries "/home", "/home/u" and "/home/u/data" in turn, since mkdir
    // needs the parent to exist. A trailing slash yields an empty part, which is skipped.
    for (const std::filesystem::path& part : folder.lexically_normal()) {
        partial /= part;
        if (part.empty() || part == "/" || part == "." || part == "..") continue;
        if (FileError e = makeOneFolder(partial)) return e;
    }
    return std::nullopt;
}

FileError PosixFileSystem::readFile(const std::filesystem::path& file, std::string& contents, bool& missing) {
    FileError error = RegularFile::read(file, FilePrefsBackend::LARGEST_FILE, contents, missing);
    // `missing` wins over an error text, as the interface promises.
    if (missing) return std::nullopt;
    return error;
}

FileError PosixFileSystem::writeNewFile(const std::filesystem::path& file, std::string_view contents) {
    const int fd = openRetrying(file.c_str(), O_WRONLY | O_CREAT | O_EXCL, kFileMode);
    // Returns before the unlink below: with O_EXCL the name may belong to a file that was already
    // there, which must survive.
    if (fd < 0) return lastError();
    FileError error;
    if (::fchmod(fd, kFileMode) != 0) error = lastError();
    // Each step runs only while no error is set, so the first failure is reported, yet the
    // descriptor is closed on every path.
    if (!error) error = writeAll(fd, contents);
    if (!error && ::fsync(fd) != 0) error = lastError();
    // A failing close can be the first report of a failed delayed write.
    if (::close(fd) != 0 && !error) error = lastError();
    if (error) ::unlink(file.c_str());
    return error;
}

FileError PosixFileSystem::replaceFile(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::rename(from.c_str(), to.c_str()) != 0) return lastError();
    return std::nullopt;
}

// Between link and unlink the file has both names, so it is at no moment without one.
FileError PosixFileSystem::renameNew(const std::filesystem::path& from, const std::filesystem::path& to) {
    // A hard link fails when the name is taken, where rename would silently overwrite it.
    if (::link(from.c_str(), to.c_str()) == 0) {
        ::unlink(from.c_str());
        return std::nullopt;
    }
    if (errno == EEXIST) return lastError();
    // File systems without hard links: check, then rename (one process owns the folder).
    if (exists(to)) return errnoText(EEXIST);
    // A missing `from` gets here too, since link fails with ENOENT; rename then fails and reports
    // it.
    return replaceFile(from, to);
}

FileError PosixFileSystem::syncFolder(const std::filesystem::path& folder) {
    const int fd = openRetrying(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return lastError();
    FileError error;
    // Some file systems cannot flush a folder and say so with EINVAL; nothing more can be done there.
    if (::fsync(fd) != 0 && errno != EINVAL) error = lastError();
    ::close(fd);
    return error;
}

// A file already gone counts as removed, so clean-up after a failed write can call this freely.
FileError PosixFileSystem::removeFile(const std::filesystem::path& file) {
    if (::unlink(file.c_str()) != 0 && errno != ENOENT) return lastError();
    return std::nullopt;
}

// lstat looks at the link itself, so a dangling link still counts as a taken name.
bool PosixFileSystem::exists(const std::filesystem::path& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

// Names come in the order the folder gives them, unsorted, and include subfolders.
std::vector<std::string> PosixFileSystem::list(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return names;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    ::closedir(dir);
    return names;
}

} // namespace pw
