/*
 * Draws a frame into an off-screen image and then copies it to the window or a PNG. render() fills
 * _scene with the main camera's view, lets bloom write _final when it has any strength, and points
 * _shown at whichever holds the result. The interface is drawn onto that image, and present() and
 * screenshot() read it, so both follow render(). Shaders must be built before the first frame.
 */
#include "app/render/FrameRenderer.h"

#include "app/render/PngFile.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/EffectVolume.h"

namespace pw::app {
namespace {

// Behind everything when no camera is tagged "MainCamera".
constexpr pw::Color NO_CAMERA_BACKGROUND{0.08f, 0.08f, 0.1f, 1.0f};

} // namespace

// The path is copied before it is moved. This relies on _assetDir being declared ahead of
// _textures, since members are initialised in declaration order.
FrameRenderer::FrameRenderer(std::filesystem::path assetDir) : _assetDir(assetDir), _textures(std::move(assetDir)) {}

bool FrameRenderer::init() {
    if (!initShaders()) return false;
    loadFont();
    return true;
}

bool FrameRenderer::initShaders() { return _meshes.init() && _quads.init() && _bloom.init(); }

void FrameRenderer::loadFont() { _font.load(FontAtlas::locate(_assetDir)); }

void FrameRenderer::prepareFont() { _font.prepare(FontAtlas::locate(_assetDir)); }

void FrameRenderer::uploadFont() { _font.upload(); }

void FrameRenderer::render(pw::World& world, int width, int height) {
    _scene.ensure(width, height, true);
    _scene.bind();
    // glClear obeys both the scissor box and the depth mask, so leftover state would clear only
    // part of the image or keep old depths.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(NO_CAMERA_BACKGROUND.r, NO_CAMERA_BACKGROUND.g, NO_CAMERA_BACKGROUND.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    float strength = 0.0f;
    pw::Color tint = pw::Color::white();
    // Without a main camera the frame is just the background and the interface, with no bloom.
    if (const pw::Camera* camera = pw::Camera::main(world)) {
        drawWorld(world);
        const pw::EffectProfile profile = pw::EffectVolume::blend(world, camera->transform().position());
        if (profile.bloom.enabled) {
            strength = BloomPass::strengthFor(profile.bloom.intensity);
            tint = profile.bloom.tint;
        }
    }
    // Without bloom the interface goes straight over the scene: no pass needs a second image.
    _shown = &_scene;
    if (strength > 0.0f) {
        _bloom.apply(_scene, _final, strength, tint);
        _shown = &_final;
    }
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    _shown->bind();
    _interface.draw(world, width, height, _quads, _textures, _font);
    _textures.collect();
    _meshes.collect();
}

void FrameRenderer::drawWorld(pw::World& world) {
    // The camera is dereferenced unchecked; render() calls this only after finding one.
    pw::Camera& camera = *pw::Camera::main(world);
    const pw::Rect r = camera.pixelRect();
    const auto x = static_cast<GLint>(r.x), y = static_cast<GLint>(r.y);
    const auto w = static_cast<GLsizei>(r.width), h = static_cast<GLsizei>(r.height);
    glViewport(x, y, w, h);
    // The viewport does not limit glClear, so the scissor box keeps the camera's background inside
    // its own rectangle.
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    glClearColor(camera.background.r, camera.background.g, camera.background.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    _list.gather(world, camera, _textures);
    const pw::Mat4 view = camera.viewMatrix();
    const pw::Mat4 projection = camera.projectionMatrix();
    _meshes.draw(_list.meshes, view, projection);
    drawQuads(projection * view);
    glDisable(GL_SCISSOR_TEST);
}

void FrameRenderer::drawQuads(const pw::Mat4& viewProjection) {
    glEnable(GL_BLEND);
    // Blending for colours already multiplied by alpha: (0.5, 0, 0) with alpha 0.5 over white
    // gives (1, 0.5, 0.5).
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Quads are tested against the meshes' depth but leave none of their own, so they blend in
    // list order.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    // Depth-tested quads come first in the list, overlays after them; each part is one batch.
    for (const bool overlay : {false, true}) {
        if (overlay) glDisable(GL_DEPTH_TEST);
        else glEnable(GL_DEPTH_TEST);
        _quads.begin(viewProjection);
        for (const WorldQuad& q : _list.quads) {
            if (q.overlay == overlay) _quads.add(q.corners, q.colour, q.texture);
        }
        _quads.flush();
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void FrameRenderer::present(int width, int height) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    _bloom.copy(_shown->colourTexture());
}

bool FrameRenderer::screenshot(const std::filesystem::path& path) const {
    return writePng(path, _shown->width(), _shown->height(), _shown->readPixelsTopDown());
}

} // namespace pw::app
