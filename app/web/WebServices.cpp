#include "app/platform/PlatformServices.h"
#include "app/web/BrowserHaptics.h"
#include "app/web/PersistedPrefsBackend.h"

namespace pw::app {

// A blocking request would stall the page, so the browser build has no web client: every request
// fails as on a machine without a network.
std::shared_ptr<pw::HttpClient> platformHttpClient() { return nullptr; }

pw::HapticsPlatform platformHaptics() { return browserHaptics(); }

std::shared_ptr<pw::PrefsBackend> platformPrefsBackend(const std::filesystem::path& folder) {
    return std::make_shared<PersistedPrefsBackend>(folder);
}

} // namespace pw::app
