#pragma once
// The preferences file in the page's file system, which lives in memory: after every save that
// succeeded the page copies its data folder to the browser's lasting storage (IndexedDB), as it
// does when the page is hidden. The file's own safety (temporary file, rename, keep-aside) is the
// desktop's. A browser that refused the storage keeps the progress for the session only, and the
// player is told once.

#include "engine/storage/FilePrefsBackend.h"

#include <filesystem>

namespace pw::app {

class PersistedPrefsBackend final : public pw::PrefsBackend {
public:
    explicit PersistedPrefsBackend(std::filesystem::path folder) : _file(std::move(folder)) {}

    pw::PrefsEntries load() override;
    bool save(const pw::PrefsEntries& entries) override;
    /// Asks the page for a copy of the whole data folder into the lasting storage.
    static void persist();

private:
    pw::FilePrefsBackend _file;
};

} // namespace pw::app
