#pragma once
// Asset paths: "/"-separated, relative to the assets folder ("templates/handle.json"). Paths come
// from files, so they are checked before anything is opened: no absolute paths, no drive letters or
// back-slashes, and no ".." that climbs out of the folder.

#include "engine/core/Result.h"

#include <string>
#include <string_view>

namespace pw {

class AssetPath {
public:
    /// The path with "." and "a/.." folded away and no repeated "/", or why it is refused.
    static Result<std::string> normalise(std::string_view path);
    /// The file name without folder and extension: "templates/handle.json" gives "handle".
    static std::string stem(std::string_view path);
};

} // namespace pw
