#pragma once
// One running game: a world with every component type known, assets and scenes read from the
// assets folder, the preferences store opened in the user's data folder, and the scene "Game"
// loaded. The headless program, the replays, the autoplay, the tests and the window all start the
// game through here, so they all run the same start-up.

#include "engine/core/World.h"
#include "engine/audio/AudioBackend.h"
#include "engine/core/StartSteps.h"
#include "engine/core/PrefsBackend.h"
#include "engine/core/Result.h"
#include "game/data/SharedPose.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace GameAssets::Scripts::GameModel {
class Level;
}

namespace pw::app {

/// Makes the pose a run plays instead of the saved level, given the first level (whose template a
/// pose level is built on); an error line when there is none to play.
using PoseSource = std::function<pw::Result<GameAssets::Scripts::GameModel::SharedPose>(const GameAssets::Scripts::GameModel::Level& first)>;

/// The game's folder under the user's data home, and its log file there.
inline constexpr const char* kDataFolderName = "posewise";
inline constexpr const char* kLogFileName = "posewise.log";

struct GameSettings {
    /// The folder holding scenes/, templates/, levels/ ... (the program takes AssetFolder's answer).
    std::filesystem::path assetsFolder;
    /// The user data folder; empty takes $XDG_DATA_HOME/posewise (or ~/.local/share/posewise).
    std::optional<std::filesystem::path> dataDir;
    /// Where the preferences live instead of the data folder's file (tests and benchmarks keep
    /// them in memory); empty opens the file.
    std::shared_ptr<pw::PrefsBackend> prefsBackend;
    /// The scene the game starts with.
    std::string scene = "Game";
    /// The world's random seed; empty takes one from the clock. Either way the log names it.
    std::optional<std::uint32_t> seed;
    /// Where sound goes; empty keeps the silent backend that records what it is told.
    std::shared_ptr<pw::AudioBackend> audioBackend;
    /// A pose to play as a level instead of the saved one (a shared code, the pose of the day);
    /// playing it never changes the player's progress.
    PoseSource pose;
    /// The studio opens as soon as the scene is up (posewise --edit).
    bool openStudio = false;
    /// For the pose of the day: its date ("YYYY-MM-DD"), under which its best stars are kept.
    std::string dailyDate;
    /// A line shown on screen once the scene is up (a pose code that could not be played).
    std::string notice;

    /// The data folder these settings name.
    std::filesystem::path dataFolder() const;
};

class GameSession {
public:
    /// Seconds of one frame when stepping with a fixed delta (headless, replays, --fixed-step).
    static constexpr float FIXED_STEP = 1.0f / 120.0f;

    /// Prepares a world that someone else steps (the window): types, assets, preferences, scene.
    /// False when the scene cannot be loaded (the reason is logged).
    static bool prepare(pw::World& world, const GameSettings& settings);
    /// The same start-up as steps to run later, in order (the page runs them between its frames).
    static void addSteps(pw::World& world, std::shared_ptr<const GameSettings> settings, pw::StartSteps& steps);

    explicit GameSession(GameSettings settings);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    /// Loads the first scene; false (logged) when it cannot be built.
    bool start();
    /// One frame of FIXED_STEP seconds.
    void step();
    /// `frames` frames of FIXED_STEP seconds.
    void steps(int frames);

    pw::World& world() { return *_world; }
    /// Flushes what is left; false when this or any earlier save of the run failed.
    bool finishSaving();
    std::uint64_t frame() const { return _world->clock().frameCount; }

private:
    GameSettings _settings;
    std::unique_ptr<pw::World> _world;
};

} // namespace pw::app
