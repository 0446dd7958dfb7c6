#include "app/audio/OpenAlAudioBackend.h"
#include "app/desktop/CurlHttpClient.h"
#include "app/desktop/DesktopHaptics.h"
#include "app/desktop/GlfwWindow.h"
#include "app/platform/Platform.h"

#include "engine/storage/FilePrefsBackend.h"

namespace pw::app {

// The frame pacer holds the frame rate; the scene may load while the context comes up.
PlatformFrames platformFrames() { return {.pacesItsFrames = false, .loadsBesideTheContext = true}; }

bool platformDisplayAvailable() { return GlfwWindow::displayAvailable(); }

std::unique_ptr<PlatformWindow> openPlatformWindow(const WindowSettings& settings) { return GlfwWindow::open(settings); }

pw::HapticsPlatform platformHaptics() { return desktopHaptics(); }

// Each file is flushed to the disk as it is written.
void platformKeepDataFiles() {}

std::shared_ptr<pw::HttpClient> platformHttpClient() { return std::make_shared<CurlHttpClient>(); }

std::shared_ptr<pw::PrefsBackend> platformPrefsBackend(const std::filesystem::path& folder) {
    return std::make_shared<pw::FilePrefsBackend>(folder);
}

// Decoding even the music at once is quick natively, and the scene loads beside the context.
std::shared_ptr<pw::AudioBackend> platformDeviceAudio(DeviceOpener openDevice, const std::filesystem::path&) {
    return openDevice();
}

} // namespace pw::app
