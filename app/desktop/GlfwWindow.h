#pragma once
// The desktop window with its GL 3.3 core context. While a world is attached, the window's mouse,
// keys and size feed that world: pointer positions in framebuffer pixels from the bottom-left, key
// presses as engine keys, typed text as text, and size changes as the world's screen size. The
// world's clipboard is the system's while it is attached.

#include "app/platform/Platform.h"
#include "app/window/WindowSettings.h"
#include "engine/math/Vec2.h"

#include <memory>

struct GLFWwindow;

namespace pw {
class World;
}

namespace pw::app {

class GlfwWindow final : public PlatformWindow {
public:
    /// Whether a display server is named in the environment (X11 or Wayland).
    static bool displayAvailable();
    /// Opens the window and makes its context current; logs one line and returns null on failure.
    static std::unique_ptr<GlfwWindow> open(const WindowSettings& settings);
    ~GlfwWindow() override;
    GlfwWindow(const GlfwWindow&) = delete;
    GlfwWindow& operator=(const GlfwWindow&) = delete;

    void attach(pw::World& world) override;
    void pollEvents() override;
    bool closeRequested() const override;
    void swapBuffers() override;
    /// Applied only when it changes.
    void setSwapInterval(int interval) override;
    pw::Vec2 framebufferSize() const override;

private:
    explicit GlfwWindow(GLFWwindow* handle) : _handle(handle) {}
    static GlfwWindow& of(GLFWwindow* handle);
    static void onCursor(GLFWwindow* handle, double x, double y);
    static void onButton(GLFWwindow* handle, int button, int action, int mods);
    static void onKey(GLFWwindow* handle, int key, int scancode, int action, int mods);
    static void onText(GLFWwindow* handle, unsigned int codePoint);
    static void onFramebufferSize(GLFWwindow* handle, int width, int height);
    pw::Vec2 toPixels(double x, double y) const;

    GLFWwindow* _handle = nullptr;
    pw::World* _world = nullptr;
    int _swapInterval = -1;
};

} // namespace pw::app
