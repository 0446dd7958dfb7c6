#include "app/ProgramMain.h"

#include "app/window/GlfwWindow.h"
#include "app/window/WindowRun.h"

#include <iostream>
#include <ostream>
#include <vector>

namespace posewise::app {

int runMain(int argc, char** argv) {
    const std::vector<const char*> args(argv, argv + argc);
    return runMain(args, std::cout, std::cerr);
}

int runMain(std::span<const char* const> args, std::ostream& out, std::ostream& err) {
    const CommandLineResult parsed = parseCommandLine(args);
    if (const auto* error = std::get_if<CommandLineError>(&parsed)) {
        err << error->message << '\n';
        return 2;
    }
    const auto& options = std::get<CommandLineOptions>(parsed);
    if (options.showHelp) {
        out << usageText();
        return 0;
    }
    if (options.showVersion) {
        out << "posewise " << POSEWISE_VERSION << '\n';
        return 0;
    }
    if (!options.headless && GlfwWindow::displayAvailable()) {
        // The game's scene is not wired in yet: the window shows an empty world.
        return runWindow(options, {});
    }
    if (options.screenshot) {
        err << "posewise: --screenshot needs a display, and neither DISPLAY nor WAYLAND_DISPLAY is set\n";
        return 1;
    }
    return runHeadless(options);
}

// The frame count and data folder take effect once the world is stepped here.
int runHeadless([[maybe_unused]] const CommandLineOptions& options) {
    std::cerr << "posewise: headless run (no window yet)\n";
    return 0;
}

} // namespace posewise::app
