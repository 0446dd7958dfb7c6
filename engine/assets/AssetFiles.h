#pragma once
// Reads assets and scenes from the JSON files under the assets folder. Installed into a world, it
// answers the asset library's misses (templates, data records and the kinds of AssetKinds, by the
// file's "kind") and the scene loads that have no builder in code (`scenes/<name>.json`). Loading
// a template also builds it once and throws the copy away, so that a bad field value fails at
// load, with file, object path and field; a scene is checked when it is built, which is at once.

#include "engine/core/Asset.h"
#include "engine/core/Result.h"
#include "engine/core/JsonFwd.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <set>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pw {

class StartSteps;
class World;

class AssetFiles {
public:
    /// The largest asset file read, in bytes.
    static constexpr std::size_t LARGEST_FILE = 64u * 1024u * 1024u;

    /// Makes `world` load its missing assets and scenes from `assetsFolder`. The world keeps the
    /// loader alive; the pointer is for callers that also want to use it directly.
    static std::shared_ptr<AssetFiles> install(World& world, std::filesystem::path assetsFolder);

    AssetFiles(World& world, std::filesystem::path assetsFolder);

    /// The asset in the file at `assetPath`; null with `error` set when it cannot be had. Not
    /// cached here: the world's asset library keeps what it loads.
    std::shared_ptr<Asset> load(std::string_view assetPath, std::string& error);
    /// Whether the file behind `assetPath` is there to be read, without reading it (the check of an
    /// asset read on first use); false with `error` set, in the words a load would use.
    bool check(std::string_view assetPath, std::string& error) const;
    /// Reads `text` as the content of the file at `assetPath` (tests, the fuzz target).
    Result<std::shared_ptr<Asset>> loadText(std::string_view assetPath, std::string_view text);
    /// Builds `scenes/<name>.json` into the world's active scene; logs and returns false on failure.
    bool buildScene(World& world, std::string_view name);
    /// Adds steps that read `scenes/<name>.json` and then, one step each, the asset files its fields
    /// name, into the world's library: a build that follows finds them there. A file that cannot be
    /// read is left for the build to report.
    void addReadingSteps(std::string_view name, StartSteps& steps);

    /// Serves asset paths under `prefix/` from `folder` instead of the assets folder (the player's own
    /// levels under the data folder). The prefix is one path segment; the files are read, checked and
    /// reported exactly as the assets folder's, under their asset path.
    void mount(std::string prefix, std::filesystem::path folder);
    /// The file behind an asset path, refusing paths that leave the assets folder (or the mounted folder).
    Result<std::filesystem::path> fileFor(std::string_view assetPath) const;
    /// The regular file behind an asset path, with its size, or why it cannot be read.
    Result<std::filesystem::path> readableFile(std::string_view assetPath, std::uintmax_t& size) const;
    /// The bytes of the file behind an asset path.
    Result<std::string> readFile(std::string_view assetPath) const;
    const std::filesystem::path& folder() const { return _folder; }

private:
    /// The mount serving a normalised path; null for the assets folder.
    const std::pair<std::string, std::filesystem::path>* mountOf(std::string_view normal) const;
    /// The folder an asset path's file is in: a mount's or the assets folder.
    const std::filesystem::path& folderOf(std::string_view assetPath) const;
    Result<std::shared_ptr<Asset>> read(const std::string& assetPath, std::string_view text);
    Result<std::shared_ptr<Asset>> readTemplate(const std::string& assetPath, const Json& document);
    Result<std::shared_ptr<Asset>> readScene(const std::string& assetPath, const Json& document);
    Result<std::shared_ptr<Asset>> readData(const std::string& assetPath, const Json& document);
    Result<std::shared_ptr<Asset>> readOther(const std::string& assetPath, const std::string& kind, const Json& document);

    /// Most files being loaded at once (a template whose fields load a record that loads...).
    static constexpr int MOST_NESTED_LOADS = 32;

    World& _world;
    std::filesystem::path _folder;
    std::vector<std::pair<std::string, std::filesystem::path>> _mounts;
    /// Paths being loaded. A reference back to one of them is refused: handing out the unfinished
    /// asset would leave it in the library even when its own load then fails.
    std::set<std::string, std::less<>> _loading;
    int _nestedLoads = 0;
};

} // namespace pw
