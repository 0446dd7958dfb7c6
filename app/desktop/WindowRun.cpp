/*
 * Opens the game window and runs its frames until frame() returns false or the frame limit is
 * reached, then turns the outcome into an exit code.
 */
#include "app/platform/Platform.h"
#include "app/window/GameWindow.h"

namespace pw::app {

int runWindow(const CommandLineOptions& options, const std::filesystem::path& assets, const WorldSetup& setup) {
    const std::unique_ptr<GameWindow> game = GameWindow::open(options, assets, setup);
    if (!game) return 1;
    // Without --frames a screenshot is taken of the first frame.
    const int lastFrame = options.frames.value_or(options.screenshot ? 1 : 0);
    for (int frame = 1; game->frame(); ++frame) {
        // A lastFrame of 0 sets no limit.
        if (lastFrame > 0 && frame >= lastFrame) {
            return options.screenshot && !game->screenshot(*options.screenshot) ? 1 : 0;
        }
    }
    return 0;
}

} // namespace pw::app
