#include "app/GameSession.h"

#include "app/autoplay/PoseProof.h"
#include "app/platform/Platform.h"

#include "engine/assets/AssetFiles.h"
#include "engine/audio/SoundPlayback.h"
#include "engine/core/Log.h"
#include "engine/core/RandomSource.h"
#include "engine/platform/HapticsAccess.h"
#include "engine/platform/WebAccess.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PosixFileSystem.h"
#include "engine/core/PrefsStore.h"
#include "game/GameComponents.h"
#include "game/core/LevelChoice.h"
#include "game/data/LevelManager.h"
#include "game/gameplay/DailyPoseMaker.h"
#include "game/gameplay/PoseLevel.h"
#include "game/gameplay/PosePick.h"
#include "game/gameplay/PoseProver.h"
#include "game/gameplay/StudioDraft.h"
#include "game/data/PoseLevelFile.h"
#include "game/data/SavedPoses.h"
#include "game/data/GameStartSteps.h"
#include "game/helpers/SpawnerHelper.h"

#include <chrono>
#include <cstdint>
#include <string>

namespace pw::app {
namespace {

void registerTypes() { GameAssets::Scripts::RegisterGameComponents(); }

std::uint32_t clockSeed() {
    const auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(ticks) ^ (static_cast<std::uint64_t>(ticks) >> 32));
}

/// Game seconds a notice stays on screen: long enough to read a line twice.
constexpr float NOTICE_SECONDS = 6.0f;

// The scene is built again once the pose is picked, so that its level manager creates the pose's level.
bool pickPose(pw::World& world, const GameSettings& settings) {
    using namespace GameAssets::Scripts;
    const auto* levels = GameManager::LevelManager::Instance(world);
    const auto first = levels ? levels->FirstLevel() : nullptr;
    if (!first) {
        pw::Log::error("game: [" + settings.scene + "] no level to build a pose on");
        return false;
    }
    const pw::Result<GameModel::SharedPose> pose = settings.pose(*first);
    if (!pose) {
        pw::Log::error(pose.error());
        return false;
    }
    const pw::Result<bool> picked = GamePlay::PosePick::Pick(
        world, pose.value(), settings.dailyDate.empty() ? GameManager::PoseOrigin::Shared : GameManager::PoseOrigin::Daily,
        settings.dailyDate);
    if (!picked) {
        pw::Log::error(picked.error());
        return false;
    }
    return world.loadSceneNow(settings.scene);
}

// Everything the scene's components reach for as they are created: types, seed, files, services.
pw::AssetFiles& prepareWorld(pw::World& world, const GameSettings& settings) {
    registerTypes();
    const std::uint32_t seed = settings.seed.value_or(clockSeed());
    world.system<pw::RandomSource>().seed(seed);
    pw::Log::info("game: [random] seed " + std::to_string(seed) + " (--seed " + std::to_string(seed) + " repeats the draws)");
    // The player's saved poses are levels too, read by the same loader under "yours/".
    using GameAssets::Scripts::GameModel::PoseLevelFile;
    const std::filesystem::path poses = settings.dataFolder() / PoseLevelFile::FOLDER;
    const std::shared_ptr<pw::AssetFiles> files = pw::AssetFiles::install(world, settings.assetsFolder);
    files->mount(PoseLevelFile::MOUNT, poses);
    world.system<GameAssets::Scripts::GameModel::SavedPoses>().Open(pw::PosixFileSystem::instance(), poses, platformKeepDataFiles);
    // The studio's poses are proved as the pose of the day is: by the autoplay, in a world of their own.
    world.system<GameAssets::Scripts::GamePlay::PoseProver>().SetProof(
        [assets = settings.assetsFolder](const GameAssets::Scripts::GameModel::SharedPose& pose) {
            return PoseProof::Finishes(assets, [pose](const GameAssets::Scripts::GameModel::Level&) { return pw::Result(pose); });
        });
    world.system<pw::WebAccess>().setClient(platformHttpClient());
    world.system<pw::HapticsAccess>().setPlatform(platformHaptics());
    // The title's pose of the day is proved by the autoplay, as --daily's is.
    world.system<GameAssets::Scripts::GamePlay::DailyPoseMaker>().SetMaker(
        [assets = settings.assetsFolder](std::chrono::year_month_day date, const GameAssets::Scripts::GameModel::Level& first)
            -> pw::Result<GameAssets::Scripts::GameModel::SharedPose> {
            pw::Result<PoseSource> daily = PoseProof::Daily(assets, date);
            if (!daily) return pw::Error{daily.error()};
            return daily.value()(first);
        });
    world.prefs().open(settings.prefsBackend ? settings.prefsBackend : platformPrefsBackend(settings.dataFolder()));
    if (settings.openStudio) world.system<GameAssets::Scripts::GamePlay::StudioDraft>().openAtStart = true;
    // Before the scene: its audio manager starts the music as it is created.
    if (settings.audioBackend) world.system<pw::SoundPlayback>().setBackend(settings.audioBackend);
    return *files;
}

bool buildScene(pw::World& world, const GameSettings& settings) {
    if (world.loadSceneNow(settings.scene)) return true;
    pw::Log::error("game: [" + settings.scene + "] the scene could not be loaded from " + settings.assetsFolder.string());
    return false;
}

} // namespace

bool GameSession::prepare(pw::World& world, const GameSettings& settings) {
    pw::StartSteps steps;
    addSteps(world, std::make_shared<const GameSettings>(settings), steps);
    return steps.runAll();
}

void GameSession::addSteps(pw::World& world, std::shared_ptr<const GameSettings> settings, pw::StartSteps& steps) {
    pw::World* const w = &world;
    // The scene's files are read a step each before it is built from them.
    steps.add("world", [w, settings, s = &steps] { return prepareWorld(*w, *settings).addReadingSteps(settings->scene, *s), true; });
    GameAssets::Scripts::GameManager::AddGameStartSteps(world, steps);
    steps.add("scene", [w, settings] { return buildScene(*w, *settings); });
    steps.add("pose", [w, settings] { return !settings->pose || pickPose(*w, *settings); });
    steps.add("notice", [w, settings] {
        if (!settings->notice.empty())
            GameAssets::Scripts::GameHelper::SpawnerHelper::CreateToast(*w, settings->notice, NOTICE_SECONDS);
        return true;
    });
}

std::filesystem::path GameSettings::dataFolder() const { return pw::DataFolder::resolve(kDataFolderName, dataDir); }

GameSession::GameSession(GameSettings settings) : _settings(std::move(settings)), _world(std::make_unique<pw::World>()) {}

// The world's store outlives its scenes and flushes what is left when the world goes, so nothing
// of the run is lost.
GameSession::~GameSession() = default;

bool GameSession::start() { return prepare(*_world, _settings); }

bool GameSession::finishSaving() {
    pw::PrefsStore& store = _world->prefs();
    const bool flushed = store.flush();
    return flushed && store.failedFlushes() == 0;
}

void GameSession::step() { _world->step(FIXED_STEP); }

void GameSession::steps(int frames) {
    for (int i = 0; i < frames; ++i) step();
}

} // namespace pw::app
