#include "app/GameSession.h"

#include "engine/assets/AssetFiles.h"
#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/FilePrefsBackend.h"
#include "engine/storage/PrefsStore.h"
#include "game/GameComponents.h"

namespace posewise::app {
namespace {

void registerTypes() { GameAssets::Scripts::RegisterGameComponents(); }

} // namespace

bool GameSession::prepare(pw::World& world, const GameSettings& settings) {
    registerTypes();
    pw::AssetFiles::install(world, settings.assetsFolder);
    pw::PrefsStore::global().open(std::make_shared<pw::FilePrefsBackend>(pw::DataFolder::resolve(settings.dataDir)));
    if (!world.loadSceneNow(settings.scene)) {
        pw::Log::error("game: [" + settings.scene + "] the scene could not be loaded from " +
                       settings.assetsFolder.string());
        return false;
    }
    return true;
}

GameSession::GameSession(GameSettings settings) : _settings(std::move(settings)), _world(std::make_unique<pw::World>()) {}

// The world goes first, while the store it writes to is still open; the store then flushes what
// is left, so nothing of the run is lost.
GameSession::~GameSession() {
    _world.reset();
    pw::PrefsStore::global().flush();
}

bool GameSession::start() { return prepare(*_world, _settings); }

bool GameSession::finishSaving() {
    pw::PrefsStore& store = pw::PrefsStore::global();
    const bool flushed = store.flush();
    return flushed && store.failedFlushes() == 0;
}

void GameSession::step() { _world->step(FIXED_STEP); }

void GameSession::steps(int frames) {
    for (int i = 0; i < frames; ++i) step();
}

} // namespace posewise::app
