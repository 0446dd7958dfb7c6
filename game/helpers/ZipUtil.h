#pragma once
// The archive utility. This platform has no archive support the game uses, so every operation
// does nothing and gives nothing back; callers must not count on files appearing.

#include <span>
#include <string>
#include <string_view>

class ZipUtil {
public:
    /// Would unpack the archive at `zipFilePath` into the folder `location`.
    static void Unzip(std::string_view zipFilePath, std::string_view location);
    /// Would pack `files` into the archive `zipFileName`.
    static void Zip(std::string_view zipFileName, std::span<const std::string> files);
    /// Would pack everything under `folderPath` into the archive `zipFileName`.
    static void ZipDirectoryContents(std::string_view folderPath, std::string_view zipFileName);
};
