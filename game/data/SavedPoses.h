#pragma once
// The player's own poses, as the running game sees them: where they are kept (set by the program
// from the data folder), saving a pose level there, listing and reading them back through the
// asset loader ("yours/..."), and removing one. A world without a place for them saves nothing and
// lists none.

#include "engine/core/Result.h"
#include "engine/core/WorldSystem.h"
#include "engine/storage/FileSystem.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pw {
class World;
}

namespace GameAssets::Scripts::GameModel {

class Level;

class SavedPoses final : public pw::WorldSystem {
public:
    explicit SavedPoses(pw::World& world) : _world(world) {}

    /// Keeps the poses in `folder` (the data folder's poses/), through `files`; `changed` runs after
    /// every save and removal (the page then copies its folder to the browser's storage).
    void Open(pw::FileSystem& files, std::filesystem::path folder, std::function<void()> changed = {});
    bool IsOpen() const { return _files != nullptr; }

    /// Writes the level; its record's asset path, or one line saying why not.
    pw::Result<std::string> Save(const Level& level);
    /// The saved records' asset paths, sorted.
    std::vector<std::string> List() const;
    /// The saved level at an asset path List gave, read by the asset loader; one line when it is bad.
    pw::Result<std::shared_ptr<Level>> Load(std::string_view assetPath);
    /// Removes it, and what the asset library kept of it.
    pw::Result<std::string> Remove(std::string_view assetPath);

    pw::PhaseSet phases() const override { return {}; }
    void runPhase(pw::World&, pw::FramePhase) override {}

private:
    pw::World& _world;
    pw::FileSystem* _files = nullptr;
    std::filesystem::path _folder;
    std::function<void()> _changed;
};

} // namespace GameAssets::Scripts::GameModel
