/*
 * Resolves an asset in a fixed order: the pointer held, then the library by path. Nothing found by
 * path is stored here, so each `get` asks the library again.
 */
#include "engine/core/LazyAsset.h"

#include "engine/core/AssetError.h"

namespace pw {

LazyAssetSource::LazyAssetSource(std::shared_ptr<Asset> asset) : _asset(std::move(asset)) {
    if (_asset) _path = _asset->assetPath;
}

LazyAssetSource::LazyAssetSource(std::string path, AssetLibrary::Handle library)
    : _path(std::move(path)), _library(std::move(library)) {}

std::shared_ptr<Asset> LazyAssetSource::get(std::string& error) const {
    if (_asset) return _asset;
    if (_path.empty()) {
        error = "no asset named";
        return nullptr;
    }
    // The handle does not keep the library alive; locking it holds the library for this call.
    const auto library = _library.lock();
    if (!library) {
        error = assetError(_path, "cannot be read: the world that named it is gone").message;
        return nullptr;
    }
    return (*library)->get(_path, error);
}

std::string LazyAssetSource::wrongKind() const { return assetError(_path, "is not of the needed kind").message; }

} // namespace pw
