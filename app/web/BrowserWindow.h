#pragma once
// The page's canvas as the game's window, with a WebGL 2 context. While a world is attached, the
// page's mouse, fingers, keys and size feed that world: every finger is a touch and the first one
// also the pointer (a phone has no mouse, so the game then reads the first touch), positions in
// canvas pixels from the bottom-left, and the canvas follows the page's size at the device's pixel
// ratio (orientation changes included). The world's clipboard is the browser's, and its text
// fields edit in an HTML field over the canvas (BrowserTextEntry).

#include "app/platform/Platform.h"
#include "app/window/FingerPointer.h"
#include "app/window/WindowSettings.h"
#include "engine/math/Vec2.h"

#include <memory>

struct EmscriptenMouseEvent;
struct EmscriptenTouchEvent;
struct EmscriptenKeyboardEvent;

namespace pw {
class World;
}

namespace pw::app {

class BrowserWindow final : public PlatformWindow {
public:
    /// Whether there is a page at all (not under node).
    static bool displayAvailable();
    /// Makes the canvas's WebGL 2 context current; logs one line and returns null on failure.
    static std::unique_ptr<BrowserWindow> open(const WindowSettings& settings);
    ~BrowserWindow() override;
    BrowserWindow(const BrowserWindow&) = delete;
    BrowserWindow& operator=(const BrowserWindow&) = delete;

    void attach(pw::World& world) override;
    /// Events arrive between frames; this only follows the page's size.
    void pollEvents() override;
    bool closeRequested() const override { return false; }
    void swapBuffers() override {}
    void setSwapInterval(int) override {}
    pw::Vec2 framebufferSize() const override;

private:
    explicit BrowserWindow(int context) : _context(context) {}
    void followPageSize();
    /// Points the page's events at this window, or takes them away.
    void listen(bool on);
    pw::Vec2 toPixels(long cssX, long cssY) const;
    static int onMouse(int type, const EmscriptenMouseEvent* event, void* self);
    static int onTouch(int type, const EmscriptenTouchEvent* event, void* self);
    static int onKey(int type, const EmscriptenKeyboardEvent* event, void* self);

    int _context = 0;
    pw::World* _world = nullptr;
    FingerPointer _fingers;
};

} // namespace pw::app
