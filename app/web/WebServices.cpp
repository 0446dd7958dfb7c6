#include "app/platform/Platform.h"
#include "app/web/BrowserHaptics.h"
#include "app/web/BrowserWindow.h"
#include "app/web/PersistedPrefsBackend.h"

namespace pw::app {

// The page requests each frame from the browser, which shows it when the frame returns; there are
// no threads in the page, so the scene loads before the context is made.
PlatformFrames platformFrames() { return {.pacesItsFrames = true, .loadsBesideTheContext = false}; }

bool platformDisplayAvailable() { return BrowserWindow::displayAvailable(); }

std::unique_ptr<PlatformWindow> openPlatformWindow(const WindowSettings& settings) { return BrowserWindow::open(settings); }

pw::HapticsPlatform platformHaptics() { return browserHaptics(); }

void platformKeepDataFiles() { PersistedPrefsBackend::persist(); }

// A blocking request would stall the page, so the browser build has no web client: every request
// fails as on a machine without a network.
std::shared_ptr<pw::HttpClient> platformHttpClient() { return nullptr; }

std::shared_ptr<pw::PrefsBackend> platformPrefsBackend(const std::filesystem::path& folder) {
    return std::make_shared<PersistedPrefsBackend>(folder);
}

} // namespace pw::app
