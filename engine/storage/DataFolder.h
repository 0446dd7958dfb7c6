#pragma once
// The folder that holds the user's data (preferences, saves, the log): the program's `--data-dir`
// when given, else `$XDG_DATA_HOME/<name>`, else `~/.local/share/<name>`, where the program names
// its own folder. Nothing is created here; the backends create the folder when they first write.

#include <filesystem>
#include <optional>
#include <string_view>

namespace pw {

class DataFolder {
public:
    static std::filesystem::path resolve(std::string_view programFolder,
                                         const std::optional<std::filesystem::path>& overrideFolder = std::nullopt);
    /// The same rule from given variable values (empty when unset). A relative XDG_DATA_HOME is
    /// ignored, as the base-directory rules say.
    static std::filesystem::path fromVariables(std::string_view programFolder, std::string_view xdgDataHome,
                                               std::string_view home);
};

} // namespace pw
