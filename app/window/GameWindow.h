#pragma once
// A world in a window: the window, its renderer and the world it draws, stepped one frame at a
// time. The windowed program loops over frame(); replays and the autoplay call it from their own
// frame steps, so a scripted run is also seen, and can take screenshots.

#include "app/CommandLine.h"
#include "app/render/FrameRenderer.h"
#include "app/window/FramePacer.h"
#include "app/platform/Platform.h"
#include "engine/core/World.h"

#include <filesystem>
#include <functional>
#include <memory>

namespace pw::app {

class GameWindow {
public:
    /// Null (after logging why) when the window, the renderer or the setup fails. The renderer reads
    /// its fonts and pictures from `assets`.
    static std::unique_ptr<GameWindow> open(const CommandLineOptions& options, const std::filesystem::path& assets,
                                            const WorldSetup& setup);
    /// The same start as steps for a host that calls back between them (the page): the window is
    /// ready for frame() once `steps` are all done, and no use if one failed.
    static std::unique_ptr<GameWindow> begin(const CommandLineOptions& options, const std::filesystem::path& assets,
                                             const WorldSetup& setup, pw::StartSteps& steps);

    /// Events, one world step, draw, present and pace; false once the window was asked to close.
    bool frame();
    /// The world as it stands, drawn off-screen at the window's size and written as a PNG; false
    /// (after logging) on failure.
    bool screenshot(const std::filesystem::path& path);
    pw::World& world() { return _world; }
    FrameRenderer& renderer() { return _renderer; }

private:
    GameWindow(const std::filesystem::path& assets, bool fixedStep);
    static std::unique_ptr<GameWindow> make(const CommandLineOptions& options, const std::filesystem::path& assets,
                                            WindowSettings& settings);
    bool openWindow(const WindowSettings& settings);
    void addLoadSteps(const WorldSetup& setup, pw::StartSteps& steps);
    void finishOpening();
    bool drawsThisFrame();

    // In this order, so that the world goes before the GL objects and those before the context.
    std::unique_ptr<PlatformWindow> _window;
    FrameRenderer _renderer;
    pw::World _world;
    FramePacer _pacer;
    bool _fixedStep;
    float _delta = 1.0f / 120.0f;
    int _framesHeld = 0;
};

} // namespace pw::app
