#pragma once
// Draws one frame of a world: the main camera's view of the meshes, sprites, particles and lines
// (then each other live camera's, into its own viewport), bloom from the effect volumes, then the
// interface on top. The window's frame ends in the window's
// own framebuffer: without bloom it is drawn there from the start (one target for the whole frame);
// with bloom the scene goes into an image the glow reads, and the combine writes the window (three
// targets). A screenshot draws the frame again into an off-screen image (the scene's own unless
// bloom needs a second) and reads that back. Needs a current GL 3.3 (or ES 3.0) context.

#include "app/render/BloomPass.h"
#include "app/render/FontAtlas.h"
#include "app/render/GpuFence.h"
#include "app/render/InterfaceDrawer.h"
#include "app/render/MeshPass.h"
#include "app/render/QuadBatch.h"
#include "app/render/RenderTarget.h"
#include "app/render/TextureCache.h"
#include "app/render/WorldDrawList.h"

#include <filesystem>
#include <functional>

namespace pw {
class Camera;
class World;
} // namespace pw

namespace pw::app {

class FrameRenderer {
public:
    explicit FrameRenderer(std::filesystem::path assetDir);

    /// Builds shaders and bakes the font; false (after logging) when a shader does not build.
    /// A missing font is logged and only leaves text out.
    bool init();
    /// The two halves of init: the shaders (logs only on failure), then the font (logs when missing).
    bool initShaders();
    /// initShaders() in two halves: the GL commands, then their outcome, asked for as late as the
    /// caller can (the page's start runs other steps between them while its GPU process compiles).
    void startShaders();
    bool finishShaders();
    void loadFont();
    /// loadFont() in two halves: the baking, which needs no GL and may run on another thread, and
    /// the upload into a texture.
    void prepareFont();
    void uploadFont();
    /// Draws the world as it stands into the frame image of width x height pixels.
    void render(pw::World& world, int width, int height);
    /// Draws the world as it stands into the window's own framebuffer of width x height pixels;
    /// the frame image is then not kept (render() again for a screenshot).
    void renderToWindow(pw::World& world, int width, int height);
    /// Whether the GPU has finished the frame drawn last (where drawing asks for it: the page).
    GpuFence& lastFrame() { return _lastFrame; }
    /// Writes the frame image of the last render() as a PNG; false (after logging) on failure.
    bool screenshot(const std::filesystem::path& path) const;
    const RenderTarget& frame() const { return *_shown; }

    /// Called with a pass's name as each pass of a frame is handed to the GL ("gather", "meshes",
    /// "quads", "bloom", "interface"), and with "world" as the drawing begins, for a benchmark
    /// that splits the frame's time by pass.
    std::function<void(const char* pass)> passProbe;

private:
    /// What the effect volumes ask of the bloom where the camera stands.
    struct SceneLight {
        float strength = 0.0f;
        pw::Color tint = pw::Color::white();
    };
    /// The camera's view into the scene image, and the bloom it asks for.
    SceneLight drawScene(pw::World& world, int width, int height);
    /// The bloom the effect volumes ask for where the main camera stands; none without a camera.
    static SceneLight lightOf(pw::World& world);
    /// The camera's view (or the empty background) into whatever is bound.
    void drawSceneInBound(pw::World& world);
    static int windowDepthBits();
    void passEnded(const char* pass);
    /// The interface over whatever is bound, then what the frame no longer needs is let go.
    void finish(pw::World& world, int width, int height);
    /// One camera's view into its viewport: cleared to its background, then drawn.
    void drawWorld(pw::World& world, const pw::Camera& camera);
    void drawQuads(const pw::Mat4& viewProjection);

    std::filesystem::path _assetDir;
    TextureCache _textures;
    FontAtlas _font;
    MeshPass _meshes;
    QuadBatch _quads;
    BloomPass _bloom;
    InterfaceDrawer _interface;
    WorldDrawList _list;
    RenderTarget _scene;
    RenderTarget _final;
    /// The image the last frame ended in: the scene's own, or the bloom's output.
    const RenderTarget* _shown = &_scene;
    GpuFence _lastFrame;
    /// Whether the window can hold the scene's depth, so that a frame without bloom is drawn in it.
    bool _windowHasDepth = false;
};

} // namespace pw::app
