/*
 * Keeps the player's poses by handing saving, listing and removal to PoseLevelFile with the file
 * system and folder given to Open. Load takes another path and asks the world's asset library.
 * Until Open has run, Save and Remove return the closed error and List is empty.
 */
#include "game/data/SavedPoses.h"

#include "engine/core/World.h"
#include "game/core/Level.h"
#include "game/data/PoseLevelFile.h"

namespace GameAssets::Scripts::GameModel {
namespace {

pw::Error closed() { return pw::Error{"poses: [yours] there is no data folder to keep poses in"}; }

} // namespace

void SavedPoses::Open(pw::FileSystem& files, std::filesystem::path folder, std::function<void()> changed) {
    // Kept as a bare pointer, so the file system must outlive its use here.
    _files = &files;
    _folder = std::move(folder);
    _changed = std::move(changed);
}

pw::Result<std::string> SavedPoses::Save(const Level& level) {
    if (!_files) return closed();
    pw::Result<std::string> saved = PoseLevelFile::Save(*_files, _folder, level);
    if (saved && _changed) _changed();
    return saved;
}

std::vector<std::string> SavedPoses::List() const { return _files ? PoseLevelFile::Saved(*_files, _folder) : std::vector<std::string>{}; }

pw::Result<std::shared_ptr<Level>> SavedPoses::Load(std::string_view assetPath) {
    std::string error;
    std::shared_ptr<Level> level = _world.assets().get<Level>(assetPath, error);
    // A null level can come with no error text; the fallback keeps the returned error from being
    // blank.
    if (!level) return pw::Error{error.empty() ? "poses: [" + std::string(assetPath) + "] is no level" : error};
    return level;
}

pw::Result<std::string> SavedPoses::Remove(std::string_view assetPath) {
    if (!_files) return closed();
    pw::Result<std::string> removed = PoseLevelFile::Remove(*_files, _folder, assetPath);
    if (removed) {
        // A pose saved later under the same name must be read afresh, not served from memory.
        _world.assets().forget(assetPath);
        // Forgotten before the callback, so a callback that loads poses does not meet the removed
        // one.
        _world.assets().forget(PoseLevelFile::TemplateOf(assetPath));
        if (_changed) _changed();
    }
    return removed;
}

} // namespace GameAssets::Scripts::GameModel
