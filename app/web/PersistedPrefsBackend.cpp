#include "app/web/PersistedPrefsBackend.h"

#include "engine/core/Log.h"

#include <emscripten/emscripten.h>

namespace pw::app {
namespace {

// The page's script (web/src/saves.js) mounts the storage before the program starts. Without it the
// program runs under node on the machine's own files, which last.
EM_JS(int, posewise_saves_are_lasting, (), {
    if (typeof Module.posewiseSaves === 'object') return Module.posewiseSaves.lasting ? 1 : 0;
    return typeof ENVIRONMENT_IS_NODE !== 'undefined' && ENVIRONMENT_IS_NODE ? 1 : 0;
});
EM_JS(void, posewise_persist_saves, (), {
    if (typeof Module.posewiseSaves === 'object') Module.posewiseSaves.persist();
});

} // namespace

pw::PrefsEntries PersistedPrefsBackend::load() {
    if (!posewise_saves_are_lasting()) {
        pw::Log::warning("saves: [browser storage] the browser refused to keep data; progress lasts for this session only");
    }
    return _file.load();
}

bool PersistedPrefsBackend::save(const pw::PrefsEntries& entries) {
    if (!_file.save(entries)) return false;
    persist();
    return true;
}

void PersistedPrefsBackend::persist() { posewise_persist_saves(); }

} // namespace pw::app
