#pragma once
// A preferences backend that keeps its entries in memory: for tests, and for a store that has no
// file yet. Hand the same backend to a second store to model a restart of the program.

#include "engine/core/PrefsBackend.h"

#include <cstddef>

namespace pw {

class MemoryPrefsBackend final : public PrefsBackend {
public:
    PrefsEntries load() override { return _stored; }
    bool save(const PrefsEntries& entries) override {
        _stored = entries;
        ++_saveCount;
        return true;
    }

    /// What the last save left, as a file would hold it.
    const PrefsEntries& stored() const { return _stored; }
    std::size_t saveCount() const { return _saveCount; }

private:
    PrefsEntries _stored;
    std::size_t _saveCount = 0;
};

} // namespace pw
