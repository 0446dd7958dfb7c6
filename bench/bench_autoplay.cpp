// A whole shipped level played headless by the autoplay, through the real scene start-up and the
// real input path. Reports frames per second of simulated play (wall clock over everything: start-up,
// autoplay and world steps), and apart: the start-up of a level, the game's own cost of a posing
// frame (the round is on and a handle is held: the solvers work) and of every other frame, and heap allocations of posing frames (the first
// frames of a round fill kept buffers, so the round's first second is left out of that count).
//   bench_autoplay [benchmark flags]        the argument is the level, 0-based

#include "app/GameSession.h"
#include "app/autoplay/Autoplay.h"
#include "app/replay/PointerDriver.h"
#include "engine/core/Log.h"
#include "game/core/GameManager.h"
#include "game/gameplay/DragControl.h"
#include "game/data/UserDataManager.h"

#include "CountingAllocator.h"
#include "tests/app/LevelSession.h"
#include "tests/support/ShippedSettings.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <sstream>
#include <vector>

namespace {

using GameAssets::Scripts::GameManager::GameManager;
using GameAssets::Scripts::GameManager::UserDataManager;
using pw::app::GameSession;
using pw::app::GameSettings;
using Clock = std::chrono::steady_clock;

constexpr int kWarmFrames = 60;

double micros(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

double median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

// The round reads Playing from its first frame on, pose or not; a frame poses while a handle is held.
bool posing(pw::World& world, const pw::app::PointerDriver& driver) {
    const GameManager* manager = GameManager::Instance(world);
    return driver.held() && manager && manager->IsGameState(GameAssets::Scripts::General::GameState::Playing);
}

void BM_AutoplayLevel(benchmark::State& state) {
    pw::Log::setEcho(false);
    const int level = static_cast<int>(state.range(0));
    std::uint64_t frames = 0;
    std::vector<double> startUps, posingFrames, otherFrames, posingAllocations;
    for (auto _ : state) {
        const auto startBegin = Clock::now();
        GameSettings settings = pw::test::shippedSettings();
        GameSession session(settings);
        if (!session.start()) {
            state.SkipWithError("the game scene did not load");
            break;
        }
        for (int i = 0; i < level; ++i) UserDataManager::Instance(session.world())->LevelUp();
        if (level > 0 && !session.world().loadSceneNow("Game")) {
            state.SkipWithError("the level did not load");
            break;
        }
        startUps.push_back(micros(Clock::now() - startBegin) / 1000.0);
        int roundFrames = 0;  // frames since the round began
        const pw::app::PointerDriver* self = nullptr;
        pw::app::PointerDriver driver(session.world(), [&] {
            const bool wasPosing = posing(session.world(), *self);
            const GameManager* manager = GameManager::Instance(session.world());
            const bool playing = manager && manager->IsGameState(GameAssets::Scripts::General::GameState::Playing);
            const std::uint64_t allocsBefore = bench::allocationCount.load(std::memory_order_relaxed);
            const auto before = Clock::now();
            session.step();
            const double us = micros(Clock::now() - before);
            const std::uint64_t allocs = bench::allocationCount.load(std::memory_order_relaxed) - allocsBefore;
            roundFrames = playing ? roundFrames + 1 : 0;
            (wasPosing ? posingFrames : otherFrames).push_back(us);
            if (wasPosing && roundFrames > kWarmFrames) posingAllocations.push_back(static_cast<double>(allocs));
            ++frames;
            return true;
        });
        self = &driver;
        std::ostringstream out;
        pw::app::Autoplay autoplay(session.world(), driver, out);
        if (autoplay.run(1) != 0) {
            state.SkipWithError("the autoplay did not finish the level");
            break;
        }
        pw::Log::clear();
    }
    if (frames == 0) return;
    state.counters["frames_per_second"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    state.counters["frames_per_level"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
    state.counters["startup_ms"] = median(startUps);
    state.counters["posing_us_median"] = median(posingFrames);
    state.counters["other_us_median"] = median(otherFrames);
    state.counters["posing_frames"] = static_cast<double>(posingFrames.size()) / static_cast<double>(state.iterations());
    // The mean carries the round's events (a restart makes the handles again, the win starts its
    // sequence); the median is the steady frame.
    double allocationSum = 0.0, allocatingFrames = 0.0;
    for (double a : posingAllocations) {
        allocationSum += a;
        allocatingFrames += a > 0.0 ? 1.0 : 0.0;
    }
    const double counted = static_cast<double>(std::max<std::size_t>(posingAllocations.size(), 1));
    state.counters["allocs_posing_mean"] = allocationSum / counted;
    state.counters["allocs_posing_median"] = median(posingAllocations);
    state.counters["posing_frames_allocating"] = allocatingFrames / counted;
}
BENCHMARK(BM_AutoplayLevel)->DenseRange(0, 4)->Iterations(3)->Unit(benchmark::kMillisecond);

// The posing frame alone, held steady: the first level's round is on, its left hand's handle is
// held and swung 40 px to and fro, one step a frame, so the solvers, the measure and the bar work
// every frame. Only the world's step is timed; allocations are counted per frame.
void BM_PosingFrame(benchmark::State& state) {
    pw::Log::setEcho(false);
    pw::app::testing::LevelSession level(0);
    if (!level.started() || !level.startRound()) {
        state.SkipWithError("the round did not start");
        return;
    }
    using GameAssets::Scripts::GamePlay::Player::Player;
    const auto& solvers = Player::Instance(level.world())->inverseKinematics;
    const auto hand = std::find_if(solvers.begin(), solvers.end(), [](const auto& ik) { return ik->object().name() == "LeftHand"; });
    const auto grab = hand == solvers.end() ? std::nullopt : pw::app::ScreenTarget::worldPoint(level.world(), (*hand)->Handle()->transform().position());
    Clock::duration stepped{};
    std::uint64_t allocations = 0;
    pw::app::PointerDriver driver(level.world(), [&] {
        const std::uint64_t before = bench::allocationCount.load(std::memory_order_relaxed);
        const auto start = Clock::now();
        level.session().step();
        stepped = Clock::now() - start;
        allocations += bench::allocationCount.load(std::memory_order_relaxed) - before;
        return true;
    });
    if (!grab || !driver.press(*grab)) {
        state.SkipWithError("no handle to hold");
        return;
    }
    for (int frame = 0; frame < kWarmFrames; ++frame) driver.moveTo(*grab + pw::Vec2{frame % 2 == 0 ? 40.0f : 0.0f, 0.0f}, 1);
    allocations = 0;
    std::vector<double> frames;
    bool out = true;
    for (auto _ : state) {
        out = !out;
        driver.moveTo(*grab + pw::Vec2{out ? 40.0f : 0.0f, 0.0f}, 1);
        state.SetIterationTime(std::chrono::duration<double>(stepped).count());
        frames.push_back(micros(stepped));
    }
    state.counters["frame_us_median"] = median(frames);
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
    pw::Log::clear();
}
BENCHMARK(BM_PosingFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
