#pragma once
// The window of the platform the program is built for: a GLFW window on the desktop, the page's
// canvas in the browser. Both offer the same calls; the browser paces the frames itself and has no
// second thread to load the scene on.

#ifdef __EMSCRIPTEN__
#include "app/web/BrowserWindow.h"
namespace pw::app {
using PlatformWindow = BrowserWindow;
}
#else
#include "app/window/GlfwWindow.h"
namespace pw::app {
using PlatformWindow = GlfwWindow;
}
#endif
