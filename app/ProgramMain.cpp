#include "app/ProgramMain.h"

#include "app/GameSession.h"
#include "app/ScratchDataFolder.h"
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
    if (!options.headless && GlfwWindow::displayAvailable()) return runWindowed(options, out, err);
    if (options.screenshot) {
        err << "posewise: --screenshot needs a display, and neither DISPLAY nor WAYLAND_DISPLAY is set\n";
        return 1;
    }
    if (!options.headless) err << "posewise: no display (neither DISPLAY nor WAYLAND_DISPLAY is set), so the game runs headless\n";
    return runHeadless(options, out, err);
}

namespace {

// A bad script fails before anything runs: exit code 2 with its message.
bool loadScript(const CommandLineOptions& options, std::optional<std::vector<ReplayCommand>>& script, std::ostream& err) {
    if (!options.replay) return true;
    pw::Result<std::vector<ReplayCommand>> loaded = ReplayScript::load(options.replay->string());
    if (!loaded) {
        err << loaded.error() << '\n';
        return false;
    }
    script = std::move(*loaded);
    return true;
}

// Plays the script or the autoplay, or just runs frames, over a world that `step` advances one
// frame at a time (false when the run has to stop).
int drive(const CommandLineOptions& options, const std::optional<std::vector<ReplayCommand>>& script, pw::World& world,
          PointerDriver::StepFrame step, ReplayRunner::Screenshot screenshot, std::ostream& out, std::ostream& err) {
    std::uint64_t frames = 0;
    PointerDriver driver(world, [&step, &frames, &options, &world] {
        const bool going = step() && !world.quitRequested();
        ++frames;
        return going && (!options.frames || frames < static_cast<std::uint64_t>(*options.frames));
    });
    if (script) {
        ReplayRunner runner(world, driver, std::move(screenshot));
        const ReplayOutcome outcome = runner.run(*script, options.replay->string());
        if (outcome.exitCode != 0) err << outcome.message << '\n';
        return outcome.exitCode;
    }
    if (options.autoplay) {
        Autoplay autoplay(world, driver, out);
        if (options.shots && screenshot) {
            const std::filesystem::path folder = *options.shots;
            autoplay.onMoment([folder, screenshot](int level, const std::string& moment) {
                std::error_code ignored;
                std::filesystem::create_directories(folder, ignored);
                screenshot(folder / ("level" + std::to_string(level) + "-" + moment + ".png"));
            });
        }
        return autoplay.run(options.levels);
    }
    while (driver.wait(1)) {
    }
    return 0;
}

// The autoplay and replays play into a folder of their own unless told where, so that they never
// move the player's progress.
bool playsOnItsOwn(const CommandLineOptions& options) { return !options.dataDir && (options.autoplay || options.replay); }

// Empty (after saying why) when the run needs a scratch folder and cannot have one.
std::optional<GameSettings> settingsFrom(const CommandLineOptions& options, std::optional<ScratchDataFolder>& scratch,
                                         std::ostream& err) {
    GameSettings settings;
    settings.dataDir = options.dataDir;
    if (playsOnItsOwn(options)) {
        scratch.emplace();
        if (!scratch->path()) {
            err << "posewise: no temporary folder to keep this run's data in; pass --data-dir DIR\n";
            return std::nullopt;
        }
        settings.dataDir = scratch->path();
    }
    return settings;
}

} // namespace

int runWindowed(const CommandLineOptions& options, std::ostream& out, std::ostream& err) {
    std::optional<ScratchDataFolder> scratch;
    const std::optional<GameSettings> settings = settingsFrom(options, scratch, err);
    if (!settings) return 1;
    const WorldSetup setup = [settings](pw::World& world) { return GameSession::prepare(world, *settings); };
    if (!options.replay && !options.autoplay) return runWindow(options, setup);
    std::optional<std::vector<ReplayCommand>> script;
    if (!loadScript(options, script, err)) return 2;
    const std::unique_ptr<GameWindow> game = GameWindow::open(options, setup);
    if (!game) return 1;
    return drive(options, script, game->world(), [&game] { return game->frame(); },
                 [&game](const std::filesystem::path& path) { return game->screenshot(path); }, out, err);
}

int runHeadless(const CommandLineOptions& options, std::ostream& out, std::ostream& err) {
    std::optional<std::vector<ReplayCommand>> script;
    if (!loadScript(options, script, err)) return 2;
    std::optional<ScratchDataFolder> scratch;
    const std::optional<GameSettings> settings = settingsFrom(options, scratch, err);
    if (!settings) return 1;
    GameSession session(*settings);
    if (!session.start()) return 1;
    return drive(options, script, session.world(), [&session] {
        session.step();
        return true;
    },
                 {}, out, err);
}

} // namespace posewise::app
