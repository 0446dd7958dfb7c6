#include "app/AssetFolder.h"

#include <string>
#include <system_error>

namespace pw::app {
namespace {

namespace fs = std::filesystem;

// The build writes the installed program's way to its data folder (bin dir to share/posewise).
constexpr const char* INSTALLED_ASSETS = POSEWISE_INSTALLED_ASSETS;

std::string quoted(const fs::path& path) { return std::string("'").append(path.string()).append("'"); }

} // namespace

pw::Result<fs::path> AssetFolder::find(const std::optional<fs::path>& overrideFolder, const fs::path& programFolder) {
    if (overrideFolder) {
        if (holdsAssets(*overrideFolder)) return *overrideFolder;
        return pw::Error{"posewise: no game assets in " + quoted(*overrideFolder) +
                         " (given by --assets): it has no scenes folder"};
    }
    const std::vector<fs::path> places = candidates(programFolder);
    std::string looked;
    for (const fs::path& place : places) {
        if (holdsAssets(place)) return place;
        looked += (looked.empty() ? "" : " and ") + quoted(place);
    }
    return pw::Error{"posewise: no game assets found; looked in " + looked + "; name the folder with --assets DIR"};
}

std::vector<fs::path> AssetFolder::candidates(const fs::path& programFolder) {
    return {(programFolder / INSTALLED_ASSETS).lexically_normal(), (programFolder / "assets").lexically_normal()};
}

fs::path AssetFolder::programFolder(const fs::path& argv0) {
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    if (!error && self.has_parent_path()) return self.parent_path();
    // Without /proc, a program started through PATH has no folder in argv0: the current one is the guess.
    return fs::absolute(argv0, error).parent_path();
}

bool AssetFolder::holdsAssets(const fs::path& folder) {
    std::error_code error;
    return fs::is_directory(folder / "scenes", error);
}

} // namespace pw::app
