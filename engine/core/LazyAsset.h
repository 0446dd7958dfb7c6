#pragma once
// A shared asset named by path and read on first use. A record that lists many large assets (the
// levels and their templates) then costs only its own file at start: the path is checked when the
// record is read, so a wrong name still fails there, and the asset's own faults come with its first
// use, as the same one-line error its load gives.
//
//   std::string error;
//   std::shared_ptr<Template> prefab = level.levelPrefab.get(error);

#include "engine/core/Asset.h"
#include "engine/core/AssetLibrary.h"

#include <memory>
#include <string>
#include <string_view>

namespace pw {

/// The untyped part: a path and the library that answers it, or an asset given in code.
class LazyAssetSource {
public:
    LazyAssetSource() = default;
    /// An asset at hand (made in code, or loaded at once by a context that has no library).
    explicit LazyAssetSource(std::shared_ptr<Asset> asset);
    LazyAssetSource(std::string path, AssetLibrary::Handle library);

    /// The asset, loading it on the first call; null with `error` set when it cannot be had.
    std::shared_ptr<Asset> get(std::string& error) const;
    const std::string& path() const { return _path; }
    bool empty() const { return !_asset && _path.empty(); }
    /// The asset when it is loaded already (given in code, or read at once); else null.
    const std::shared_ptr<Asset>& atHand() const { return _asset; }
    /// The error of an asset found but of another type than the one asked for.
    std::string wrongKind() const;

private:
    std::string _path;
    AssetLibrary::Handle _library;
    std::shared_ptr<Asset> _asset;
};

template <class T>
class LazyAsset {
public:
    using element_type = T;

    LazyAsset() = default;
    /// Implicit, as a shared pointer is: a template made in code takes the place of a path.
    LazyAsset(std::shared_ptr<T> asset) : _source(std::shared_ptr<Asset>(std::move(asset))) {}
    explicit LazyAsset(LazyAssetSource source) : _source(std::move(source)) {}

    /// The asset, loading it on the first call; null with `error` set (one line) when it cannot be had.
    std::shared_ptr<T> get(std::string& error) const {
        std::shared_ptr<Asset> asset = _source.get(error);
        if (!asset) return nullptr;
        auto typed = std::dynamic_pointer_cast<T>(asset);
        if (!typed) error = _source.wrongKind();
        return typed;
    }
    /// Names an asset (which may still fail to load).
    explicit operator bool() const { return !_source.empty(); }
    const std::string& path() const { return _source.path(); }

private:
    LazyAssetSource _source;
};

} // namespace pw
