#pragma once
// Where the game's assets are: the folder `--assets DIR` names, else one found from the program's
// own file, so an installed tree still runs after it was moved as a whole. An installed program
// finds share/posewise/ under its prefix; one run from its build folder finds the assets link there.

#include "engine/core/Result.h"

#include <filesystem>
#include <optional>
#include <vector>

namespace pw::app {

class AssetFolder {
public:
    /// The assets folder, or one line saying where it looked.
    static pw::Result<std::filesystem::path> find(const std::optional<std::filesystem::path>& overrideFolder,
                                                  const std::filesystem::path& programFolder);
    /// The places looked at from the program's folder, in order: the installed layout, then the build folder's.
    static std::vector<std::filesystem::path> candidates(const std::filesystem::path& programFolder);
    /// The folder of the running program's file, from /proc/self/exe; else the one of `argv0`.
    static std::filesystem::path programFolder(const std::filesystem::path& argv0);
    /// Assets are there when the folder has the scenes the game starts from.
    static bool holdsAssets(const std::filesystem::path& folder);
};

} // namespace pw::app
