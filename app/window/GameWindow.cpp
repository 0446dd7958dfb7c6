#include "app/window/GameWindow.h"

#include "engine/core/Handle.h"

#include <thread>

namespace pw::app {
namespace {

constexpr float FIXED_DELTA = 1.0f / 120.0f;

} // namespace

GameWindow::GameWindow(const std::filesystem::path& assets, bool fixedStep) : _renderer(assets), _fixedStep(fixedStep) {}

std::unique_ptr<GameWindow> GameWindow::open(const CommandLineOptions& options, const std::filesystem::path& assets,
                                             const WorldSetup& setup) {
    WindowSettings settings;
    if (options.size) {
        settings.width = options.size->width;
        settings.height = options.size->height;
    }
    std::unique_ptr<GameWindow> game(new GameWindow(assets, options.fixedStep));
    pw::World& world = game->_world;
    // The scene is built for the size asked for; attaching corrects it should the window differ.
    world.setScreenSize({static_cast<float>(settings.width), static_cast<float>(settings.height)});
    world.input().setMousePresent(true);
    // The world loads its scene, and the font is baked, on a second thread while this one opens the
    // window and builds the shaders: the two share nothing until the join (the world is not attached
    // to the window yet, the baked font reaches GL only after), and the log takes lines from both.
    bool ready = true;
    FrameRenderer& renderer = game->_renderer;
    const auto load = [&world, &setup, &ready, &renderer] {
        pw::Tracked::claimTable();
        ready = !setup || setup(world);
        renderer.prepareFont();
    };
    bool drawing = false;
    if (platformFrames().loadsBesideTheContext) {
        std::thread loading(load);
        game->_window = openPlatformWindow(settings);
        drawing = game->_window && game->_renderer.initShaders();
        loading.join();
        pw::Tracked::claimTable();
    } else {
        load();
        game->_window = openPlatformWindow(settings);
        drawing = game->_window && game->_renderer.initShaders();
    }
    if (!drawing || !ready) return nullptr;
    game->_renderer.uploadFont();
    game->_window->attach(world);
    return game;
}

bool GameWindow::frame() {
    if (_window->closeRequested() || _world.quitRequested()) return false;
    _window->pollEvents();
    _world.step(_delta);
    const pw::Vec2 size = _window->framebufferSize();
    const int width = static_cast<int>(size.x), height = static_cast<int>(size.y);
    if (width > 0 && height > 0) {
        _renderer.renderToWindow(_world, width, height);
    }
    _window->setSwapInterval(_world.clock().vSyncCount);
    _window->swapBuffers();
    // The pacer holds the frame to the target rate either way; a fixed step only fixes game time.
    const float measured = _pacer.endFrame(platformFrames().pacesItsFrames ? 0 : _world.clock().targetFrameRate);
    _delta = _fixedStep ? FIXED_DELTA : measured;
    return true;
}

bool GameWindow::screenshot(const std::filesystem::path& path) {
    const pw::Vec2 size = _window->framebufferSize();
    const int width = static_cast<int>(size.x), height = static_cast<int>(size.y);
    // A window folded away has no size: the last image drawn is all there is.
    if (width > 0 && height > 0) _renderer.render(_world, width, height);
    return _renderer.screenshot(path);
}

} // namespace pw::app
