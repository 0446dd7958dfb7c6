#pragma once
// A data folder of its own for a run that must not touch the player's saves (the autoplay and
// replays without --data-dir): made fresh under the system's temporary folder and removed with
// everything in it when the run ends.

#include <filesystem>
#include <optional>

namespace pw::app {

class ScratchDataFolder {
public:
    /// Makes the folder; empty path() when the temporary folder refuses it.
    ScratchDataFolder();
    ~ScratchDataFolder();
    ScratchDataFolder(const ScratchDataFolder&) = delete;
    ScratchDataFolder& operator=(const ScratchDataFolder&) = delete;

    const std::optional<std::filesystem::path>& path() const { return _path; }

private:
    std::optional<std::filesystem::path> _path;
};

} // namespace pw::app
