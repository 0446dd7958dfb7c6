// Time of one limb solve: a 3-joint chain, and a 5-chain rig solved once each per frame. Reports
// the time per solve, the passes run, the end's mean and largest distance to the target, and the
// heap allocations per solve (the solve allocates nothing). Beside the whole solve: the pass loop
// alone and the plain C float reaching solve of ik_floor.c on the same problems, for the floor,
// each solve's target depending on the solve before as the component's solves do; x_c_floor is the
// whole solve's time over the floor's, both timed in the same benchmark one after the other, by the
// thread's CPU time, so that a shared machine's load falls on both alike. With bend limits on,
// x_unlimited is the limited solve's time over the same chain's without limits, timed in turns.
// Then the shipped rig at its real depth (six chains of the game's player, one posing frame);
// chains of 2 to 64 segments.
// Takes an optional problem file
//   bench_ik [problems.json] [benchmark flags]
// with segment lengths, start joints, iterations, delta and reachable / unreachable targets;
// without one it makes a seeded set of its own the same way (mulberry32).

#include "app/GameSession.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/input/InputComponents.h"
#include "engine/physics/PhysicsComponents.h"
#include "game/gameplay/DragControl.h"
#include "game/gameplay/InverseKinematic.h"
#include "game/gameplay/PosingComponents.h"

#include "CountingAllocator.h"
#include "ik_floor.h"
#include "tests/support/ShippedSettings.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <ctime>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <new>
#include <string>
#include <vector>


namespace {

using GameAssets::Scripts::GamePlay::InverseKinematic;
using pw::Vec3;

struct Problems {
    std::vector<float> segments;
    std::vector<Vec3> startJoints;
    int iterations = 10;
    float delta = 0.001f;
    std::vector<Vec3> targets;  // reachable first, then out of reach
    std::size_t reachable = 0;
};

Problems g_problems;

// mulberry32: the generator the shared problem files are made with.
struct Mulberry32 {
    std::uint32_t state;
    double next() {
        std::uint32_t t = (state += 0x6D2B79F5u);
        t = (t ^ (t >> 15)) * (t | 1u);
        t ^= t + ((t ^ (t >> 7)) * (t | 61u));
        return static_cast<double>(t ^ (t >> 14)) / 4294967296.0;
    }
};

Vec3 randomDirection(Mulberry32& rng) {
    const double z = rng.next() * 2.0 - 1.0, a = rng.next() * 6.283185307179586;
    const double r = std::sqrt(1.0 - z * z);
    return {static_cast<float>(r * std::cos(a)), static_cast<float>(r * std::sin(a)), static_cast<float>(z)};
}

Problems generated() {
    Problems p;
    p.segments = {1.0f, 1.0f};
    p.startJoints = {{0, 0, 0}, {0, 1, 0}, {-0.5f, 1.8660254f, 0}};
    Mulberry32 rng{1592594996u};
    for (int i = 0; i < 10000; ++i) p.targets.push_back(randomDirection(rng) * static_cast<float>(2.0 * std::cbrt(rng.next()) * 0.999));
    p.reachable = p.targets.size();
    for (int i = 0; i < 1000; ++i) p.targets.push_back(randomDirection(rng) * static_cast<float>(2.0 * (1.05 + rng.next())));
    return p;
}

Vec3 vec(const nlohmann::json& j) { return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()}; }

Problems fromFile(const std::string& path) {
    std::ifstream in(path);
    const nlohmann::json j = nlohmann::json::parse(in);
    Problems p;
    p.segments = j.at("segment_lengths").get<std::vector<float>>();
    for (const auto& v : j.at("start_joints")) p.startJoints.push_back(vec(v));
    p.iterations = j.at("iterations").get<int>();
    p.delta = j.at("delta").get<float>();
    for (const auto& v : j.at("reachable")) p.targets.push_back(vec(v));
    p.reachable = p.targets.size();
    for (const auto& v : j.at("unreachable")) p.targets.push_back(vec(v));
    return p;
}

std::shared_ptr<const pw::Template> handleTemplate() {
    auto handle = std::make_shared<pw::Template>();
    handle->root.name = "Handle";
    handle->root.with("PointerCircle");
    handle->root.with("DragControl");
    return handle;
}

