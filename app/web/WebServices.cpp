#include "app/audio/LateDeviceBackend.h"
#include "app/audio/OpenAlAudioBackend.h"
#include "app/platform/Platform.h"
#include "app/web/BrowserHaptics.h"
#include "app/web/BrowserWindow.h"
#include "app/web/PersistedPrefsBackend.h"
#include "app/web/SlicedDecodeBackend.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <array>
#include <string>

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

// Whether the player has touched the page yet (web/src/audio.js keeps the mark): before that no
// sound can play, so nothing is fetched for it.
EM_JS(int, posewise_page_touched, (), { return Module["posewiseTouched"] ? 1 : 0; });
// The address of a file of this build, as the page names its files (index.html's locateFile).
EM_JS(void, posewise_locate, (const char* path, char* out, int size), {
    var file = UTF8ToString(path);
    stringToUTF8(Module["locateFile"] ? Module["locateFile"](file, "") : file, out, size);
});

struct SoundFetch {
    std::string url;
    std::function<void(pw::Result<std::string>)> done;
};

void fetchOnceTouched(void* held) {
    auto* fetch = static_cast<SoundFetch*>(held);
    if (!posewise_page_touched()) {
        emscripten_async_call(fetchOnceTouched, fetch, 250);
        return;
    }
    emscripten_async_wget_data(
        fetch->url.c_str(), fetch,
        [](void* arg, void* data, int size) {
            std::unique_ptr<SoundFetch> ended(static_cast<SoundFetch*>(arg));
            ended->done(std::string(static_cast<const char*>(data), static_cast<std::size_t>(size)));
        },
        [](void* arg) {
            std::unique_ptr<SoundFetch> ended(static_cast<SoundFetch*>(arg));
            ended->done(pw::Error{"could not be fetched from " + ended->url});
        });
}

void fetchSound(const std::filesystem::path& file, std::function<void(pw::Result<std::string>)> done) {
    std::array<char, 512> url{};
    posewise_locate(file.c_str(), url.data(), static_cast<int>(url.size()));
    fetchOnceTouched(new SoundFetch{url.data(), std::move(done)});
}

EM_BOOL openOnGesture(void* data) {
    static_cast<LateDeviceBackend*>(data)->openNow();
    emscripten_set_touchend_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_TRUE, nullptr);
    emscripten_set_mousedown_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_TRUE, nullptr);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_TRUE, nullptr);
    return EM_FALSE;
}

// The document's first press, tap or key opens the device, inside the gesture, so that the browser
// lets its audio context play at once.
void openAtFirstGesture(const std::shared_ptr<LateDeviceBackend>& late) {
    // The backend lives as long as the page's world, which is the page's life.
    void* data = late.get();
    emscripten_set_touchend_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, data, EM_TRUE,
                                     [](int, const EmscriptenTouchEvent*, void* d) { return openOnGesture(d); });
    emscripten_set_mousedown_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, data, EM_TRUE,
                                      [](int, const EmscriptenMouseEvent*, void* d) { return openOnGesture(d); });
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, data, EM_TRUE,
                                    [](int, const EmscriptenKeyboardEvent*, void* d) { return openOnGesture(d); });
}

} // namespace

std::shared_ptr<pw::AudioBackend> platformDeviceAudio(DeviceOpener openDevice, const std::filesystem::path& assetsFolder) {
    auto device = std::make_shared<std::shared_ptr<OpenAlAudioBackend>>();
    auto late = std::make_shared<LateDeviceBackend>([openDevice = std::move(openDevice), device] {
        *device = openDevice();
        return std::shared_ptr<pw::AudioBackend>(*device);
    });
    openAtFirstGesture(late);
    // A decoded clip comes only after the first touch; the device is open by then, or opens now.
    auto keep = [late, device](const std::shared_ptr<const pw::SoundClip>& clip, const DecodedClip& decoded) {
        late->openNow();
        if (*device) (*device)->keepDecoded(clip, decoded);
    };
    return std::make_shared<SlicedDecodeBackend>(late, std::move(keep), assetsFolder, runLater, fetchSound);
}

} // namespace pw::app
