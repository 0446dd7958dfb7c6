#include "app/platform/Platform.h"
#include "app/window/GameWindow.h"

#include <emscripten/emscripten.h>

namespace pw::app {
namespace {

// A page cannot close itself; quitting the game starts the page again at the title once the saves
// are in the browser's storage.
EM_JS(void, posewise_start_again, (), {
    Module.posewiseSaves.persist();
    Module.posewiseSaves.whenCopied(function () { location.reload(); });
});

void browserFrame(void* window) {
    auto* game = static_cast<GameWindow*>(window);
    if (game->frame()) return;
    emscripten_cancel_main_loop();
    posewise_start_again();
}

} // namespace

// A page cannot loop: the browser calls for every frame it shows. The game outlives this function
// (the page's runtime stays when the program returns), so it is handed to the browser's loop.
int runWindow(const CommandLineOptions& options, const std::filesystem::path& assets, const WorldSetup& setup) {
    std::unique_ptr<GameWindow> game = GameWindow::open(options, assets, setup);
    if (!game) return 1;
    emscripten_set_main_loop_arg(browserFrame, game.release(), 0, EM_FALSE);
    return 0;
}

} // namespace pw::app
