#include "app/ProgramMain.h"

#include "app/GameSession.h"
#include "app/autoplay/Autoplay.h"
#include "app/replay/PointerDriver.h"
#include "app/replay/ReplayRunner.h"
#include "app/replay/ReplayScript.h"
#include "app/window/GlfwWindow.h"
#include "app/window/WindowRun.h"

#include <iostream>
#include <optional>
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
    // Replays and the autoplay drive the world frame by frame themselves, which the window's loop
    // does not offer yet: they run headless.
    const bool scripted = options.replay || options.autoplay;
    if (!options.headless && !scripted && GlfwWindow::displayAvailable()) {
        GameSettings settings;
        settings.dataDir = options.dataDir;
        return runWindow(options, [settings](pw::World& world) { return GameSession::prepare(world, settings); });
    }
    if (options.screenshot) {
        err << "posewise: --screenshot needs a display, and neither DISPLAY nor WAYLAND_DISPLAY is set\n";
        return 1;
    }
    return runHeadless(options, out, err);
}

int runHeadless(const CommandLineOptions& options, std::ostream& out, std::ostream& err) {
    // A bad script fails before anything runs.
    std::optional<std::vector<ReplayCommand>> script;
    if (options.replay) {
        pw::Result<std::vector<ReplayCommand>> loaded = ReplayScript::load(options.replay->string());
        if (!loaded) {
            err << loaded.error() << '\n';
            return 2;
        }
        script = std::move(*loaded);
    }
    GameSettings settings;
    settings.dataDir = options.dataDir;
    GameSession session(settings);
    if (!session.start()) return 1;

    std::uint64_t frames = 0;
    PointerDriver driver(session.world(), [&session, &frames, &options] {
        session.step();
        ++frames;
        return !options.frames || frames < static_cast<std::uint64_t>(*options.frames);
    });
    if (script) {
        ReplayRunner runner(session.world(), driver);
        const ReplayOutcome outcome = runner.run(*script, options.replay->string());
        if (outcome.exitCode != 0) err << outcome.message << '\n';
        return outcome.exitCode;
    }
    if (options.autoplay) {
        Autoplay autoplay(session.world(), driver, out);
        return autoplay.run(options.levels);
    }
    while (driver.wait(1)) {
    }
    return 0;
}

} // namespace posewise::app
