#include "app/audio/OpenAlAudioBackend.h"
#include "app/platform/Platform.h"
#include "app/web/BrowserHaptics.h"
#include "app/web/BrowserWindow.h"
#include "app/web/PersistedPrefsBackend.h"
#include "app/web/SlicedDecodeBackend.h"

#include <emscripten/emscripten.h>

namespace pw::app {

// The page requests each frame from the browser, which shows it when the frame returns; there are
// no threads in the page, so the scene loads before the context is made.
PlatformFrames platformFrames() { return {.pacesItsFrames = true, .loadsBesideTheContext = false}; }

bool platformDisplayAvailable() { return BrowserWindow::displayAvailable(); }

std::unique_ptr<PlatformWindow> openPlatformWindow(const WindowSettings& settings) { return BrowserWindow::open(settings); }

pw::HapticsPlatform platformHaptics() { return browserHaptics(); }

// A blocking request would stall the page, so the browser build has no web client: every request
// fails as on a machine without a network.
std::shared_ptr<pw::HttpClient> platformHttpClient() { return nullptr; }

std::shared_ptr<pw::PrefsBackend> platformPrefsBackend(const std::filesystem::path& folder) {
    return std::make_shared<PersistedPrefsBackend>(folder);
}

namespace {

// A task for the browser's queue: it runs after the current frame, before a later one.
void runLater(std::function<void()> task) {
    emscripten_async_call(
        [](void* held) {
            std::unique_ptr<std::function<void()>> run(static_cast<std::function<void()>*>(held));
            (*run)();
        },
        new std::function<void()>(std::move(task)), 0);
}

} // namespace

std::shared_ptr<pw::AudioBackend> platformDeviceAudio(std::shared_ptr<OpenAlAudioBackend> device,
                                                      const std::filesystem::path& assetsFolder) {
    auto keep = [device](const std::shared_ptr<const pw::SoundClip>& clip, const DecodedClip& decoded) {
        device->keepDecoded(clip, decoded);
    };
    return std::make_shared<SlicedDecodeBackend>(device, std::move(keep), assetsFolder, runLater);
}

} // namespace pw::app
