#pragma once
// The file operations of FileSystem on the machine's own disk, through the POSIX calls (which the
// desktop and the browser's virtual file system both provide). One instance serves the process.

#include "engine/storage/FileSystem.h"

namespace pw {

class PosixFileSystem final : public FileSystem {
public:
    static PosixFileSystem& instance();

    FileError makeFolders(const std::filesystem::path& folder) override;
    FileError readFile(const std::filesystem::path& file, std::string& contents, bool& missing) override;
    FileError writeNewFile(const std::filesystem::path& file, std::string_view contents) override;
    FileError replaceFile(const std::filesystem::path& from, const std::filesystem::path& to) override;
    FileError renameNew(const std::filesystem::path& from, const std::filesystem::path& to) override;
    FileError syncFolder(const std::filesystem::path& folder) override;
    FileError removeFile(const std::filesystem::path& file) override;
    bool exists(const std::filesystem::path& path) override;
    std::vector<std::string> list(const std::filesystem::path& folder) override;
};

} // namespace pw
