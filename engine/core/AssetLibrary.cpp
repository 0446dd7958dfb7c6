/*
 * Serves assets from a map by path, asking the loader on a miss and keeping what it returns.
 */
#include "engine/core/AssetLibrary.h"

namespace pw {

void AssetLibrary::add(std::string path, std::shared_ptr<Asset> asset) {
    // A path set earlier stays, so an asset added under two paths reports the first.
    if (asset && asset->assetPath.empty()) asset->assetPath = path;
    _assets[std::move(path)] = std::move(asset);
}

std::shared_ptr<Asset> AssetLibrary::get(std::string_view path, std::string& error) {
    if (auto it = _assets.find(path); it != _assets.end()) return it->second;
    if (!_loader) {
        error = "no asset \"" + std::string(path) + "\"";
        return nullptr;
    }
    std::shared_ptr<Asset> loaded = _loader(path, error);
    // A failed load is not kept, so the next get asks the loader again.
    if (loaded) add(std::string(path), loaded);
    return loaded;
}

bool AssetLibrary::check(std::string_view path, std::string& error) {
    if (has(path)) return true;
    if (_checker) return _checker(path, error);
    return get(path, error) != nullptr;
}

void AssetLibrary::forget(std::string_view path) {
    if (auto it = _assets.find(path); it != _assets.end()) _assets.erase(it);
}

} // namespace pw
