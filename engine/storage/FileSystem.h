#pragma once
// The few file operations the preferences store needs to replace its file safely. The store calls
// them through this interface so that tests can make any step fail (a full disk, a crash between
// writing and renaming); the native backend lives in PosixFileSystem.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pw {

/// An error text ("No space left on device"), or nothing on success.
using FileError = std::optional<std::string>;

class FileSystem {
public:
    virtual ~FileSystem() = default;

    /// Creates the folder and its missing parents, each readable by its owner only.
    virtual FileError makeFolders(const std::filesystem::path& folder) = 0;
    /// The whole file into `contents`; `missing` is set (and no error given) when it does not exist.
    virtual FileError readFile(const std::filesystem::path& file, std::string& contents, bool& missing) = 0;
    /// Writes a file that must not exist yet, owner-only, and flushes it to the disk before returning.
    virtual FileError writeNewFile(const std::filesystem::path& file, std::string_view contents) = 0;
    /// Replaces `to` with `from` in one step (both in the same folder).
    virtual FileError replaceFile(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
    /// Renames `from` to `to`, failing rather than overwriting when `to` exists.
    virtual FileError renameNew(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
    /// Flushes the folder's entries (a rename) to the disk.
    virtual FileError syncFolder(const std::filesystem::path& folder) = 0;
    virtual FileError removeFile(const std::filesystem::path& file) = 0;
    virtual bool exists(const std::filesystem::path& path) = 0;
    /// Names of the entries of a folder; empty when it cannot be listed.
    virtual std::vector<std::string> list(const std::filesystem::path& folder) = 0;
};

} // namespace pw
