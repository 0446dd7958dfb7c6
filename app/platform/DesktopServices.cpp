/*
 * Binds the platform's services to the desktop: curl for web requests, a file for preferences,
 * desktopHaptics for vibration. Clients and preference backends are made anew per call.
 */
#include "app/platform/CurlHttpClient.h"
#include "app/platform/PlatformServices.h"
#include "app/platform/DesktopHaptics.h"

#include "engine/storage/FilePrefsBackend.h"

namespace pw::app {

std::shared_ptr<pw::HttpClient> platformHttpClient() { return std::make_shared<CurlHttpClient>(); }

pw::HapticsPlatform platformHaptics() { return desktopHaptics(); }

std::shared_ptr<pw::PrefsBackend> platformPrefsBackend(const std::filesystem::path& folder) {
    return std::make_shared<pw::FilePrefsBackend>(folder);
}

} // namespace pw::app
