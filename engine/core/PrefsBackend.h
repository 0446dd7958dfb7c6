#pragma once
// Where the preferences store keeps its entries between runs: it reads them all when opened and
// replaces them all when flushed. A file in the user's data folder on the desktop; memory in tests.

#include <map>
#include <string>

namespace pw {

using PrefsEntries = std::map<std::string, std::string, std::less<>>;

class PrefsBackend {
public:
    virtual ~PrefsBackend() = default;
    /// Everything stored; empty when nothing is, or when what is stored cannot be read (logged).
    virtual PrefsEntries load() = 0;
    /// Replaces what is stored with `entries`; false (after logging why) when the old state stays.
    virtual bool save(const PrefsEntries& entries) = 0;
};

} // namespace pw
