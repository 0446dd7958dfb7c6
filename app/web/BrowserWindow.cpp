#include "app/web/BrowserWindow.h"

#include "app/web/BrowserClipboard.h"
#include "app/web/BrowserTextEntry.h"

#include "app/window/DomKeyMap.h"
#include "app/window/FingerPointer.h"
#include "app/window/WindowPixels.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/ClipboardAccess.h"
#include "engine/platform/PageAddress.h"
#include "engine/platform/TextEntry.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <string>

namespace pw::app {
namespace {

constexpr const char* CANVAS = "#canvas";

EM_JS(int, posewise_page_exists, (), { return typeof document !== 'undefined' && document.querySelector('#canvas') !== null; });
// The page's address up to its fragment, in `out` (room for `size` bytes and a zero); its length.
EM_JS(int, posewise_page_address, (char* out, int size), {
    const address = String(location.href).split('#')[0];
    if (out) stringToUTF8(address, out, size + 1);
    return lengthBytesUTF8(address);
});
EM_JS(double, posewise_pixel_ratio, (), { return window.devicePixelRatio || 1; });

} // namespace

bool BrowserWindow::displayAvailable() { return posewise_page_exists() != 0; }

std::unique_ptr<BrowserWindow> BrowserWindow::open(const WindowSettings&) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    // Everything is drawn off screen first; the canvas only receives a copy. The page has made the
    // context with these attributes already (web/index.html); a canvas gives its one context back.
    attributes.depth = EM_FALSE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_FALSE;
    attributes.alpha = EM_FALSE;
    // WebGL 2 itself has all the renderer uses; asking for every extension the browser offers costs
    // the start one round trip to the GPU process each.
    attributes.enableExtensionsByDefault = EM_FALSE;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(CANVAS, &attributes);
    if (context <= 0 || emscripten_webgl_make_context_current(context) != EMSCRIPTEN_RESULT_SUCCESS) {
        pw::Log::error("window: [" + std::string(CANVAS) + "] cannot create a WebGL 2 context (error " +
                       std::to_string(static_cast<int>(context)) + ")");
        return nullptr;
    }
    std::unique_ptr<BrowserWindow> window(new BrowserWindow(static_cast<int>(context)));
    window->followPageSize();
    return window;
}

BrowserWindow::~BrowserWindow() {
    // The callbacks hold a plain pointer to this window, so they must be gone before it is.
    listen(false);
    emscripten_webgl_destroy_context(_context);
}

// A press starts on the canvas; moves and the release count anywhere, so a drag may leave it.
void BrowserWindow::listen(bool on) {
    // Registering a null callback removes the earlier one, so the same list of calls serves for
    // both directions. An event added here is therefore also taken away by the destructor.
    void* self = on ? this : nullptr;
    const em_mouse_callback_func mouse = on ? onMouse : nullptr;
    const em_touch_callback_func touch = on ? onTouch : nullptr;
    const em_key_callback_func key = on ? onKey : nullptr;
    emscripten_set_mousedown_callback(CANVAS, self, EM_TRUE, mouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, EM_TRUE, mouse);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, EM_TRUE, mouse);
    emscripten_set_touchstart_callback(CANVAS, self, EM_TRUE, touch);
    emscripten_set_touchmove_callback(CANVAS, self, EM_TRUE, touch);
    emscripten_set_touchend_callback(CANVAS, self, EM_TRUE, touch);
    emscripten_set_touchcancel_callback(CANVAS, self, EM_TRUE, touch);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, EM_TRUE, key);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, EM_TRUE, key);
}

void BrowserWindow::attach(pw::World& world) {
    _world = &world;
    world.setScreenSize(framebufferSize());
    world.input().setMousePresent(true);
    world.system<pw::ClipboardAccess>().setClipboard(std::make_shared<BrowserClipboard>());
    world.system<pw::TextEntryAccess>().setPlatform(std::make_shared<BrowserTextEntry>());
    std::string address(static_cast<std::size_t>(posewise_page_address(nullptr, 0)) + 1, '\0');
    address.resize(static_cast<std::size_t>(posewise_page_address(address.data(), static_cast<int>(address.size()) - 1)));
    world.system<pw::PageAddress>().set(std::move(address));
    listen(true);
}

void BrowserWindow::pollEvents() { followPageSize(); }