// The shipped rig's left arm limits on the problems' chain: the shoulder swings from 15 degrees
// inwards to 170 outwards, the elbow bends one way only, up to 150 degrees past its start shape.
const std::vector<GameAssets::Scripts::GamePlay::BendRange> HINGE_LIMITS{{-15.0f, 170.0f}, {-5.0f, 150.0f}};

// One chain at the problem's start joints, offset by `at`, under its own root.
InverseKinematic& makeChain(pw::World& world, Vec3 at, bool limited = false) {
    pw::Transform* above = &world.createObject("Root").transform();
    above->setPosition(at);
    for (const Vec3 joint : g_problems.startJoints) {
        pw::SceneObject& o = world.createObject("Joint", above);
        o.transform().setPosition(at + joint);
        above = &o.transform();
    }
    auto& ik = above->object().addComponent<InverseKinematic>();
    ik.chainBones = static_cast<int>(g_problems.startJoints.size()) - 1;
    ik.iterations = g_problems.iterations;
    ik.delta = g_problems.delta;
    ik.snapBackStrength = 1.0f;  // every solve starts again from the start joints
    ik.dragControlPrefab = handleTemplate();
    if (limited) ik.bendLimits = HINGE_LIMITS;
    ik.Init();
    return ik;
}

struct Rig {
    pw::World world;
    std::vector<InverseKinematic*> chains;
    std::vector<Vec3> bases;
};

void buildRig(Rig& rig, int chainCount, bool limited = false) {
    for (int c = 0; c < chainCount; ++c) {
        rig.bases.push_back(Vec3(static_cast<float>(c) * 5.0f, 0, 0));
        rig.chains.push_back(&makeChain(rig.world, rig.bases.back(), limited));
    }
}

void solveOne(Rig& rig, std::size_t chain, Vec3 offsetTarget) {
    InverseKinematic& ik = *rig.chains[chain];
    ik.Handle()->transform().setPosition(rig.bases[chain] + offsetTarget);
    ik.UpdateIK();
}

// Accuracy and passes over every target once, outside the timed loop.
void measure(benchmark::State& state, Rig& rig, std::size_t first, std::size_t count, bool reachable) {
    double distanceSum = 0.0, distanceMax = 0.0, passes = 0.0;
    std::uint64_t allocations = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const Vec3 target = g_problems.targets[first + i];
        const std::uint64_t before = bench::allocationCount.load(std::memory_order_relaxed);
        solveOne(rig, 0, target);
        allocations += bench::allocationCount.load(std::memory_order_relaxed) - before;
        const InverseKinematic& ik = *rig.chains[0];
        const Vec3 base = rig.bases[0] + g_problems.startJoints[0];
        const Vec3 world = rig.bases[0] + target;
        // Out of reach, the end belongs at the reach along the line to the target.
        const Vec3 goal = reachable ? world : base + (world - base).normalized() * ik.CompleteLength();
        const double d = Vec3::distance(ik.transform().position(), goal);
        distanceSum += d;
        distanceMax = std::max(distanceMax, d);
        passes += ik.LastPassCount();
    }
    const double n = static_cast<double>(std::max<std::size_t>(count, 1));
    state.counters["passes"] = passes / n;
    state.counters["dist_mean"] = distanceSum / n;
    state.counters["dist_max"] = distanceMax;
    state.counters["allocs_per_solve"] = static_cast<double>(allocations) / n;
}

// This thread's CPU time in seconds: a shared machine's load stretches the wall clock of whichever
// side it falls on, but hardly the CPU time the side itself takes.
double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The problems as the C floor takes them: flat arrays.
struct FlatProblems {
    std::vector<float> start;
    std::vector<float> targets;
};

FlatProblems flat() {
    FlatProblems f;
    for (const Vec3 j : g_problems.startJoints) f.start.insert(f.start.end(), {j.x, j.y, j.z});
    for (const Vec3 t : g_problems.targets) f.targets.insert(f.targets.end(), {t.x, t.y, t.z});
    return f;
}

