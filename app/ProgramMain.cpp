#include "app/ProgramMain.h"

#include "app/AssetFolder.h"
#include "app/DataFolderClaim.h"
#include "app/GameSession.h"
#include "app/ScratchDataFolder.h"
#include "app/audio/AudioOutput.h"
#include "app/SceneCatalog.h"
#include "app/TerminalText.h"
#include "app/autoplay/Autoplay.h"
#include "app/autoplay/PoseProof.h"
#include "app/replay/PointerDriver.h"
#include "app/replay/ReplayRunner.h"
#include "app/replay/ReplayScript.h"
#include "app/platform/Platform.h"
#include "app/window/GameWindow.h"

#include "engine/core/Log.h"
#include "game/data/PoseCode.h"
#include "game/gameplay/DailyPose.h"

#include <csignal>
#include <iostream>
#include <optional>
#include <ostream>
#include <vector>

namespace pw::app {

int runMain(int argc, char** argv) {
    const std::vector<const char*> args(argv, argv + argc);
    return runMain(args, std::cout, std::cerr);
}

namespace {

bool playedByAPerson(const CommandLineOptions& options) {
    return !options.headless && !options.autoplay && !options.replay && platformDisplayAvailable();
}

} // namespace

int runMain(std::span<const char* const> args, std::ostream& out, std::ostream& err) {
    // A write past the file-size limit fails like any other instead of killing the game mid-save.
    std::signal(SIGXFSZ, SIG_IGN);
    const CommandLineResult parsed = parseCommandLine(args);
    if (const auto* error = std::get_if<CommandLineError>(&parsed)) {
        err << TerminalText::printable(error->message) << '\n';
        return 2;
    }
    const auto& options = std::get<CommandLineOptions>(parsed);
    if (options.showHelp) {
        out << usageText();
        return 0;
    }
    if (options.listScenes) {
        out << sceneListText();
        return 0;
    }
    if (options.showVersion) {
        out << "posewise " << POSEWISE_VERSION << '\n';
        return 0;
    }
    // A bad code stops a scripted run before anything starts, as a bad flag does; a player in the
    // window (or a page opened from a link) gets the game's title with the line on screen.
    if (options.playCode) {
        const auto read = GameAssets::Scripts::GameModel::PoseCode::Read(*options.playCode);
        if (!read) {
            err << "posewise: --play-code: " << TerminalText::printable(read.error()) << '\n';
            if (!playedByAPerson(options)) return 2;
        }
    }
    const pw::Result<std::filesystem::path> assets =
        AssetFolder::find(options.assets, AssetFolder::programFolder(args.empty() ? "posewise" : args[0]));
    if (!assets) {
        err << assets.error() << '\n';
        return 1;
    }
    if (!options.headless && platformDisplayAvailable()) return runWindowed(options, assets.value(), out, err);
    if (options.screenshot) {
        err << "posewise: --screenshot needs a display, and neither DISPLAY nor WAYLAND_DISPLAY is set\n";
        return 1;
    }
    if (!options.headless) err << "posewise: no display (neither DISPLAY nor WAYLAND_DISPLAY is set), so the game runs headless\n";
    return runHeadless(options, assets.value(), out, err);
}

namespace {

// A bad script fails before anything runs: exit code 2 with its message.
bool loadScript(const CommandLineOptions& options, std::optional<std::vector<ReplayCommand>>& script, std::ostream& err) {
    if (!options.replay) return true;
    pw::Result<std::vector<ReplayCommand>> loaded = ReplayScript::load(options.replay->string());
    if (!loaded) {
        err << TerminalText::printable(loaded.error()) << '\n';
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
        if (outcome.exitCode != 0) err << TerminalText::printable(outcome.message) << '\n';
        return outcome.exitCode;
    }
    if (options.autoplay) {
        Autoplay autoplay(world, driver, out);
        if (options.aimError) autoplay.aimError(*options.aimError);
        if (options.shots && screenshot) {
            const std::filesystem::path folder = *options.shots;
            autoplay.onMoment([folder, screenshot](int level, const std::string& moment) {
                std::error_code ignored;
                std::filesystem::create_directories(folder, ignored);
                screenshot(folder / ("level" + std::to_string(level) + "-" + moment + ".png"));
            });
        }
        // A pose is one level; the scene after it is the player's own.
        return autoplay.run(options.playCode || options.daily ? std::optional<int>(1) : options.levels);
    }
    while (driver.wait(1)) {
    }
    return 0;
}

// The autoplay and replays play into a folder of their own unless told where, so that they never
// move the player's progress.
bool playsOnItsOwn(const CommandLineOptions& options) { return !options.dataDir && (options.autoplay || options.replay); }

// Empty (after saying why) when the run needs a scratch folder and cannot have one.
std::optional<GameSettings> settingsFrom(const CommandLineOptions& options, const std::filesystem::path& assets,
                                         std::optional<ScratchDataFolder>& scratch, std::ostream& err) {
    GameSettings settings;
    settings.assetsFolder = assets;
    settings.dataDir = options.dataDir;
    settings.seed = options.seed;
    if (playsOnItsOwn(options)) {
        scratch.emplace();
        if (!scratch->path()) {
            err << "posewise: no temporary folder to keep this run's data in; pass --data-dir DIR\n";
            return std::nullopt;
        }
        settings.dataDir = scratch->path();
    }
    if (options.scene) settings.scene = std::string(findScene(*options.scene)->file);
    settings.openStudio = options.edit;
    if (options.playCode) {
        auto read = GameAssets::Scripts::GameModel::PoseCode::Read(*options.playCode);
        if (read) {
            const GameAssets::Scripts::GameModel::SharedPose pose = read.value();
            settings.pose = [pose](const GameAssets::Scripts::GameModel::Level&) { return pw::Result(pose); };
        } else {
            settings.notice = read.error();
        }
    }
    if (options.daily) {
        using GameAssets::Scripts::GamePlay::DailyPose;
        const auto date = options.dailyDate ? *DailyPose::ParseDate(*options.dailyDate) : PoseProof::Today();
        pw::Result<PoseSource> daily = PoseProof::Daily(assets, date);
        if (!daily) {
            err << "posewise: " << daily.error() << '\n';
            return std::nullopt;
        }
        settings.pose = std::move(daily.value());
        settings.dailyDate = DailyPose::DateText(date);
    }
    return settings;
}

// The engine's lines go to the data folder's log file for the length of one run; the terminal
// gets its warnings and errors (everything with --verbose).
class RunLog {
public:
    // Needs the settings as settingsFrom leaves them, so that a run with scratch data also logs
    // into its scratch folder.
    RunLog(const CommandLineOptions& options, const GameSettings& settings) {
        pw::Log::setVerbose(options.verbose);
        pw::Log::openFile(settings.dataFolder() / kLogFileName);
    }
    // Verbose is a setting of the shared log and not of this object, so it is put back for a later
    // run in the same process.
    ~RunLog() {
        pw::Log::closeFile();
        pw::Log::setVerbose(false);
    }
    RunLog(const RunLog&) = delete;
    RunLog& operator=(const RunLog&) = delete;
};

} // namespace

int runWindowed(const CommandLineOptions& options, const std::filesystem::path& assets, std::ostream& out,
                std::ostream& err) {
    std::optional<ScratchDataFolder> scratch;
    std::optional<GameSettings> settings = settingsFrom(options, assets, scratch, err);
    if (!settings) return 1;
    DataFolderClaim claim;
    if (int refused = 0; !claim.claim(settings->dataFolder(), err, refused)) return refused;
    const RunLog log(options, *settings);
    // Shared by the steps, which the page runs after this function has returned.
    auto shared = std::make_shared<GameSettings>(std::move(*settings));
    const WorldSetup setup = [shared](pw::World& world, pw::StartSteps& steps) {
        steps.add("audio", [shared] { return shared->audioBackend = openDeviceAudio(shared->assetsFolder), true; });
        GameSession::addSteps(world, shared, steps);
    };
    if (!options.replay && !options.autoplay) return runWindow(options, assets, setup);
    std::optional<std::vector<ReplayCommand>> script;
    if (!loadScript(options, script, err)) return 2;
    const std::unique_ptr<GameWindow> game = GameWindow::open(options, assets, setup);
    if (!game) return 1;
    return drive(options, script, game->world(), [&game] { return game->frame(); },
                 [&game](const std::filesystem::path& path) { return game->screenshot(path); }, out, err);
}

int runHeadless(const CommandLineOptions& options, const std::filesystem::path& assets, std::ostream& out,
                std::ostream& err) {
    std::optional<std::vector<ReplayCommand>> script;
    if (!loadScript(options, script, err)) return 2;
    std::optional<ScratchDataFolder> scratch;
    std::optional<GameSettings> settings = settingsFrom(options, assets, scratch, err);
    if (!settings) return 1;
    DataFolderClaim claim;
    if (int refused = 0; !claim.claim(settings->dataFolder(), err, refused)) return refused;
    const RunLog log(options, *settings);
    std::unique_ptr<AudioRecorder> recorder;
    if (options.audioOut) {
        std::string why;
        recorder = AudioRecorder::open(settings->assetsFolder, why);
        if (!recorder) {
            err << "posewise: --audio-out cannot record: " << why << '\n';
            return 1;
        }
        settings->audioBackend = recorder->backend();
    }
    GameSession session(*settings);
    if (!session.start()) return 1;
    const int code = drive(options, script, session.world(), [&session, &recorder] {
        session.step();
        if (recorder) recorder->catchUp(session.world());
        return true;
    },
                           {}, out, err);
    if (recorder) {
        if (const std::string failed = recorder->write(*options.audioOut); !failed.empty()) {
            err << failed << '\n';
            return code != 0 ? code : 1;
        }
    }
    // A run that could not store the progress it made has not succeeded, whatever it played.
    if (!session.finishSaving()) {
        err << "posewise: progress was not saved (see the lines above)\n";
        return code == 0 ? 1 : code;
    }
    return code;
}

} // namespace pw::app
