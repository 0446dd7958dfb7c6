#pragma once
// Window systems report the pointer in their own units from the top-left; the engine wants
// framebuffer pixels from the bottom-left. Both windows (GLFW's and the page's canvas) convert here.

#include "engine/math/Vec2.h"

namespace pw::app {

/// (x, y) in a window of `windowWidth` x `windowHeight` units, as pixels of a framebuffer of `pixels`.
inline pw::Vec2 framebufferPixels(double x, double y, double windowWidth, double windowHeight, pw::Vec2 pixels) {
    const double sx = windowWidth > 0 ? pixels.x / windowWidth : 1.0;
    const double sy = windowHeight > 0 ? pixels.y / windowHeight : 1.0;
    return {static_cast<float>(x * sx), static_cast<float>(pixels.y - y * sy)};
}

} // namespace pw::app
