#include "app/platform/Platform.h"
#include "app/window/GameWindow.h"

#include "engine/core/Log.h"

#include <emscripten/emscripten.h>

#include <chrono>

namespace pw::app {
namespace {

// A page cannot close itself; quitting the game starts the page again at the title once the saves
// are in the browser's storage.
EM_JS(void, posewise_start_again, (), {
    Module.posewiseSaves.persist();
    Module.posewiseSaves.whenCopied(function () { location.reload(); });
});

// The page's loading note stays until the game's first frame is on the canvas.
EM_JS(void, posewise_first_frame_shown, (), {
    var note = document.getElementById('status');
    if (note) note.remove();
});

EM_JS(void, posewise_start_failed, (), {
    var note = document.getElementById('status');
    if (note) note.textContent = 'Posewise could not start.';
});

// A turn of the start runs steps for about this long, then gives the page back: its own work
// (input, the loading note, the downloads' callbacks) never waits behind the whole start-up.
constexpr std::chrono::milliseconds START_TURN{4};

struct StartingGame {
    std::unique_ptr<GameWindow> game;
    pw::StartSteps steps;
    bool shown = false;
};

void browserFrame(void* arg) {
    auto* starting = static_cast<StartingGame*>(arg);
    if (starting->steps.state() == pw::StartSteps::State::Going) {
        const pw::StartSteps::State state = starting->steps.runFor(START_TURN);
        if (state == pw::StartSteps::State::Failed) {
            pw::Log::error("page: [start] the step \"" + starting->steps.current() + "\" failed");
            emscripten_cancel_main_loop();
            posewise_start_failed();
        } else if (state == pw::StartSteps::State::Done) {
            // From now on a turn is a frame the browser shows.
            emscripten_set_main_loop_timing(EM_TIMING_RAF, 1);
        }
        return;
    }
    if (!starting->game->frame()) {
        emscripten_cancel_main_loop();
        posewise_start_again();
        return;
    }
    if (!starting->shown) {
        starting->shown = true;
        posewise_first_frame_shown();
    }
}

} // namespace

// A page cannot loop: the browser calls back, first for each turn of the start (as soon as the page
// has handled what came in meanwhile, not at the next frame), then for every frame it shows. The
// game outlives this function (the page's runtime stays when the program returns).
int runWindow(const CommandLineOptions& options, const std::filesystem::path& assets, const WorldSetup& setup) {
    auto* starting = new StartingGame;
    starting->game = GameWindow::begin(options, assets, setup, starting->steps);
    emscripten_set_main_loop_arg(browserFrame, starting, 0, EM_FALSE);
    emscripten_set_main_loop_timing(EM_TIMING_SETIMMEDIATE, 0);
    return 0;
}

} // namespace pw::app
