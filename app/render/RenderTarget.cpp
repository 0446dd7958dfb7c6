/*
 * Manages an off-screen framebuffer with its attachments and counts changes of the bound
 * framebuffer. Every bind here goes through bindFramebuffer, which compares against a name shared
 * by all targets. ensure has to come before bind or readPixelsTopDown, because a target without
 * storage has framebuffer name 0, which is the window's.
 */
#include "app/render/RenderTarget.h"

#include "engine/core/Log.h"

#include <cstring>
#include <string>

namespace pw::app {
namespace {

// The framebuffer last bound through bindFramebuffer; none at first, so the first bind counts.
GLuint g_bound = ~GLuint{0};
std::uint64_t g_switches = 0;

} // namespace

// Only the count depends on the remembered name; the GL bind is issued every time.
void RenderTarget::bindFramebuffer(GLuint framebuffer) {
    if (framebuffer != g_bound) ++g_switches;
    g_bound = framebuffer;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
}

void RenderTarget::bindWindow(int width, int height) {
    bindFramebuffer(0);
    glViewport(0, 0, width, height);
}

std::uint64_t RenderTarget::targetSwitches() { return g_switches; }

RenderTarget::~RenderTarget() { release(); }

void RenderTarget::release() {
    if (_depth != 0) glDeleteRenderbuffers(1, &_depth);
    if (_colour != 0) glDeleteTextures(1, &_colour);
    if (_framebuffer != 0) glDeleteFramebuffers(1, &_framebuffer);
    // GL may hand a deleted name out again, and with the old value kept here the first bind of the
    // new framebuffer would go uncounted.
    if (_framebuffer != 0 && _framebuffer == g_bound) g_bound = 0;  // the GL falls back on the window's
    _depth = _colour = _framebuffer = 0;
}

void RenderTarget::ensure(int width, int height, bool withDepth) {
    // Clamping comes before the comparison, so a repeated request for 0 x 0 matches the stored 1 x
    // 1 and allocates nothing.
    if (width < 1) width = 1;
    if (height < 1) height = 1;
    // This return binds nothing, while a reallocation leaves the new framebuffer bound without
    // setting the viewport, so drawing needs bind() either way. Reallocating discards the old
    // picture.
    if (_framebuffer != 0 && width == _width && height == _height && withDepth == _withDepth) return;
    release();
    _width = width;
    _height = height;
    _withDepth = withDepth;

    glGenTextures(1, &_colour);
    glBindTexture(GL_TEXTURE_2D, _colour);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter expects mip levels, and only level 0 is allocated.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    glGenFramebuffers(1, &_framebuffer);
    bindFramebuffer(_framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _colour, 0);
    if (withDepth) {
        glGenRenderbuffers(1, &_depth);
        glBindRenderbuffer(GL_RENDERBUFFER, _depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depth);
    }
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        pw::Log::error("render: [target " + std::to_string(width) + "x" + std::to_string(height) +
                       "] framebuffer incomplete, status " + std::to_string(status));
    }
}

void RenderTarget::bind() const {
    bindFramebuffer(_framebuffer);
    glViewport(0, 0, _width, _height);
}

std::vector<std::uint8_t> RenderTarget::readPixelsTopDown() const {
    const auto rowBytes = static_cast<std::size_t>(_width) * 4;
    std::vector<std::uint8_t> bottomUp(rowBytes * static_cast<std::size_t>(_height));
    bindFramebuffer(_framebuffer);
    // Rows must arrive unpadded: with an alignment of 8, a 3 pixel row of 12 bytes would take 16.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, _width, _height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<std::uint8_t> topDown(bottomUp.size());
    // GL returns the bottom row first; at height 3, output row 0 comes from input row 2.
    for (int row = 0; row < _height; ++row) {
        std::memcpy(topDown.data() + static_cast<std::size_t>(row) * rowBytes,
                    bottomUp.data() + static_cast<std::size_t>(_height - 1 - row) * rowBytes, rowBytes);
    }
    return topDown;
}

} // namespace pw::app
