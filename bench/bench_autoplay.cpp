// A whole shipped level played headless by the autoplay, through the real scene start-up and the
// real input path: frames per second of simulated play (wall clock over everything: start-up,
// autoplay and world steps), and the cost of one frame of the game itself (world steps only) in µs.
//   bench_autoplay [benchmark flags]        the argument is the level, 0-based

#include "app/GameSession.h"
#include "app/autoplay/Autoplay.h"
#include "app/replay/PointerDriver.h"
#include "engine/core/Log.h"
#include "engine/storage/MemoryPrefsBackend.h"
#include "engine/storage/PrefsStore.h"
#include "game/data/UserDataManager.h"
#include "support/TempFolder.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <sstream>

namespace {

using GameAssets::Scripts::GameManager::UserDataManager;
using posewise::app::GameSession;
using posewise::app::GameSettings;

void BM_AutoplayLevel(benchmark::State& state) {
    pw::Log::setEcho(false);
    const int level = static_cast<int>(state.range(0));
    std::uint64_t frames = 0;
    std::chrono::nanoseconds stepping{0};
    for (auto _ : state) {
        pw::PrefsStore store(std::make_shared<pw::MemoryPrefsBackend>());
        UserDataManager::UseStore(&store);
        GameSettings settings;
        const posewise::test::TempFolder data("posewise-bench");
        settings.dataDir = data.path();
        GameSession session(settings);
        if (!session.start()) {
            state.SkipWithError("the game scene did not load");
            break;
        }
        for (int i = 0; i < level; ++i) UserDataManager::Instance()->LevelUp();
        if (level > 0 && !session.world().loadSceneNow("Game")) {
            state.SkipWithError("the level did not load");
            break;
        }
        posewise::app::PointerDriver driver(session.world(), [&] {
            const auto before = std::chrono::steady_clock::now();
            session.step();
            stepping += std::chrono::steady_clock::now() - before;
            ++frames;
            return true;
        });
        std::ostringstream out;
        posewise::app::Autoplay autoplay(session.world(), driver, out);
        if (autoplay.run(1) != 0) {
            state.SkipWithError("the autoplay did not finish the level");
            break;
        }
        UserDataManager::UseStore(nullptr);
        pw::Log::clear();
    }
    UserDataManager::UseStore(nullptr);
    if (frames == 0) return;
    const double perFrame = std::chrono::duration<double, std::micro>(stepping).count() / static_cast<double>(frames);
    state.counters["frames_per_second"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    state.counters["frames_per_level"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
    state.counters["game_us_per_frame"] = perFrame;
}
BENCHMARK(BM_AutoplayLevel)->DenseRange(0, 4)->Iterations(2)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
