#pragma once
// The run's hold on its data folder, taken before anything is written there: the folder must be
// this user's (a store written by another account is one its owner cannot read), it is made
// owner-only, and it is locked for the life of the run, so that two games never write one store
// over each other.

#include "engine/storage/FolderLock.h"

#include <filesystem>
#include <optional>
#include <ostream>

namespace pw::app {

/// The lock file in the data folder.
inline constexpr const char* kLockFileName = "posewise.lock";
/// The exit code of a run refused because another one has the data folder.
inline constexpr int kFolderInUseExit = 4;

class DataFolderClaim {
public:
    /// Claims `folder`. False (after one line on `err`, with `exitCode` set) when the run must not
    /// go on. A folder that cannot be made or locked at all is left to the store, which says so
    /// when it saves.
    bool claim(const std::filesystem::path& folder, std::ostream& err, int& exitCode);

private:
    std::optional<pw::FolderLock> _lock;
};

} // namespace pw::app
