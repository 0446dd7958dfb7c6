#pragma once
// A system library opened at run time, its functions looked up by name into a table once per
// process, so that a start need not load it (nor all it brings) before it is used.

#include <dlfcn.h>

#include <mutex>
#include <string>

namespace pw::app {

/// Looks `name` up in `library` into `slot`; when it is missing, `why` says "`library` has no `name`".
template <class F>
bool lookUpFunction(void* library, F& slot, const char* name, const std::string& libraryName, std::string& why) {
    slot = reinterpret_cast<F>(dlsym(library, name));
    if (!slot) why = libraryName + " has no " + name;
    return slot != nullptr;
}

/// The table `Fill` made, once per process; null when it failed, and then `why` says why.
template <class Table, bool (*Fill)(Table&, std::string&)>
const Table* loadedOnce(std::string& why) {
    static Table table;
    static std::string failure;
    static bool loaded = false;
    static std::once_flag once;
    std::call_once(once, [] { loaded = Fill(table, failure); });
    why = failure;
    return loaded ? &table : nullptr;
}

} // namespace pw::app
