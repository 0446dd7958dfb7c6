#pragma once
// An off-screen image to draw into: an RGBA8 colour texture, optionally with a depth buffer.
// The renderer draws the frame into one so that screenshots can read the pixels back and bloom
// can sample the picture; the window only receives a copy.

#include "app/render/GlApi.h"

#include <cstdint>
#include <vector>

namespace pw::app {

class RenderTarget {
public:
    RenderTarget() = default;
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    /// (Re)allocates when the size or depth need differs; width and height >= 1.
    void ensure(int width, int height, bool withDepth);
    /// Binds for drawing and sets the viewport to the whole image.
    void bind() const;
    /// Binds the window's own framebuffer of width x height pixels for drawing.
    static void bindWindow(int width, int height);
    /// Changes of the framebuffer drawn into since the program started. Each one makes a software
    /// GL finish what it queued (and a tiled GPU store and load its tiles), so a frame keeps them few.
    static std::uint64_t targetSwitches();
    GLuint colourTexture() const { return _colour; }
    int width() const { return _width; }
    int height() const { return _height; }
    /// Rows top to bottom, 4 bytes a pixel, as image files expect.
    std::vector<std::uint8_t> readPixelsTopDown() const;

private:
    void release();
    static void bindFramebuffer(GLuint framebuffer);

    GLuint _framebuffer = 0;
    GLuint _colour = 0;
    GLuint _depth = 0;
    int _width = 0;
    int _height = 0;
    bool _withDepth = false;
};

} // namespace pw::app
