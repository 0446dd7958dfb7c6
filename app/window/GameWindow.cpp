#include "app/window/GameWindow.h"

#include "engine/core/Handle.h"

#include <thread>

namespace pw::app {
namespace {

constexpr float FIXED_DELTA = 1.0f / 120.0f;
// Frames in a row held back for a GPU that is behind before one is drawn anyway.
constexpr int MOST_FRAMES_HELD = 6;

} // namespace

GameWindow::GameWindow(const std::filesystem::path& assets, bool fixedStep) : _renderer(assets), _fixedStep(fixedStep) {}

std::unique_ptr<GameWindow> GameWindow::make(const CommandLineOptions& options, const std::filesystem::path& assets,
                                             WindowSettings& settings) {
    if (options.size) {
        settings.width = options.size->width;
        settings.height = options.size->height;
    }
    std::unique_ptr<GameWindow> game(new GameWindow(assets, options.fixedStep));
    pw::World& world = game->_world;
    // The scene is built for the size asked for; attaching corrects it should the window differ.
    world.setScreenSize({static_cast<float>(settings.width), static_cast<float>(settings.height)});
    world.input().setMousePresent(true);
    return game;
}

bool GameWindow::openWindow(const WindowSettings& settings) {
    _window = openPlatformWindow(settings);
    return _window && _renderer.initShaders();
}

// The world loads its scene, and the font is baked: the two share nothing with the window until
// finishOpening (the world is not attached yet, the baked font reaches GL only after).
void GameWindow::addLoadSteps(const WorldSetup& setup, pw::StartSteps& steps) {
    if (setup) setup(_world, steps);
    steps.add("font", [this] { return _renderer.prepareFont(), true; });
}

void GameWindow::finishOpening() {
    _renderer.uploadFont();
    _window->attach(_world);
}

std::unique_ptr<GameWindow> GameWindow::open(const CommandLineOptions& options, const std::filesystem::path& assets,
                                             const WorldSetup& setup) {
    WindowSettings settings;
    if (!platformFrames().loadsBesideTheContext) {
        pw::StartSteps steps;
        std::unique_ptr<GameWindow> game = begin(options, assets, setup, steps);
        return steps.runAll() ? std::move(game) : nullptr;
    }
    std::unique_ptr<GameWindow> game = make(options, assets, settings);
    // The loading runs on a second thread while this one opens the window and builds the shaders;
    // the log takes lines from both.
    pw::StartSteps loadSteps;
    game->addLoadSteps(setup, loadSteps);
    bool ready = true;
    std::thread loading([&loadSteps, &ready] {
        pw::Tracked::claimTable();
        ready = loadSteps.runAll();
    });
    const bool drawing = game->openWindow(settings);
    loading.join();
    pw::Tracked::claimTable();
    if (!drawing || !ready) return nullptr;
    game->finishOpening();
    return game;
}

std::unique_ptr<GameWindow> GameWindow::begin(const CommandLineOptions& options, const std::filesystem::path& assets,
                                              const WorldSetup& setup, pw::StartSteps& steps) {
    WindowSettings settings;
    std::unique_ptr<GameWindow> game = make(options, assets, settings);
    GameWindow* const g = game.get();
    steps.add("window", [g, settings] { return (g->_window = openPlatformWindow(settings)) != nullptr; });
    // The shaders' outcome is asked for last: their compile goes on beside the world's steps.
    steps.add("shaders", [g] { return g->_renderer.startShaders(), true; });
    g->addLoadSteps(setup, steps);
    steps.add("shaders built", [g] { return g->_renderer.finishShaders(); });
    steps.add("attach", [g] { return g->finishOpening(), true; });
    return game;
}

bool GameWindow::frame() {
    if (_window->closeRequested() || _world.quitRequested()) return false;
    _window->pollEvents();
    _world.step(_delta);
    const pw::Vec2 size = _window->framebufferSize();
    const int width = static_cast<int>(size.x), height = static_cast<int>(size.y);
    if (width > 0 && height > 0 && drawsThisFrame()) {
        _renderer.renderToWindow(_world, width, height);
        if (platformFrames().pacesItsFrames) _renderer.lastFrame().mark();
    }
    _window->setSwapInterval(_world.clock().vSyncCount);
    _window->swapBuffers();
    // The pacer holds the frame to the target rate either way; a fixed step only fixes game time.
    const float measured = _pacer.endFrame(platformFrames().pacesItsFrames ? 0 : _world.clock().targetFrameRate);
    _delta = _fixedStep ? FIXED_DELTA : measured;
    return true;
}

// Where the browser paces the frames, a frame is drawn only once the GPU has finished the last one
// (or after a few held back, should its fence never pass): the game goes on meanwhile, and the page's
// thread never waits behind a queue of frames. The desktop's swap paces its frames itself.
bool GameWindow::drawsThisFrame() {
    if (!platformFrames().pacesItsFrames || _renderer.lastFrame().passed() || _framesHeld >= MOST_FRAMES_HELD) {
        _framesHeld = 0;
        return true;
    }
    ++_framesHeld;
    return false;
}

bool GameWindow::screenshot(const std::filesystem::path& path) {
    const pw::Vec2 size = _window->framebufferSize();
    const int width = static_cast<int>(size.x), height = static_cast<int>(size.y);
    // A window folded away has no size: the last image drawn is all there is.
    if (width > 0 && height > 0) _renderer.render(_world, width, height);
    return _renderer.screenshot(path);
}

} // namespace pw::app
