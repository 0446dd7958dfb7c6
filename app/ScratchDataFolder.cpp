#include "app/ScratchDataFolder.h"

#include <cstdlib>
#include <string>
#include <system_error>

namespace pw::app {

ScratchDataFolder::ScratchDataFolder() {
    std::error_code error;
    const std::filesystem::path base = std::filesystem::temp_directory_path(error);
    if (error) return;
    std::string pattern = (base / "posewise-run-XXXXXX").string();
    // mkdtemp makes the folder with a name nobody else holds, readable by its owner only.
    if (::mkdtemp(pattern.data())) _path = pattern;
}

ScratchDataFolder::~ScratchDataFolder() {
    if (!_path) return;
    std::error_code ignored;
    std::filesystem::remove_all(*_path, ignored);
}

} // namespace pw::app
