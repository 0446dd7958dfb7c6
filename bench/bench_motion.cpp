// Cost of one world frame with running tweens and tasks waiting on the next frame, 1,000 to 100,000
// of each (the benchmark argument), with the time per item (flat when the growth is linear), and
// proof that the frame path allocates nothing in steady state: every operator new is counted, and
// the count per frame is reported as the counter "allocs/frame" (it must read 0).

#include "engine/core/World.h"
#include "engine/motion/Tweens.h"
#include "engine/tasks/Tasks.h"
#include "engine/tasks/Wait.h"

#include "CountingAllocator.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>


namespace {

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
    std::vector<float> values(static_cast<std::size_t>(tweens), 0.0f);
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
    state.counters["per_item"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * std::max(tweens + waits, 1),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["resumes/frame"] =
        benchmark::Counter(static_cast<double>(resumes) / static_cast<double>(state.iterations() + 240));
}

int size(const benchmark::State& state) { return static_cast<int>(state.range(0)); }
void BM_FrameWithTweensAndWaits(benchmark::State& state) { frames(state, size(state), size(state)); }
void BM_FrameWithTweens(benchmark::State& state) { frames(state, size(state), 0); }
void BM_FrameWithWaits(benchmark::State& state) { frames(state, 0, size(state)); }
void BM_EmptyFrame(benchmark::State& state) { frames(state, 0, 0); }

BENCHMARK(BM_FrameWithTweensAndWaits)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameWithTweens)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameWithWaits)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