// The canvas's drawing buffer matches its size on the page in device pixels, so the picture is sharp
// on dense phone screens; a rotated phone simply reports the other size.
void BrowserWindow::followPageSize() {
    double cssWidth = 0, cssHeight = 0;
    // If the size can't be read, the canvas keeps the one it has.
    if (emscripten_get_element_css_size(CANVAS, &cssWidth, &cssHeight) != EMSCRIPTEN_RESULT_SUCCESS) return;
    const double ratio = posewise_pixel_ratio();
    // A canvas of 390 by 844 page pixels at a ratio of 3 gets a buffer of 1170 by 2532.
    const int width = static_cast<int>(std::lround(cssWidth * ratio));
    const int height = static_cast<int>(std::lround(cssHeight * ratio));
    // A canvas that is not laid out measures zero; the last usable size is kept then.
    if (width <= 0 || height <= 0) return;
    const pw::Vec2 now = framebufferSize();
    // Setting a canvas's size clears it even when the numbers are the same, so an unchanged size
    // must stop here, as this runs on each poll.
    if (static_cast<int>(now.x) == width && static_cast<int>(now.y) == height) return;
    emscripten_set_canvas_element_size(CANVAS, width, height);
    if (_world) _world->setScreenSize({static_cast<float>(width), static_cast<float>(height)});
}

pw::Vec2 BrowserWindow::framebufferSize() const {
    int width = 0, height = 0;
    emscripten_get_canvas_element_size(CANVAS, &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

// Events give page pixels from the canvas's top-left.
pw::Vec2 BrowserWindow::toPixels(long cssX, long cssY) const {
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size(CANVAS, &cssWidth, &cssHeight);
    return framebufferPixels(static_cast<double>(cssX), static_cast<double>(cssY), cssWidth, cssHeight, framebufferSize());
}

int BrowserWindow::onMouse(int type, const EmscriptenMouseEvent* event, void* userData) {
    auto& self = *static_cast<BrowserWindow*>(userData);
    if (!self._world || self._fingers.holdsPointer()) return EM_FALSE;
    pw::Input& input = self._world->input();
    input.setMousePresent(true);
    input.setPointerPosition(self.toPixels(event->targetX, event->targetY));
    if (event->button != 0) return EM_FALSE;
    // The input keeps both edges of a press and release that come between two frames: a quick
    // click is still a tap.
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) input.pointerDown();
    else if (type == EMSCRIPTEN_EVENT_MOUSEUP) input.pointerUp();
    return type == EMSCRIPTEN_EVENT_MOUSEDOWN ? EM_TRUE : EM_FALSE;
}

// Every changed finger goes to the finger rule. The events are consumed, so the page neither
// scrolls nor makes mouse events of them.
int BrowserWindow::onTouch(int type, const EmscriptenTouchEvent* event, void* userData) {
    auto& self = *static_cast<BrowserWindow*>(userData);
    if (!self._world) return EM_TRUE;
    pw::Input& input = self._world->input();
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& finger = event->touches[i];
        if (!finger.isChanged) continue;
        const pw::Vec2 at = self.toPixels(finger.targetX, finger.targetY);
        switch (type) {
        case EMSCRIPTEN_EVENT_TOUCHSTART: self._fingers.down(input, finger.identifier, at); break;
        case EMSCRIPTEN_EVENT_TOUCHMOVE: self._fingers.move(input, finger.identifier, at); break;
        case EMSCRIPTEN_EVENT_TOUCHEND: self._fingers.up(input, finger.identifier, at); break;
        case EMSCRIPTEN_EVENT_TOUCHCANCEL: self._fingers.up(input, finger.identifier, at, true); break;
        default: break;
        }
    }
    return EM_TRUE;
}

int BrowserWindow::onKey(int type, const EmscriptenKeyboardEvent* event, void* userData) {
    auto& self = *static_cast<BrowserWindow*>(userData);
    const std::optional<pw::Key> key = keyFromDomCode(event->code);
    // The page's text field types and edits with them itself.
    if (!self._world || !key || BrowserTextEntry::fieldHasFocus()) return EM_FALSE;
    if (event->repeat) {
        if (type == EMSCRIPTEN_EVENT_KEYDOWN) self._world->input().keyRepeat(*key);
        return EM_TRUE;
    }
    if (type == EMSCRIPTEN_EVENT_KEYDOWN) self._world->input().keyDown(*key);
    else if (type == EMSCRIPTEN_EVENT_KEYUP) self._world->input().keyUp(*key);
    // The browser keeps its own function keys (reload, full screen, developer tools).
    return isFunctionKey(*key) ? EM_FALSE : EM_TRUE;
}

} // namespace pw::app
