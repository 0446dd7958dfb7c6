#pragma once
// One process per folder: an exclusive lock (flock) on a lock file inside it, held while the object
// lives. Another process that asks for the same folder is told at once instead of waiting. The
// process remembers which folders it holds, so that clean-ups that would be unsafe beside another
// process (removing temporary files) can ask first.

#include <filesystem>
#include <optional>
#include <string>

namespace pw {

class FolderLock {
public:
    enum class Refusal { InUse, Failed };

    /// The lock on `folder`/`fileName` (the file is made owner-only when missing), or why not:
    /// `InUse` when another holder has it, else `Failed` with the system's text in `why`.
    static std::optional<FolderLock> take(const std::filesystem::path& folder, const std::string& fileName,
                                          Refusal& refusal, std::string& why);
    /// Whether this process holds a lock on `folder`.
    static bool held(const std::filesystem::path& folder);

    FolderLock(FolderLock&& other) noexcept;
    FolderLock& operator=(FolderLock&& other) noexcept;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock();

private:
    FolderLock(int fd, std::filesystem::path folder);
    void release();

    int _fd = -1;
    std::filesystem::path _folder;
};

} // namespace pw
