#include "app/window/GameWindow.h"

namespace pw::app {
namespace {

constexpr float FIXED_DELTA = 1.0f / 120.0f;

} // namespace

GameWindow::GameWindow(std::unique_ptr<GlfwWindow> window, const std::filesystem::path& assets, bool fixedStep)
    : _window(std::move(window)), _renderer(assets), _fixedStep(fixedStep) {}

std::unique_ptr<GameWindow> GameWindow::open(const CommandLineOptions& options, const std::filesystem::path& assets,
                                             const WorldSetup& setup) {
    WindowSettings settings;
    if (options.size) {
        settings.width = options.size->width;
        settings.height = options.size->height;
    }
    std::unique_ptr<GlfwWindow> window = GlfwWindow::open(settings);
    if (!window) return nullptr;
    std::unique_ptr<GameWindow> game(new GameWindow(std::move(window), assets, options.fixedStep));
    if (!game->_renderer.init()) return nullptr;
    game->_window->attach(game->_world);
    if (setup && !setup(game->_world)) return nullptr;
    return game;
}

bool GameWindow::frame() {
    if (_window->closeRequested() || _world.quitRequested()) return false;
    _window->pollEvents();
    _world.step(_delta);
    _freedMemory.afterFrame(_world);
    const pw::Vec2 size = _window->framebufferSize();
    const int width = static_cast<int>(size.x), height = static_cast<int>(size.y);
    if (width > 0 && height > 0) {
        _renderer.render(_world, width, height);
        _renderer.present(width, height);
    }
    _window->setSwapInterval(_world.clock().vSyncCount);
    _window->swapBuffers();
    // The pacer holds the frame to the target rate either way; a fixed step only fixes game time.
    const float measured = _pacer.endFrame(_world.clock().targetFrameRate);
    _delta = _fixedStep ? FIXED_DELTA : measured;
    return true;
}

} // namespace pw::app
