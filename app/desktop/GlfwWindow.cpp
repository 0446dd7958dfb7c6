/*
 * Opens a GLFW window with an OpenGL context and forwards its events to the attached world. GLFW's
 * callbacks are plain functions, so open stores the object in the window's user pointer and each
 * window callback finds it again through of. Input and size events are dropped until attach has
 * set a world, which must then stay alive while events are polled. The library itself is shared:
 * openWindows counts the windows, open starts GLFW when there are none, and the destructor of the
 * last one shuts it down.
 */
#include "app/desktop/GlfwWindow.h"

#include "app/desktop/GlfwClipboard.h"
#include "app/desktop/KeyMap.h"
#include "app/window/WindowPixels.h"
#include "app/window/WindowIcon.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/ClipboardAccess.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace pw::app {
namespace {

int openWindows = 0;
// Filled by the error callback before the failing GLFW call returns, so the log lines in open can
// append the reason.
std::string lastGlfwError;

// The window library hands typed text over one code point at a time.
std::string utf8Of(unsigned int codePoint) {
    std::string bytes;
    // The leading byte tells the length and holds the top bits; each following byte holds 6 more.
    // U+20AC falls in the three-byte range and becomes E2 82 AC. A value of 0x110000 or more lies
    // outside Unicode and gives an empty string.
    if (codePoint < 0x80) {
        bytes += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        bytes += static_cast<char>(0xC0 | (codePoint >> 6));
        bytes += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        bytes += static_cast<char>(0xE0 | (codePoint >> 12));
        bytes += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        bytes += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x110000) {
        bytes += static_cast<char>(0xF0 | (codePoint >> 18));
        bytes += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        bytes += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        bytes += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
    return bytes;
}

void rememberError(int, const char* description) { lastGlfwError = description ? description : "unknown"; }

bool envSet(const char* name) {
    const char* value = std::getenv(name);
    // A variable that is set but empty counts as not set.
    return value != nullptr && value[0] != '\0';
}

} // namespace

bool GlfwWindow::displayAvailable() { return envSet("DISPLAY") || envSet("WAYLAND_DISPLAY"); }

std::unique_ptr<GlfwWindow> GlfwWindow::open(const WindowSettings& settings) {
    // GLFW accepts this call before glfwInit, and it has to come first so that a failed start
    // leaves its reason too.
    glfwSetErrorCallback(rememberError);
    if (openWindows == 0 && glfwInit() != GLFW_TRUE) {
        pw::Log::error("window: [display] cannot start the window system: " + lastGlfwError);
        return nullptr;
    }
    // Hints stay in force from one window to the next, so they are reset before this window's own
    // are set.
    glfwDefaultWindowHints();
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    glfwWindowHint(GLFW_OPENGL_FORWARD_COMPAT, GLFW_TRUE);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
    glfwWindowHint(GLFW_VISIBLE, settings.visible ? GLFW_TRUE : GLFW_FALSE);
    // A frame without bloom is drawn straight into the window, depth test and all.
    glfwWindowHint(GLFW_DEPTH_BITS, 24);
    GLFWwindow* handle = glfwCreateWindow(settings.width, settings.height, settings.title.c_str(), nullptr, nullptr);
    if (!handle) {
        pw::Log::error("window: [" + std::to_string(settings.width) + "x" + std::to_string(settings.height) +
                       "] cannot open an OpenGL 3.3 core window: " + lastGlfwError);
        // The count has not been raised yet, so 0 means that no other window is using the library
        // and it can be shut down again.
        if (openWindows == 0) glfwTerminate();
        return nullptr;
    }
    ++openWindows;
    // GLFW copies the image before glfwSetWindowIcon returns, so a local buffer is enough.
    std::vector<std::uint8_t> icon = WindowIcon::pixels();
    const GLFWimage image{WindowIcon::SIZE, WindowIcon::SIZE, icon.data()};
    glfwSetWindowIcon(handle, 1, &image);
    glfwMakeContextCurrent(handle);
    // From here the object owns the handle, and its destructor destroys it.
    std::unique_ptr<GlfwWindow> window(new GlfwWindow(handle));
    // Has to be set before the callbacks are installed, because of dereferences it without a
    // check. Moving the unique_ptr out to the caller leaves the object at the same address.
    glfwSetWindowUserPointer(handle, window.get());
    glfwSetCursorPosCallback(handle, onCursor);
    glfwSetMouseButtonCallback(handle, onButton);
    glfwSetKeyCallback(handle, onKey);
    glfwSetCharCallback(handle, onText);
    glfwSetFramebufferSizeCallback(handle, onFramebufferSize);
    return window;
}

GlfwWindow::~GlfwWindow() {
    // The window goes before the library, since glfwTerminate ends GLFW for the whole process.
    glfwDestroyWindow(_handle);
    if (--openWindows == 0) glfwTerminate();
}

GlfwWindow& GlfwWindow::of(GLFWwindow* handle) { return *static_cast<GlfwWindow*>(glfwGetWindowUserPointer(handle)); }

void GlfwWindow::attach(pw::World& world) {
    _world = &world;
    // The size callback reports only changes, so the world is given the current size here.
    world.setScreenSize(framebufferSize());
    world.input().setMousePresent(true);
    world.system<pw::ClipboardAccess>().setClipboard(std::make_shared<GlfwClipboard>(_handle));
}

void GlfwWindow::pollEvents() { glfwPollEvents(); }

bool GlfwWindow::closeRequested() const { return glfwWindowShouldClose(_handle) == GLFW_TRUE; }

void GlfwWindow::swapBuffers() { glfwSwapBuffers(_handle); }

void GlfwWindow::setSwapInterval(int interval) {
    // The stored interval starts at -1, so a first request for 0 or 1 is always applied.
    if (interval == _swapInterval) return;
    _swapInterval = interval;
    glfwSwapInterval(interval);
}

pw::Vec2 GlfwWindow::framebufferSize() const {
    int width = 0, height = 0;
    glfwGetFramebufferSize(_handle, &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

// GLFW reports the cursor in window coordinates (screen units) from the top-left.
pw::Vec2 GlfwWindow::toPixels(double x, double y) const {
    // Window units and framebuffer pixels differ on a scaled display, for example 800 units across
    // 1600 pixels. Both sizes are read again for each event, so a resize or a move to another
    // screen needs no extra handling.
    int windowWidth = 0, windowHeight = 0;
    glfwGetWindowSize(_handle, &windowWidth, &windowHeight);
    return framebufferPixels(x, y, windowWidth, windowHeight, framebufferSize());
}

void GlfwWindow::onCursor(GLFWwindow* handle, double x, double y) {
    GlfwWindow& self = of(handle);
    if (self._world) self._world->input().setPointerPosition(self.toPixels(x, y));
}

void GlfwWindow::onButton(GLFWwindow* handle, int button, int action, int) {
    GlfwWindow& self = of(handle);
    if (!self._world || button != GLFW_MOUSE_BUTTON_LEFT) return;
    // The position is read and set before the press or release is passed on, so the click lands
    // under the cursor even when no move event came first.
    double x = 0, y = 0;
    glfwGetCursorPos(handle, &x, &y);
    pw::Input& input = self._world->input();
    input.setPointerPosition(self.toPixels(x, y));
    if (action == GLFW_PRESS) input.pointerDown();
    else if (action == GLFW_RELEASE) input.pointerUp();
}

void GlfwWindow::onKey(GLFWwindow* handle, int key, int, int action, int) {
    GlfwWindow& self = of(handle);
    const std::optional<pw::Key> mapped = keyFromGlfw(key);
    if (!self._world || !mapped) return;
    // A held key goes in as a repeat, kept apart from keyDown so that it does not count as a new
    // press.
    if (action == GLFW_REPEAT) self._world->input().keyRepeat(*mapped);
    else if (action == GLFW_PRESS) self._world->input().keyDown(*mapped);
    else if (action == GLFW_RELEASE) self._world->input().keyUp(*mapped);
}

void GlfwWindow::onText(GLFWwindow* handle, unsigned int codePoint) {
    GlfwWindow& self = of(handle);
    if (self._world) self._world->input().typeText(utf8Of(codePoint));
}

void GlfwWindow::onFramebufferSize(GLFWwindow* handle, int width, int height) {
    GlfwWindow& self = of(handle);
    // A minimised window reports 0 x 0; the world keeps its last real size.
    if (self._world && width > 0 && height > 0) {
        self._world->setScreenSize({static_cast<float>(width), static_cast<float>(height)});
    }
}

} // namespace pw::app