// `solves` C floor solves over the targets from `first` on, each from the start joints; the next
// target waits for the end of the solve before (a zero times the end is still a dependence). Returns
// the pass pairs run.
double floorSolves(const FlatProblems& f, std::size_t first, std::size_t count, std::size_t solves, std::size_t& next) {
    const int joints = static_cast<int>(g_problems.startJoints.size());
    std::vector<float> p(f.start.size());
    const float* end = p.data() + 3 * (joints - 1);
    double passes = 0.0;
    float carried[3] = {0.0f, 0.0f, 0.0f};
    for (std::size_t s = 0; s < solves; ++s) {
        std::copy(f.start.begin(), f.start.end(), p.begin());
        const float* t = f.targets.data() + 3 * (first + next);
        const float target[3] = {t[0] + carried[0], t[1] + carried[1], t[2] + carried[2]};
        passes += ik_floor_solve(p.data(), g_problems.segments.data(), joints, target, g_problems.iterations, g_problems.delta);
        for (int k = 0; k < 3; ++k) carried[k] = end[k] * 0.0f;
        next = (next + 1) % count;
    }
    benchmark::DoNotOptimize(p.data());
    return passes;
}

// The limited chain against the same chain without limits on the same targets: short runs of each
// in turn, each timed by the thread's CPU clock, so that a change of load falls on both alike.
// x_unlimited is the limited solve's time over the unlimited one's.
void compareWithoutLimits(benchmark::State& state, Rig& limited, std::size_t first, std::size_t count) {
    constexpr std::size_t RUN = 512;
    constexpr int RUNS = 64;
    Rig plain;
    buildRig(plain, 1, false);
    double limitedSeconds = 0.0, plainSeconds = 0.0;
    std::size_t next = 0;
    for (int run = 0; run < RUNS; ++run) {
        const std::size_t from = next;
        double t = threadSeconds();
        for (std::size_t i = 0; i < RUN; ++i) solveOne(limited, 0, g_problems.targets[first + (from + i) % count]);
        limitedSeconds += threadSeconds() - t;
        t = threadSeconds();
        for (std::size_t i = 0; i < RUN; ++i) solveOne(plain, 0, g_problems.targets[first + (from + i) % count]);
        plainSeconds += threadSeconds() - t;
        next = (from + RUN) % count;
    }
    const double solves = static_cast<double>(RUN) * RUNS;
    state.counters["unlimited_per_solve_ns"] = plainSeconds / solves * 1e9;
    state.counters["x_unlimited"] = limitedSeconds / plainSeconds;
}

