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

bool FrameRenderer::initShaders() {
    startShaders();
    return finishShaders();
}

void FrameRenderer::startShaders() {
    _meshes.start();
    _quads.start();
    _bloom.start();
}

bool FrameRenderer::finishShaders() {
    if (!(_meshes.finish() && _quads.finish() && _bloom.finish())) return false;
    _windowHasDepth = windowDepthBits() > 0;
    return true;
}

// Asked of the window's framebuffer while it is bound; 0 when the window was made without depth.
int FrameRenderer::windowDepthBits() {
    RenderTarget::bindWindow(1, 1);
    while (glGetError() != GL_NO_ERROR) {
    }
    GLint bits = 0;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE, &bits);
    return glGetError() == GL_NO_ERROR ? bits : 0;
}

void FrameRenderer::passEnded(const char* pass) {
    if (passProbe) passProbe(pass);
}

void FrameRenderer::loadFont() { _font.load(FontAtlas::locate(_assetDir)); }

void FrameRenderer::prepareFont() { _font.prepare(FontAtlas::locate(_assetDir)); }

void FrameRenderer::uploadFont() { _font.upload(); }

void FrameRenderer::render(pw::World& world, int width, int height) {
    passEnded("world");
    const SceneLight light = drawScene(world, width, height);
    // Without bloom the interface goes straight over the scene: no pass needs a second image.
    _shown = &_scene;
    if (light.strength > 0.0f) {
        _bloom.apply(_scene, _final, light.strength, light.tint);
        _shown = &_final;
        passEnded("bloom");
    }
    _shown->bind();
    finish(world, width, height);
}

void FrameRenderer::renderToWindow(pw::World& world, int width, int height) {
    passEnded("world");
    const SceneLight light = lightOf(world);
    if (light.strength > 0.0f || !_windowHasDepth) {
        drawScene(world, width, height);
        // The bloom's last pass (or the copy) writes the window itself: no image in between to copy.
        _bloom.applyToWindow(_scene, width, height, light.strength, light.tint);
        passEnded("bloom");
    } else {
        // Nothing samples the picture: it is drawn where it is shown, with no image to copy from.
        RenderTarget::bindWindow(width, height);
        drawSceneInBound(world);
    }
    finish(world, width, height);
}

FrameRenderer::SceneLight FrameRenderer::lightOf(pw::World& world) {
    SceneLight light;
    const pw::Camera* camera = pw::Camera::main(world);
    if (!camera) return light;
    const pw::EffectProfile profile = pw::EffectVolume::blend(world, camera->transform().position());
    if (profile.bloom.enabled) {
        light.strength = BloomPass::strengthFor(profile.bloom.intensity);
        light.tint = profile.bloom.tint;
    }
    return light;
}

FrameRenderer::SceneLight FrameRenderer::drawScene(pw::World& world, int width, int height) {
    _scene.ensure(width, height, true);
    _scene.bind();
    drawSceneInBound(world);
    return lightOf(world);
}

void FrameRenderer::drawSceneInBound(pw::World& world) {
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(NO_CAMERA_BACKGROUND.r, NO_CAMERA_BACKGROUND.g, NO_CAMERA_BACKGROUND.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    pw::Camera* camera = pw::Camera::main(world);
    if (!camera) return;
    drawWorld(world, *camera);
    // A second view (the studio's side view) goes over the main one, in its own viewport.
    for (pw::Camera* inset : pw::Camera::insets(world)) drawWorld(world, *inset);
}

void FrameRenderer::finish(pw::World& world, int width, int height) {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    _interface.draw(world, width, height, _quads, _textures, _font);
    passEnded("interface");
    _textures.collect();
    _meshes.collect();
}

void FrameRenderer::drawWorld(pw::World& world, const pw::Camera& camera) {
    const pw::Rect r = camera.pixelRect();
    const auto x = static_cast<GLint>(r.x), y = static_cast<GLint>(r.y);
    const auto w = static_cast<GLsizei>(r.width), h = static_cast<GLsizei>(r.height);
    glViewport(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    glClearColor(camera.background.r, camera.background.g, camera.background.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    _list.gather(world, camera, _textures);
    const pw::Mat4 view = camera.viewMatrix();
    const pw::Mat4 projection = camera.projectionMatrix();
    passEnded("gather");
    _meshes.draw(_list.meshes, view, projection);
    passEnded("meshes");
    drawQuads(projection * view);
    glDisable(GL_SCISSOR_TEST);
    passEnded("quads");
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

bool FrameRenderer::screenshot(const std::filesystem::path& path) const {
    return writePng(path, _shown->width(), _shown->height(), _shown->readPixelsTopDown());
}

} // namespace pw::app
