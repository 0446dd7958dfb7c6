// One save of the player's record as every setter does it: serialise the record to JSON, encrypt
// it (with the 1000-iteration key derivation), store it and flush the preferences file to disk in
// a temporary folder. Reported in microseconds per save.

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/storage/FilePrefsBackend.h"
#include "engine/core/PrefsStore.h"
#include "game/data/UserDataManager.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

using GameAssets::Scripts::GameManager::UserDataManager;

void BM_SaveRecord(benchmark::State& state) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("posewise-bench-save-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    pw::Log::setEcho(false);
    {
        pw::World world;
        world.prefs().open(std::make_shared<pw::FilePrefsBackend>(folder));
        UserDataManager& data = world.createObject("Data").addComponent<UserDataManager>();
        bool music = true;
        for (auto _ : state) {
            music = !music;
            data.SetMusic(music);
            pw::Log::clear();  // the log keeps every line; keep it from growing through the run
        }
        benchmark::DoNotOptimize(data.userDataSave.music);
    }
    std::filesystem::remove_all(folder);
}

BENCHMARK(BM_SaveRecord)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
