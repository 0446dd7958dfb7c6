#pragma once
// The page's file system for the data folder: the virtual one in memory, whose every finished
// write (a folder flushed after a rename or a removal) asks the page to copy the data folder to the
// browser's lasting storage, as a save of the preferences does. The page makes one copy at a time
// and one more after it when asked meanwhile (web/src/saves.js), so many writes cost few copies.

#include "engine/storage/FileSystem.h"

namespace pw::app {

class PersistedFileSystem final : public pw::FileSystem {
public:
    static PersistedFileSystem& instance();
    /// Asks the page for a copy of the data folder (nothing where the page keeps no storage).
    static void persist();

    pw::FileError makeFolders(const std::filesystem::path& folder) override;
    pw::FileError readFile(const std::filesystem::path& file, std::string& contents, bool& missing) override;
    pw::FileError writeNewFile(const std::filesystem::path& file, std::string_view contents) override;
    pw::FileError replaceFile(const std::filesystem::path& from, const std::filesystem::path& to) override;
    pw::FileError renameNew(const std::filesystem::path& from, const std::filesystem::path& to) override;
    pw::FileError syncFolder(const std::filesystem::path& folder) override;
    pw::FileError removeFile(const std::filesystem::path& file) override;
    bool exists(const std::filesystem::path& path) override;
    std::vector<std::string> list(const std::filesystem::path& folder) override;
};

} // namespace pw::app
