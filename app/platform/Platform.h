#pragma once
// The services every platform build provides, declared once. Each platform has one folder of
// backends, app/desktop/ (GLFW, curl, OpenAL Soft opened at run time, the data folder's file) or
// app/web/ (the page's canvas, IndexedDB, emscripten's OpenAL), and CMake compiles exactly one of
// them: nothing else in the program asks which platform it runs on. The engine's own ports
// (crypto, the publisher's service) have their backends in the same folders, under ports/.

#include "app/window/WindowSettings.h"
#include "engine/math/Vec2.h"
#include "engine/platform/HapticsPlatform.h"
#include "engine/platform/HttpClient.h"
#include "engine/core/PrefsBackend.h"
#include "engine/core/StartSteps.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace pw {
class AudioBackend;
class World;
} // namespace pw

namespace pw::app {

struct CommandLineOptions;
class OpenAlAudioBackend;
struct OpenAlLibrary;

/// Adds the steps that fill the fresh world (scenes, start-up objects); a step that fails ends the
/// run with exit code 1.
using WorldSetup = std::function<void(pw::World&, pw::StartSteps&)>;

/// The window with its GL context: a GLFW window on the desktop, the page's canvas in the browser.
/// While a world is attached, its pointer, touches, keys, typed text and size feed that world, and
/// the world reaches the system's clipboard (and, in the page, its own text fields) through it.
class PlatformWindow {
public:
    virtual ~PlatformWindow() = default;
    /// Input and size changes go to this world from now on; sets its screen size at once and
    /// installs the window's clipboard (ClipboardAccess) and text fields (TextEntryAccess).
    virtual void attach(pw::World& world) = 0;
    virtual void pollEvents() = 0;
    virtual bool closeRequested() const = 0;
    virtual void swapBuffers() = 0;
    /// Display refreshes per swap; 0 switches vertical sync off.
    virtual void setSwapInterval(int interval) = 0;
    /// Framebuffer size in pixels (differs from the window size on high-density screens).
    virtual pw::Vec2 framebufferSize() const = 0;
};

/// How the platform's frames run: whether it paces them itself (the browser's frame callback), and
/// whether the scene may load on a second thread while the context comes up (not in the page).
struct PlatformFrames {
    bool pacesItsFrames;
    bool loadsBesideTheContext;
};
PlatformFrames platformFrames();

/// Whether there is somewhere to show a window (a display server; a page, not node).
bool platformDisplayAvailable();
/// Opens the window and makes its context current; logs one line and returns null on failure.
std::unique_ptr<PlatformWindow> openPlatformWindow(const WindowSettings& settings);
/// The windowed program: opens the game window and runs its frames until the window closes or the
/// frame count of --frames is reached, writing --screenshot after the last frame. Exit codes: 0
/// done, 1 when the window, the renderer, the setup or the screenshot failed.
int runWindow(const CommandLineOptions& options, const std::filesystem::path& assets, const WorldSetup& setup);

/// The platform's web client, or null where requests cannot block (the browser's page).
std::shared_ptr<pw::HttpClient> platformHttpClient();
/// The preferences file in `folder`, kept however the platform keeps files between runs.
std::shared_ptr<pw::PrefsBackend> platformPrefsBackend(const std::filesystem::path& folder);
/// Makes the data folder's files written since the last call last past the run where the platform
/// keeps them elsewhere (the page's folder lives in memory); nothing where they are on disk already.
void platformKeepDataFiles();
/// The vibrator, its effects and the system's description, as the platform has them.
pw::HapticsPlatform platformHaptics();
/// The OpenAL functions, or null (with `why`) when the platform has no OpenAL to offer.
const OpenAlLibrary* platformOpenAl(std::string& why);
/// Opens the output device; null when there is none (it has said why).
using DeviceOpener = std::function<std::shared_ptr<OpenAlAudioBackend>()>;
/// The output device's backend as the platform plays through it, or null to run silent. The desktop
/// opens the device at once and decodes as it plays; the page opens it at the player's first touch
/// (no sound plays before) and decodes long sound files a slice at a time between frames.
std::shared_ptr<pw::AudioBackend> platformDeviceAudio(DeviceOpener openDevice, const std::filesystem::path& assetsFolder);

} // namespace pw::app
