#pragma once
// A player's pose kept as a level file: the data folder's poses/ folder (beside the save) holds
// levels/<name>.json, a Level record in the shipped levels' format, and templates/<name>.json, its
// template. The game's asset loader serves poses/ under the asset path "yours/", so a saved pose
// is read by the same reader as the shipped levels and fails with the same one-line errors.

#include "engine/core/Result.h"
#include "engine/storage/FileSystem.h"
#include "game/core/Level.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace GameAssets::Scripts::GameModel {

class PoseLevelFile {
public:
    /// The folder under the data folder.
    static constexpr const char* FOLDER = "poses";
    /// The asset path prefix the loader serves that folder under.
    static constexpr const char* MOUNT = "yours";

    /// Writes the level's template, then its record (so that a record never names a missing
    /// template), each new and whole, under a file name made from the title; a name already taken
    /// gets "-2", "-3"... Returns the record's asset path ("yours/levels/hands-up.json").
    static pw::Result<std::string> Save(pw::FileSystem& files, const std::filesystem::path& folder,
                                        const GameModel::Level& level);
    /// Removes a saved pose: its record first (so that it is listed no more), then its template.
    /// Only an asset path that Save could have returned is taken; any other is refused unread.
    static pw::Result<std::string> Remove(pw::FileSystem& files, const std::filesystem::path& folder,
                                          std::string_view assetPath);
    /// The template's asset path beside a saved record's ("yours/templates/x.json"); empty for
    /// an asset path Save could not have returned.
    static std::string TemplateOf(std::string_view assetPath);
    /// Asset paths of the saved level records, sorted.
    static std::vector<std::string> Saved(pw::FileSystem& files, const std::filesystem::path& folder);
    /// A file name from a title: small letters, digits and "-" only, never empty.
    static std::string FileStem(std::string_view title);
};

} // namespace GameAssets::Scripts::GameModel
