/*
 * Keeps two tables of asset builders, one by kind name and one by file extension, in a single
 * shared registry that AssetFiles consults while reading.
 */
#include "engine/assets/AssetKinds.h"

#include <cassert>

namespace pw {

AssetKinds& AssetKinds::global() {
    static AssetKinds kinds;
    return kinds;
}

void AssetKinds::add(std::string name, AssetKindBuilder builder) {
    // A built-in name would never be looked up here, since AssetFiles::read compares those three
    // first.
    assert(name != "template" && name != "scene" && name != "data" && "the built-in kinds are read by AssetFiles");
    assert(builder && "an asset kind needs a builder");
    _builders[std::move(name)] = std::move(builder);
}

const AssetKindBuilder* AssetKinds::find(std::string_view name) const {
    auto it = _builders.find(name);
    // The pointer leads into the map and stays valid while other kinds are added.
    return it == _builders.end() ? nullptr : &it->second;
}

std::vector<std::string> AssetKinds::names() const {
    std::vector<std::string> result;
    for (const auto& entry : _builders) result.push_back(entry.first);
    return result;
}

void AssetKinds::addBinary(std::string extension, BinaryAssetBuilder builder) {
    assert(!extension.empty() && extension.front() == '.' && builder && "a binary kind needs \".ext\" and a builder");
    _binary[std::move(extension)] = std::move(builder);
}

const BinaryAssetBuilder* AssetKinds::findBinary(std::string_view assetPath) const {
    const std::size_t dot = assetPath.rfind('.');
    // A slash after the last dot means the dot belongs to a folder: "a.b/door" has no extension,
    // while "a.b/door.glb" is looked up as ".glb".
    if (dot == std::string_view::npos || assetPath.find('/', dot) != std::string_view::npos) return nullptr;
    auto it = _binary.find(assetPath.substr(dot));
    return it == _binary.end() ? nullptr : &it->second;
}

void registerAssetKind(std::string name, AssetKindBuilder builder) { AssetKinds::global().add(std::move(name), std::move(builder)); }

} // namespace pw
