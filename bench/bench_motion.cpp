// Cost of one world frame with 1,000 running tweens and 1,000 tasks waiting on the next frame, and
// proof that the frame path allocates nothing in steady state: every operator new is counted, and
// the count per frame is reported as the counter "allocs/frame" (it must read 0).

#include "engine/core/World.h"
#include "engine/motion/Tweens.h"
#include "engine/tasks/Tasks.h"
#include "engine/tasks/Wait.h"

#include "CountingAllocator.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>


namespace {

constexpr int kTweens = 1000;
constexpr int kWaits = 1000;
constexpr float kDelta = 1.0f / 120.0f;

pw::DetachedTask everyFrame(long& resumes) {
    for (;;) {
        co_await pw::waitNextFrame();
        ++resumes;
    }
}

void populate(pw::World& world, std::vector<float>& values, long& resumes, int tweens, int waits) {
    pw::Tweens& t = world.system<pw::Tweens>();
    for (int i = 0; i < tweens; ++i) {
        float* v = &values[static_cast<std::size_t>(i)];
        t.animate<float>(nullptr, [v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 0.5f + 0.001f * static_cast<float>(i))
            .setEase(pw::Ease::InOutSine)
            .setLoops(-1);
    }
    pw::Tasks& tasks = world.system<pw::Tasks>();
    for (int i = 0; i < waits; ++i) tasks.run(everyFrame(resumes));
}

void frames(benchmark::State& state, int tweens, int waits) {
    pw::World world;
    world.clock().fixedDeltaTime = 10.0f;  // this measures motion, not physics
    std::vector<float> values(static_cast<std::size_t>(kTweens), 0.0f);
    long resumes = 0;
    const std::size_t beforeSetup = bench::allocationCount.load();
    populate(world, values, resumes, tweens, waits);
    // Shows the counter is live: making tweens and task frames does allocate.
    state.counters["allocs/setup"] = benchmark::Counter(static_cast<double>(bench::allocationCount.load() - beforeSetup));
    for (int i = 0; i < 240; ++i) world.step(kDelta);  // lists reach their working size

    const std::size_t before = bench::allocationCount.load();
    for (auto _ : state) {
        world.step(kDelta);
        benchmark::DoNotOptimize(values.data());
    }
    const std::size_t allocations = bench::allocationCount.load() - before;
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    state.counters["resumes/frame"] =
        benchmark::Counter(static_cast<double>(resumes) / static_cast<double>(state.iterations() + 240));
}

void BM_FrameWithTweensAndWaits(benchmark::State& state) { frames(state, kTweens, kWaits); }
void BM_FrameWithTweens(benchmark::State& state) { frames(state, kTweens, 0); }
void BM_FrameWithWaits(benchmark::State& state) { frames(state, 0, kWaits); }
void BM_EmptyFrame(benchmark::State& state) { frames(state, 0, 0); }

BENCHMARK(BM_FrameWithTweensAndWaits)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameWithTweens)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameWithWaits)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