void solveChains(benchmark::State& state, int chainCount, bool reachable, bool limited = false) {
    Rig rig;
    buildRig(rig, chainCount, limited);
    const std::size_t first = reachable ? 0 : g_problems.reachable;
    const std::size_t count = reachable ? g_problems.reachable : g_problems.targets.size() - g_problems.reachable;
    measure(state, rig, first, count, reachable);
    std::size_t next = 0;
    double solves = 0.0;
    const double start = threadSeconds();
    for (auto _ : state) {
        for (std::size_t c = 0; c < rig.chains.size(); ++c) {
            solveOne(rig, c, g_problems.targets[first + next]);
            next = (next + 1) % count;
        }
        solves += static_cast<double>(rig.chains.size());
    }
    const double ours = threadSeconds() - start;
    state.counters["per_solve"] = benchmark::Counter(solves, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    if (limited && chainCount == 1) compareWithoutLimits(state, rig, first, count);
    if (chainCount != 1 || !reachable || solves == 0.0 || limited) return;
    const FlatProblems problems = flat();
    const double floorStart = threadSeconds();
    std::size_t floorNext = 0;
    floorSolves(problems, first, count, static_cast<std::size_t>(solves), floorNext);
    const double floor = threadSeconds() - floorStart;
    state.counters["c_floor_per_solve_ns"] = floor / solves * 1e9;
    state.counters["x_c_floor"] = ours / floor;
}

void BM_Chain3Reachable(benchmark::State& state) { solveChains(state, 1, true); }
void BM_Chain3OutOfReach(benchmark::State& state) { solveChains(state, 1, false); }
void BM_Rig5Reachable(benchmark::State& state) { solveChains(state, 5, true); }

// The same with bend limits on: the distances then count from targets the limits may forbid.
void BM_Chain3ReachableLimited(benchmark::State& state) { solveChains(state, 1, true, true); }
void BM_Chain3OutOfReachLimited(benchmark::State& state) { solveChains(state, 1, false, true); }

// The problems' targets laid into the chain's own plane (z = 0), as the game's handles move in the
// rig's plane: a reachable target keeps its x and y, one out of reach its distance from the root.
struct PlanarTargets {
    PlanarTargets() {
        saved = g_problems.targets;
        for (std::size_t i = 0; i < g_problems.targets.size(); ++i) {
            const Vec3 t = g_problems.targets[i];
            const Vec3 flat{t.x, t.y, 0.0f};
            g_problems.targets[i] = i < g_problems.reachable ? flat : flat.normalized() * t.length();
        }
    }
    ~PlanarTargets() { g_problems.targets = saved; }
    std::vector<Vec3> saved;
};

void BM_Chain3PlanarReachable(benchmark::State& state) {
    const PlanarTargets planar;
    solveChains(state, 1, true);
}
void BM_Chain3PlanarReachableLimited(benchmark::State& state) {
    const PlanarTargets planar;
    solveChains(state, 1, true, true);
}
void BM_Chain3PlanarOutOfReach(benchmark::State& state) {
    const PlanarTargets planar;
    solveChains(state, 1, false);
}
void BM_Chain3PlanarOutOfReachLimited(benchmark::State& state) {
    const PlanarTargets planar;
    solveChains(state, 1, false, true);
}

BENCHMARK(BM_Chain3Reachable);
BENCHMARK(BM_Chain3ReachableLimited);
BENCHMARK(BM_Chain3OutOfReach);
BENCHMARK(BM_Chain3OutOfReachLimited);
BENCHMARK(BM_Chain3PlanarReachable);
BENCHMARK(BM_Chain3PlanarReachableLimited);
BENCHMARK(BM_Chain3PlanarOutOfReach);
BENCHMARK(BM_Chain3PlanarOutOfReachLimited);
BENCHMARK(BM_Rig5Reachable);

// The solver's pass loop on the problems, started from the start joints as a full snap-back does.
void BM_Chain3PassLoopAlone(benchmark::State& state) {
    std::vector<Vec3> joints = g_problems.startJoints;
    std::size_t next = 0;
    double passes = 0.0, solves = 0.0;
    for (auto _ : state) {
        std::copy(g_problems.startJoints.begin(), g_problems.startJoints.end(), joints.begin());
        passes += InverseKinematic::RunPasses(joints, g_problems.segments, g_problems.targets[next], g_problems.iterations,
                                              g_problems.delta);
        benchmark::DoNotOptimize(joints.data());
        next = (next + 1) % g_problems.reachable;
        solves += 1.0;
    }
    state.counters["passes"] = passes / std::max(solves, 1.0);
    state.counters["per_solve"] = benchmark::Counter(solves, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Chain3PassLoopAlone);

// A plain float backward/forward reaching solve written out here, as the floor to compare with.
int plainReach(std::vector<Vec3>& p, const std::vector<float>& length, Vec3 target, int iterations, float delta) {
    const std::size_t last = p.size() - 1;
    const auto unit = [](Vec3 v) {
        const float l = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
        return l > 1e-5f ? Vec3{v.x / l, v.y / l, v.z / l} : Vec3{};
    };
    int passes = 0;
    while (passes < iterations) {
        p[last] = target;
        for (std::size_t i = last - 1; i >= 1; --i) p[i] = p[i + 1] + unit(p[i] - p[i + 1]) * length[i];
        for (std::size_t i = 1; i <= last; ++i) p[i] = p[i - 1] + unit(p[i] - p[i - 1]) * length[i - 1];
        ++passes;
        if ((p[last] - target).sqrLength() < delta * delta) break;
    }
    return passes;
}

void BM_Chain3PlainFloatReach(benchmark::State& state) {
    std::vector<Vec3> joints = g_problems.startJoints;
    std::size_t next = 0;
    double passes = 0.0, solves = 0.0;
    for (auto _ : state) {
        std::copy(g_problems.startJoints.begin(), g_problems.startJoints.end(), joints.begin());
        passes += plainReach(joints, g_problems.segments, g_problems.targets[next], g_problems.iterations, g_problems.delta);
        benchmark::DoNotOptimize(joints.data());
        next = (next + 1) % g_problems.reachable;
        solves += 1.0;
    }
    state.counters["passes"] = passes / std::max(solves, 1.0);
    state.counters["per_solve"] = benchmark::Counter(solves, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Chain3PlainFloatReach);

// The C floor alone, its solves dependent as above.
void BM_Chain3CFloor(benchmark::State& state) {
    const FlatProblems problems = flat();
    double passes = 0.0, solves = 0.0;
    std::size_t next = 0;
    for (auto _ : state) {
        passes += floorSolves(problems, 0, g_problems.reachable, 64, next);
        solves += 64.0;
    }
    state.counters["passes"] = passes / std::max(solves, 1.0);
    state.counters["per_solve"] = benchmark::Counter(solves, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Chain3CFloor);

// A straight chain of n unit segments along +y, solved towards targets inside its reach.
void BM_ChainSegments(benchmark::State& state) {
    const int segments = static_cast<int>(state.range(0));
    pw::World world;
    pw::Transform* above = &world.createObject("Root").transform();
    for (int i = 0; i <= segments; ++i) {
        pw::SceneObject& o = world.createObject("Joint", above);
        o.transform().setLocalPosition(i == 0 ? Vec3::zero() : Vec3(0.0f, 1.0f, 0.0f));
        above = &o.transform();
    }
    auto& ik = above->object().addComponent<InverseKinematic>();
    ik.chainBones = segments;
    ik.dragControlPrefab = handleTemplate();
    ik.Init();
    const float reach = static_cast<float>(segments);
    std::size_t next = 0;
    for (auto _ : state) {
        ik.Handle()->transform().setPosition(g_problems.targets[next] * (reach * 0.5f));
        ik.UpdateIK();
        next = (next + 1) % g_problems.reachable;
    }
    state.counters["per_segment"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * segments, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ChainSegments)->RangeMultiplier(2)->Range(2, 64);

// The shipped game's player, its six chains solved the way a posing frame does (hips first).
// arg 0: one hand handle moves every frame (the limbs whose inputs held still are skipped);
// arg 1: the hips handle moves, which moves every chain; arg 2: nothing moves.
void BM_ShippedRigFrame(benchmark::State& state) {
    pw::Log::setEcho(false);
    pw::app::GameSettings settings = pw::test::shippedSettings();
    pw::app::GameSession session(settings);
    if (!session.start()) {
        state.SkipWithError("the game scene did not load");
        return;
    }
    std::vector<InverseKinematic*> chains = session.world().findAll<InverseKinematic>();
    std::stable_partition(chains.begin(), chains.end(), [](const InverseKinematic* ik) { return ik->hips; });
    for (InverseKinematic* ik : chains) ik->Init();
    if (chains.size() != 6 || !chains.front()->hips) {
        state.SkipWithError("the shipped rig does not have six chains with the hips");
        return;
    }
    const int mode = static_cast<int>(state.range(0));
    InverseKinematic* moved = mode == 1 ? chains.front() : chains.back();
    const Vec3 home = moved->Handle()->transform().position();
    std::size_t next = 0;
    const std::uint64_t before = bench::allocationCount.load(std::memory_order_relaxed);
    for (auto _ : state) {
        if (mode != 2) moved->Handle()->transform().setPosition(home + g_problems.targets[next] * 0.05f);
        for (InverseKinematic* ik : chains) ik->UpdateIK();
        next = (next + 1) % g_problems.reachable;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::allocationCount.load(std::memory_order_relaxed) - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ShippedRigFrame)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    pw::registerPhysicsComponents();
    pw::registerInputComponents();
    GameAssets::Scripts::GamePlay::RegisterPosingComponents();
    // A first argument that is not a benchmark flag names the problem file.
    if (argc > 1 && argv[1][0] != '-') {
        g_problems = fromFile(argv[1]);
        std::cout << "problems: " << argv[1] << "\n";
        for (int i = 1; i + 1 < argc; ++i) argv[i] = argv[i + 1];
        --argc;
    } else {
        g_problems = generated();
        std::cout << "problems: generated, mulberry32 seed 1592594996\n";
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
