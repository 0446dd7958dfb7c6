#pragma once
// The preferences store: string keys to string values that outlive the program (the save record,
// the starting-pose snapshot). Changes stay in memory until `flush` writes them all at once; the
// game flushes after every change it must not lose, so writing through on each `set` would only
// write the same file twice. Unsaved changes are also flushed when the store is destroyed.
//
//   world.prefs().open(std::make_shared<FilePrefsBackend>(DataFolder::resolve(dataDir)));

#include "engine/core/PrefsBackend.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace pw {

class PrefsStore {
public:
    PrefsStore();
    explicit PrefsStore(std::shared_ptr<PrefsBackend> backend);
    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    /// Flushes unsaved changes to the current backend, then takes every entry from `backend`.
    void open(std::shared_ptr<PrefsBackend> backend);

    /// The value under `key`; empty when there is none.
    std::string get(std::string_view key) const;
    bool has(std::string_view key) const;
    /// Keys and values must be UTF-8 text (the file is JSON); anything else is refused and logged.
    void set(std::string_view key, std::string_view value);
    void remove(std::string_view key);
    void deleteAll();
    /// Writes every entry to persistent storage now; false (logged by the backend) when the stored
    /// state stays as it was. Changes are kept in memory and written by the next flush.
    bool flush();

    bool hasUnsavedChanges() const { return _unsaved; }
    /// Flushes that failed since the store was opened: a run can say at its end that it lost progress.
    std::size_t failedFlushes() const { return _failedFlushes; }
    const PrefsEntries& entries() const { return _entries; }

private:
    std::shared_ptr<PrefsBackend> _backend;
    PrefsEntries _entries;
    bool _unsaved = false;
    std::size_t _failedFlushes = 0;
};

} // namespace pw
