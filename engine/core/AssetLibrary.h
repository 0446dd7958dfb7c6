#pragma once
// Shared assets by path: loaded once, handed out by shared pointer. Tests add assets made in code;
// the file loader (set by the program) reads the rest from the assets folder on first request.

#include "engine/core/Asset.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace pw {

class AssetLibrary {
public:
    using Loader = std::function<std::shared_ptr<Asset>(std::string_view path, std::string& error)>;
    /// Whether the asset at a path can be had, without reading it; false with `error` set when not.
    using Checker = std::function<bool(std::string_view path, std::string& error)>;
    /// Reaches the library for as long as it lives: what an asset read on first use holds.
    using Handle = std::weak_ptr<AssetLibrary* const>;

    AssetLibrary() = default;
    AssetLibrary(const AssetLibrary&) = delete;
    AssetLibrary& operator=(const AssetLibrary&) = delete;

    /// Makes `asset` the one answer for `path`.
    void add(std::string path, std::shared_ptr<Asset> asset);
    void setLoader(Loader loader) { _loader = std::move(loader); }
    void setChecker(Checker checker) { _checker = std::move(checker); }
    /// The asset at `path`, loading it on first request; null with `error` set when it cannot be had.
    std::shared_ptr<Asset> get(std::string_view path, std::string& error);
    template <class T>
    std::shared_ptr<T> get(std::string_view path, std::string& error) {
        return std::dynamic_pointer_cast<T>(get(path, error));
    }
    /// Drops the asset kept for `path` (its file was removed or replaced); the next get loads it again.
    void forget(std::string_view path);
    bool has(std::string_view path) const { return _assets.find(path) != _assets.end(); }
    /// Whether `path` can be had: here already, or its file found by the checker. Without a checker
    /// the asset is loaded, so the answer is never kinder than a load's.
    bool check(std::string_view path, std::string& error);
    Handle handle() const { return _self; }

private:
    std::map<std::string, std::shared_ptr<Asset>, std::less<>> _assets;
    Loader _loader;
    Checker _checker;
    std::shared_ptr<AssetLibrary* const> _self = std::make_shared<AssetLibrary* const>(this);
};

} // namespace pw
