/*
 * Takes an exclusive flock on a file inside a folder and records the folder in a process-wide
 * list, which held() searches. A FolderLock owns one descriptor and stands for one entry in that
 * list; the entry is added on construction and removed on release. Moving hands over the
 * descriptor and leaves the list alone.
 */
#include "engine/storage/FolderLock.h"

#include "engine/core/ErrnoText.h"

#include <cerrno>
#include <algorithm>
#include <mutex>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pw {
namespace {

// The mutex guards the list, since locks may be taken, dropped and asked about from different
// threads.
struct HeldFolders {
    std::mutex mutex;
    std::vector<std::string> folders;
};

HeldFolders& heldFolders() {
    static HeldFolders held;
    return held;
}

// Compares spelling only: "a/./b" matches "a/b", but a link or a relative path to the same folder
// does not.
std::string key(const std::filesystem::path& folder) { return folder.lexically_normal().string(); }

} // namespace

std::optional<FolderLock> FolderLock::take(const std::filesystem::path& folder, const std::string& fileName,
                                           Refusal& refusal, std::string& why) {
    const std::filesystem::path file = folder / fileName;
    int fd;
    do {
        // Never through a link, never a FIFO's wait: the lock file is ours or nothing.
        fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0600);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        refusal = Refusal::Failed;
        why = errnoText(errno);
        return std::nullopt;
    }
    struct stat info {};
    // Checks the open descriptor rather than the path, so the file examined is the one that gets
    // locked.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        refusal = Refusal::Failed;
        why = "not a regular file";
        ::close(fd);
        return std::nullopt;
    }
    int locked;
    do {
        locked = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        // flock belongs to the open file, so a second take within this process is refused as InUse
        // too.
        refusal = errno == EWOULDBLOCK ? Refusal::InUse : Refusal::Failed;
        // The text is fetched before close, which may change errno.
        why = errnoText(errno);
        ::close(fd);
        return std::nullopt;
    }
    return FolderLock(fd, folder);
}

bool FolderLock::held(const std::filesystem::path& folder) {
    HeldFolders& held = heldFolders();
    const std::lock_guard lock(held.mutex);
    return std::find(held.folders.begin(), held.folders.end(), key(folder)) != held.folders.end();
}

FolderLock::FolderLock(int fd, std::filesystem::path folder) : _fd(fd), _folder(std::move(folder)) {
    HeldFolders& held = heldFolders();
    const std::lock_guard lock(held.mutex);
    held.folders.push_back(key(_folder));
}

FolderLock::FolderLock(FolderLock&& other) noexcept : _fd(other._fd), _folder(std::move(other._folder)) {
    other._fd = -1;
}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
    if (this != &other) {
        // Must run before `_folder` is overwritten: release uses it to find the list entry.
        release();
        _fd = other._fd;
        _folder = std::move(other._folder);
        other._fd = -1;
    }
    return *this;
}

FolderLock::~FolderLock() { release(); }

// The entry goes before the descriptor closes, so held() does not claim a folder another process
// may already have locked. A moved-from object has -1 and does nothing.
void FolderLock::release() {
    if (_fd < 0) return;
    {
        HeldFolders& held = heldFolders();
        const std::lock_guard lock(held.mutex);
        const auto found = std::find(held.folders.begin(), held.folders.end(), key(_folder));
        if (found != held.folders.end()) held.folders.erase(found);
    }
    // Closing the last descriptor lets the lock go; the file stays for the next holder.
    ::close(_fd);
    _fd = -1;
}

} // namespace pw
