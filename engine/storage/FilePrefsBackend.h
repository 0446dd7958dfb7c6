#pragma once
// Preferences in `prefs.json` of the user's data folder: one JSON object of string keys to string
// values, owner-only. A save writes a temporary file beside it, flushes it, renames it over the
// old one and flushes the folder, so a crash or a full disk leaves either the old or the new file.
// A file that cannot be read is kept aside under a new name and the store starts empty.

#include "engine/storage/FileSystem.h"
#include "engine/storage/PosixFileSystem.h"
#include "engine/core/PrefsBackend.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace pw {

class FilePrefsBackend final : public PrefsBackend {
public:
    static constexpr const char* FILE_NAME = "prefs.json";
    /// The largest file a load reads; a save that would write more is refused.
    static constexpr std::size_t LARGEST_FILE = 16 * 1024 * 1024;
    /// Temporary files are named this plus a random suffix; any left over are removed at load, when
    /// this process holds the folder's lock (FolderLock).
    static constexpr const char* TEMPORARY_PREFIX = "prefs.json.tmp-";
    /// A kept-aside file is named this plus the UTC time of the load (and "-2", "-3"... if taken).
    static constexpr const char* UNREADABLE_PREFIX = "prefs.json.unreadable-";

    explicit FilePrefsBackend(std::filesystem::path folder, FileSystem& files = PosixFileSystem::instance());

    PrefsEntries load() override;
    bool save(const PrefsEntries& entries) override;

    const std::filesystem::path& file() const { return _file; }

private:
    void removeTemporaries();
    PrefsEntries startEmpty(const std::string& reason);
    PrefsEntries keepWhatReads(const std::string& reason, PrefsEntries entries);
    std::optional<std::string> keepAside();
    bool fail(const std::string& reason);

    std::filesystem::path _folder;
    std::filesystem::path _file;
    FileSystem& _files;
    /// Set when an unreadable file could not be moved away: saving would destroy it.
    std::optional<std::string> _blocked;
};

} // namespace pw
