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

    /// Makes `asset` the one answer for `path`.
    void add(std::string path, std::shared_ptr<Asset> asset);
    void setLoader(Loader loader) { _loader = std::move(loader); }
    /// The asset at `path`, loading it on first request; null with `error` set when it cannot be had.
    std::shared_ptr<Asset> get(std::string_view path, std::string& error);
    template <class T>
    std::shared_ptr<T> get(std::string_view path, std::string& error) {
        return std::dynamic_pointer_cast<T>(get(path, error));
    }
    /// Drops the asset kept for `path` (its file was removed or replaced); the next get loads it again.
    void forget(std::string_view path);
    bool has(std::string_view path) const { return _assets.find(path) != _assets.end(); }

private:
    std::map<std::string, std::shared_ptr<Asset>, std::less<>> _assets;
    Loader _loader;
};

} // namespace pw
