/*
 * Sets up a window, a renderer and a world in that order, giving up with 1 at the first failure,
 * then repeats one frame: events, world step, draw, swap, pacing. The time step passes from one
 * frame to the next, since the pacer's result at the end of a frame drives the following world
 * step.
 */
#include "app/window/WindowRun.h"

#include "app/render/FrameRenderer.h"
#include "app/window/FramePacer.h"
#include "app/window/GlfwWindow.h"
#include "engine/core/World.h"

namespace posewise::app {

int runWindow(const CommandLineOptions& options, const WorldSetup& setup) {
    WindowSettings settings;
    if (options.size) {
        settings.width = options.size->width;
        settings.height = options.size->height;
    }
    // Declared in this order so that GL objects go before the context and the world before both.
    const std::unique_ptr<GlfwWindow> window = GlfwWindow::open(settings);
    if (!window) return 1;
    FrameRenderer renderer(POSEWISE_ASSET_DIR);
    if (!renderer.init()) return 1;
    pw::World world;
    window->attach(world);
    // An empty setup is skipped; otherwise it runs once the world is attached to the window and
    // before the first step.
    if (setup && !setup(world)) return 1;

    // Without --frames a screenshot is taken of the first frame.
    const int lastFrame = options.frames.value_or(options.screenshot ? 1 : 0);
    FramePacer pacer;
    // The pacer has no result before the first frame ends, so the first step takes about 8.3 ms.
    float delta = 1.0f / 120.0f;
    for (int frame = 1; !window->closeRequested(); ++frame) {
        window->pollEvents();
        world.step(delta);
        const pw::Vec2 size = window->framebufferSize();
        const int width = static_cast<int>(size.x), height = static_cast<int>(size.y);
        // With a zero-sized framebuffer only the drawing is skipped; the world still steps and the
        // frame still counts.
        if (width > 0 && height > 0) {
            renderer.render(world, width, height);
            renderer.present(width, height);
        }
        // Zero means no limit. With a limit of 3, the third pass draws and returns here, before
        // its buffers are swapped.
        if (lastFrame > 0 && frame >= lastFrame) {
            return options.screenshot && !renderer.screenshot(*options.screenshot) ? 1 : 0;
        }
        // Read from the clock every frame, after the step, so a change made during the step
        // applies to this same frame.
        window->setSwapInterval(world.clock().vSyncCount);
        window->swapBuffers();
        delta = pacer.endFrame(world.clock().targetFrameRate);
    }
    return 0;
}

} // namespace posewise::app
