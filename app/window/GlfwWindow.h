#pragma once
// The desktop window with its GL 3.3 core context. While a world is attached, the window's mouse,
// keys and size feed that world: pointer positions in framebuffer pixels from the bottom-left, key
// presses as engine keys, and size changes as the world's screen size.

#include "app/window/WindowSettings.h"
#include "engine/math/Vec2.h"

#include <memory>

struct GLFWwindow;

namespace pw {
class World;
}

namespace pw::app {

class GlfwWindow {
public:
    /// The frame pacer holds the frame rate; the scene may load while the context comes up.
    static constexpr bool kPacesItsFrames = false;
    static constexpr bool kLoadsBesideTheContext = true;

    /// Whether a display server is named in the environment (X11 or Wayland).
    static bool displayAvailable();
    /// Opens the window and makes its context current; logs one line and returns null on failure.
    static std::unique_ptr<GlfwWindow> open(const WindowSettings& settings);
    ~GlfwWindow();
    GlfwWindow(const GlfwWindow&) = delete;
    GlfwWindow& operator=(const GlfwWindow&) = delete;

    /// Input and size changes go to this world from now on; sets its screen size at once.
    void attach(pw::World& world);
    void pollEvents();
    bool closeRequested() const;
    void swapBuffers();
    /// Display refreshes per swap; 0 switches vertical sync off. Applied only when it changes.
    void setSwapInterval(int interval);
    /// Framebuffer size in pixels (differs from the window size on high-density screens).
    pw::Vec2 framebufferSize() const;

private:
    explicit GlfwWindow(GLFWwindow* handle) : _handle(handle) {}
    static GlfwWindow& of(GLFWwindow* handle);
    static void onCursor(GLFWwindow* handle, double x, double y);
    static void onButton(GLFWwindow* handle, int button, int action, int mods);
    static void onKey(GLFWwindow* handle, int key, int scancode, int action, int mods);
    static void onFramebufferSize(GLFWwindow* handle, int width, int height);
    pw::Vec2 toPixels(double x, double y) const;

    GLFWwindow* _handle = nullptr;
    pw::World* _world = nullptr;
    int _swapInterval = -1;
};

} // namespace pw::app
