#pragma once
// The kinds of asset file, by the name in a file's "kind" member. Templates, scenes and data
// records are read by the loader itself; other subsystems (sprites, clips) plug in a builder:
//
//   registerAssetKind("sprite", [](const AssetFile& file) -> Result<std::shared_ptr<Asset>> { ... });

#include "engine/core/Asset.h"
#include "engine/core/AssetLibrary.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Result.h"
#include "engine/core/Template.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pw {

class AssetFiles;

/// What a kind's builder gets: the parsed document and the means to reach other files and assets.
struct AssetFile {
    /// The asset path, for errors (use assetError) and to name the asset.
    const std::string& assetPath;
    /// The file's members other than "kind".
    const Json& document;
    /// Asset references (`FieldCodec<std::shared_ptr<Sprite>>::read(j, out, context)`); finds no objects.
    FieldContext& context;
    /// The same references through the library itself.
    AssetLibrary& assets;
    /// Checked access to further files under the assets folder (an image beside the description).
    const AssetFiles& files;
};

using AssetKindBuilder = std::function<Result<std::shared_ptr<Asset>>(const AssetFile& file)>;
/// Reads a binary file, known by its extension instead of a "kind" member: (asset path, bytes).
using BinaryAssetBuilder = std::function<Result<std::shared_ptr<Asset>>(const std::string& assetPath, std::string_view bytes)>;

/// Adapts a reader that gives one asset type: `assetKindOf([](const AssetFile& f) { return spriteFromJson(...); })`.
template <class Read>
AssetKindBuilder assetKindOf(Read read) {
    return [read = std::move(read)](const AssetFile& file) -> Result<std::shared_ptr<Asset>> {
        auto made = read(file);
        if (!made) return Error{made.error()};
        return std::shared_ptr<Asset>(std::move(*made));
    };
}

class AssetKinds {
public:
    static AssetKinds& global();

    /// Registering a name again replaces the earlier builder; the built-in kinds cannot be replaced.
    void add(std::string name, AssetKindBuilder builder);
    const AssetKindBuilder* find(std::string_view name) const;
    std::vector<std::string> names() const;

    /// Files whose path ends in `extension` (".glb") are read by `builder` instead of as JSON.
    void addBinary(std::string extension, BinaryAssetBuilder builder);
    const BinaryAssetBuilder* findBinary(std::string_view assetPath) const;

private:
    std::map<std::string, AssetKindBuilder, std::less<>> _builders;
    std::map<std::string, BinaryAssetBuilder, std::less<>> _binary;
};

/// The registration hook: `AssetKinds::global().add(name, builder)`.
void registerAssetKind(std::string name, AssetKindBuilder builder);

} // namespace pw
