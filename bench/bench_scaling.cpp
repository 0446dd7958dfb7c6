// How the frame grows with the size of the world: objects with a per-frame call, the depth of a
// parent chain, and interface rectangles under a canvas. Each case takes its size as the benchmark
// argument and reports the time per item, which stays flat when the growth is linear.
//   bench_scaling [benchmark flags]          e.g. --benchmark_filter=Depth

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiLayoutGroup.h"
#include "engine/ui/UiRect.h"

#include "CountingAllocator.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

constexpr float kDelta = 1.0f / 60.0f;

// The least a script does in a frame: it touches its own transform.
class Spinner : public pw::Component {
protected:
    void everyFrame() override { transform().setLocalPosition(transform().localPosition() + pw::Vec3(0.0f, 0.001f, 0.0f)); }
};

void perItem(benchmark::State& state, std::int64_t items, std::uint64_t allocationsBefore) {
    state.counters["per_item"] = benchmark::Counter(static_cast<double>(state.iterations()) * static_cast<double>(items),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs/frame"] = static_cast<double>(bench::allocationCount.load() - allocationsBefore) /
                                     static_cast<double>(state.iterations());
}

// Objects in a shallow tree (ten under each parent), each with one per-frame call: one world frame.
void BM_Objects(benchmark::State& state) {
    const std::int64_t n = state.range(0);
    pw::World world;
    std::vector<pw::Transform*> parents{nullptr};
    for (std::int64_t i = 0; i < n; ++i) {
        pw::SceneObject& o = world.createObject("Object", parents[static_cast<std::size_t>(i / 10)]);
        o.addComponent<Spinner>();
        parents.push_back(&o.transform());
    }
    for (int i = 0; i < 10; ++i) world.step(kDelta);
    const std::uint64_t before = bench::allocationCount.load();
    for (auto _ : state) world.step(kDelta);
    perItem(state, n, before);
}
BENCHMARK(BM_Objects)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMicrosecond);

// n flat objects with a component each, made, then destroyed in one frame: the cost of a scene
// change. Each must cost the same whatever n is.
void BM_DestroyObjects(benchmark::State& state) {
    const std::int64_t n = state.range(0);
    std::unique_ptr<pw::World> world;
    std::vector<pw::SceneObject*> made;
    for (auto _ : state) {
        state.PauseTiming();
        world.reset();  // the previous round's empty world goes outside the timing
        world = std::make_unique<pw::World>();
        made.clear();
        for (std::int64_t i = 0; i < n; ++i) {
            pw::SceneObject& o = world->createObject("Object");
            o.addComponent<Spinner>();
            made.push_back(&o);
        }
        world->step(kDelta);
        state.ResumeTiming();
        for (pw::SceneObject* o : made) o->destroy();
        world->step(kDelta);
    }
    state.counters["per_item"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * static_cast<double>(n),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DestroyObjects)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMicrosecond);

// A chain of nested objects: the root moves, then every level's world position is read once, the
// way a frame reads a rig after its hips moved.
void BM_NestingDepth(benchmark::State& state) {
    const std::int64_t depth = state.range(0);
    pw::World world;
    std::vector<pw::Transform*> chain;
    pw::Transform* above = nullptr;
    for (std::int64_t i = 0; i < depth; ++i) {
        above = &world.createObject("Level", above).transform();
        above->setLocalPosition({0.0f, 1.0f, 0.0f});
        above->setLocalEulerAngles({0.0f, 1.0f, 0.0f});
        chain.push_back(above);
    }
    float x = 0.0f;
    const std::uint64_t before = bench::allocationCount.load();
    for (auto _ : state) {
        x += 0.001f;
        chain.front()->setLocalPosition({x, 0.0f, 0.0f});
        for (const pw::Transform* t : chain) benchmark::DoNotOptimize(t->position());
    }
    perItem(state, depth, before);
}
BENCHMARK(BM_NestingDepth)->RangeMultiplier(10)->Range(10, 1000);

// Interface rectangles under one canvas, a tenth of them moved every frame: one world frame.
void BM_InterfaceRects(benchmark::State& state) {
    const std::int64_t n = state.range(0);
    pw::World world;
    pw::SceneObject& canvas = world.createObject("Canvas");
    canvas.addComponent<pw::UiCanvas>();
    std::vector<pw::UiRect*> rects;
    for (std::int64_t i = 0; i < n; ++i) {
        pw::SceneObject& o = world.createObject("Rect", &canvas.transform());
        auto& r = o.addComponent<pw::UiRect>();
        r.setSizeDelta({10.0f, 10.0f});
        r.setAnchoredPosition({static_cast<float>(i % 100), static_cast<float>(i / 100)});
        rects.push_back(&r);
    }
    world.setScreenSize({540.0f, 960.0f});
    for (int i = 0; i < 10; ++i) world.step(kDelta);
    float shift = 0.0f;
    const std::uint64_t before = bench::allocationCount.load();
    for (auto _ : state) {
        shift += 0.5f;
        for (std::size_t i = 0; i < rects.size(); i += 10) rects[i]->setAnchoredPosition({shift, 0.0f});
        world.step(kDelta);
    }
    perItem(state, n, before);
}
BENCHMARK(BM_InterfaceRects)->RangeMultiplier(10)->Range(10, 10000)->Unit(benchmark::kMicrosecond);

// A layout group that stacks its children in a column.
class Column : public pw::UiLayoutGroup {
protected:
    void measureVertical() override {}
    void arrangeHorizontal() override {}
    void arrangeVertical() override {
        float y = 0.0f;
        for (pw::UiRect* child : layoutChildren()) {
            setChildAlongAxis(*child, pw::UiAxis::Vertical, y, 10.0f);
            y += 10.0f;
        }
    }
};

// Live layout groups of n children each, under a canvas, whose children hold still: each frame
// asks every group whether anything changed, and the answer (no) must allocate nothing.
void BM_LiveLayoutGroups(benchmark::State& state) {
    const std::int64_t n = state.range(0);
    pw::World world;
    pw::SceneObject& canvas = world.createObject("Canvas");
    canvas.addComponent<pw::UiCanvas>();
    for (int g = 0; g < 10; ++g) {
        pw::SceneObject& group = world.createObject("Group", &canvas.transform());
        group.addComponent<pw::UiRect>().setSizeDelta({100.0f, 100.0f});
        group.addComponent<Column>();
        for (std::int64_t i = 0; i < n; ++i) world.createObject("Cell", &group.transform()).addComponent<pw::UiRect>();
    }
    world.setScreenSize({540.0f, 960.0f});
    for (int i = 0; i < 10; ++i) world.step(kDelta);
    const std::uint64_t before = bench::allocationCount.load();
    for (auto _ : state) world.step(kDelta);
    perItem(state, n * 10, before);
}
BENCHMARK(BM_LiveLayoutGroups)->RangeMultiplier(10)->Range(1, 100)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
