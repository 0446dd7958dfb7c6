/*
 * Works on asset paths as plain text, without touching the disk: one function brings a path to its
 * single normal spelling or refuses it, the other takes the bare name from it.
 */
#include "engine/assets/AssetPath.h"

#include <vector>

namespace pw {

Result<std::string> AssetPath::normalise(std::string_view path) {
    if (path.empty()) return Error{"an empty asset path"};
    if (path.front() == '/') return Error{"an absolute path is not an asset path"};
    for (char c : path) {
        if (c == '\\') return Error{"asset paths use \"/\", not \"\\\""};
        if (c == ':') return Error{"asset paths have no drive or scheme (\":\")"};
        if (c == '\0') return Error{"a path with a zero character"};
    }
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        const std::string_view part = path.substr(start, end - start);
        // "a/./b//../c.json" collects a and b, drops b at "..", and gives "a/c.json". In
        // "a/../../b" the second ".." finds no part left and is refused.
        if (part == "..") {
            if (parts.empty()) return Error{"the path \"" + std::string(path) + "\" leads out of the assets folder"};
            parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        // The last part ends at path.size(), so start moves past it and the loop stops.
        start = end + 1;
    }
    if (parts.empty()) return Error{"the path \"" + std::string(path) + "\" names no file"};
    std::string normal;
    for (std::string_view part : parts) {
        if (!normal.empty()) normal += '/';
        normal += part;
    }
    return normal;
}

std::string AssetPath::stem(std::string_view path) {
    if (const auto slash = path.rfind('/'); slash != std::string_view::npos) path.remove_prefix(slash + 1);
    // Only the last extension goes: "a.b.json" gives "a.b", and ".json" stays whole.
    if (const auto dot = path.rfind('.'); dot != std::string_view::npos && dot > 0) path = path.substr(0, dot);
    return std::string(path);
}

} // namespace pw
