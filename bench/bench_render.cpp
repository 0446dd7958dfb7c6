// The renderer's frame time at 540 x 960 with the GL the machine has (Mesa's software renderer
// under scripts/virtual-display.sh): a lit, outlined scene with a translucent ghost, sprites, the win's bloom and an
// interface; and the shipped game's whole frame in the window during a round, posing and at the
// win's bloom peak. Reports the median and 99th percentile of the frame times, the render-target
// switches per frame, and the frame split by pass (split_*_ms: medians over frames of their own,
// in which the GL is waited for at every pass's end, so the parts add up to a little more than
// the frame), and cpu_ms: the CPU time of a frame over all threads. Skips without a display. The two-core figure:
//   LP_NUM_THREADS=2 taskset -c 0,1 scripts/virtual-display.sh build/default/bench/bench_render
#include "app/GameSession.h"
#include "app/render/FrameRenderer.h"
#include "app/replay/ScreenTarget.h"
#include "app/window/GameWindow.h"
#include "app/desktop/GlfwWindow.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/EffectVolume.h"
#include "engine/render/Material.h"
#include "engine/render/MeshVisual.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteVisual.h"
#include "engine/render/Texture.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiRect.h"
#include "game/gameplay/DragControl.h"

#include "tests/support/TempFolder.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <string>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

using namespace pw::app;

void addBody(pw::World& world, pw::Vec3 at, pw::Color colour, float outline) {
    // A stick figure's worth of parts: enough triangles and draws to stand in for a rig.
    for (int part = 0; part < 12; ++part) {
        pw::SceneObject& o = world.createObject("part");
        o.transform().setPosition(at + pw::Vec3{0.3f * static_cast<float>(part % 3 - 1), 0.35f * static_cast<float>(part / 3), 0});
        o.transform().setLocalScale({0.25f, 0.3f, 0.25f});
        auto& visual = o.addComponent<pw::MeshVisual>();
        visual.mesh = pw::Mesh::primitive(part % 2 ? pw::PrimitiveShape::Capsule : pw::PrimitiveShape::Sphere);
        auto material = std::make_shared<pw::Material>();
        material->setColor(colour);
        material->setFloat("_Outline", outline);
        visual.setSharedMaterial(material);
    }
}

void buildScene(pw::World& world) {
    pw::SceneObject& cameraObject = world.createObject("Main Camera");
    cameraObject.setTag("MainCamera");
    cameraObject.transform().setPosition({0, 0.6f, -5});
    cameraObject.addComponent<pw::Camera>();
    addBody(world, {-0.8f, -0.5f, 0}, {0.95f, 0.8f, 0.7f, 1}, 0.02f);
    addBody(world, {0.8f, -0.5f, 0}, {0.4f, 0.7f, 1.0f, 0.35f}, 0.0f);
    world.createObject("volume").addComponent<pw::EffectVolume>().profile.bloom.intensity = 105.0f;

    auto texture = std::make_shared<pw::Texture>();
    texture->setPixels(2, 2, std::vector<pw::Color32>(4, pw::Color32{255, 255, 255, 255}));
    auto sprite = std::make_shared<pw::Sprite>(texture);
    sprite->pixelsPerUnit = 8.0f;
    for (int i = 0; i < 6; ++i) {
        pw::SceneObject& icon = world.createObject("handle");
        icon.transform().setPosition({-1.2f + 0.5f * static_cast<float>(i), 0.2f, -0.5f});
        auto& v = icon.addComponent<pw::SpriteVisual>();
        v.sprite = sprite;
        v.color = i % 2 ? pw::Color{1, 0.4f, 0.7f, 1} : pw::Color::white();
    }

    pw::SceneObject& canvas = world.createObject("Canvas");
    canvas.addComponent<pw::UiCanvas>();
    const auto rect = [&world](pw::Transform& parent, pw::Vec2 min, pw::Vec2 max) -> pw::SceneObject& {
        pw::SceneObject& o = world.createObject("ui", &parent);
        auto& r = o.addComponent<pw::UiRect>();
        r.setAnchors(min, max);
        r.setSizeDelta({0, 0});
        return o;
    };
    rect(canvas.transform(), {0.1f, 0.9f}, {0.9f, 0.93f}).addComponent<pw::UiImage>().color = pw::Color{0.3f, 0.3f, 0.3f, 1};
    auto& fill = rect(canvas.transform(), {0.1f, 0.9f}, {0.9f, 0.93f}).addComponent<pw::UiImage>();
    fill.filled = true;
    fill.setFillAmount(0.62f);
    auto& label = rect(canvas.transform(), {0.1f, 0.8f}, {0.9f, 0.88f}).addComponent<pw::UiLabel>();
    label.text = "62.0%";
    label.fontSize = 90.0f;
}

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// CPU time of the whole process, all threads (the GL's workers too), in milliseconds: on a shared
// machine it moves far less with the load than the wall clock does.
double processCpuMilliseconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](timeval t) { return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

double rank(std::vector<double> values, double q) {
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<std::size_t>(q * static_cast<double>(values.size())))];
}

constexpr int kSplitFrames = 60;

// Frames of their own in which the GL finishes each pass before the next begins, so that a pass's
// time is its own: the medians per pass, and "present" for the rest of the frame (swap and pacing).
template <class Frame>
void splitByPass(benchmark::State& state, FrameRenderer& renderer, Frame frame) {
    std::map<std::string, std::vector<double>> byPass;
    Clock::time_point mark;
    renderer.passProbe = [&](const char* pass) {
        glFinish();
        byPass[pass].push_back(millisecondsSince(mark));
        mark = Clock::now();
    };
    for (int i = 0; i < kSplitFrames; ++i) {
        mark = Clock::now();
        frame();
        glFinish();
        byPass["present"].push_back(millisecondsSince(mark));
    }
    renderer.passProbe = nullptr;
    for (const auto& [pass, times] : byPass) state.counters["split_" + pass + "_ms"] = rank(times, 0.5);
}

// Times one frame per iteration and reports the median and 99th percentile in milliseconds, and the
// render-target switches a frame makes.
template <class Frame>
void timeFrames(benchmark::State& state, FrameRenderer& renderer, Frame frame) {
    std::vector<double> milliseconds;
    const std::uint64_t switchesBefore = RenderTarget::targetSwitches();
    const double cpuBefore = processCpuMilliseconds();
    for (auto _ : state) {
        const auto start = Clock::now();
        frame();
        glFinish();  // the GL works asynchronously; the frame is done only once it has drawn
        milliseconds.push_back(millisecondsSince(start));
    }
    const auto frames = static_cast<double>(std::max<std::size_t>(milliseconds.size(), 1));
    state.counters["cpu_ms"] = (processCpuMilliseconds() - cpuBefore) / frames;
    state.counters["target_switches"] = static_cast<double>(RenderTarget::targetSwitches() - switchesBefore) / frames;
    state.counters["median_ms"] = rank(milliseconds, 0.5);
    state.counters["p99_ms"] = rank(milliseconds, 0.99);
    splitByPass(state, renderer, frame);
}

// The bench scene in a 540x960 window, drawn by `draw` (the renderer's image or its window path).
template <typename Draw>
void timeSceneFrames(benchmark::State& state, Draw draw) {
    const auto window = GlfwWindow::open({540, 960, "bench_render", false});
    if (!window) {
        state.SkipWithError("no GL window");
        return;
    }
    FrameRenderer renderer(POSEWISE_ASSET_DIR);
    if (!renderer.init()) {
        state.SkipWithError("renderer did not start");
        return;
    }
    pw::World world;
    world.setScreenSize({540, 960});
    buildScene(world);
    world.step(1.0f / 120.0f);
    timeFrames(state, renderer, [&] { draw(renderer, world); });
}

void BM_RenderFrame(benchmark::State& state) {
    timeSceneFrames(state, [](FrameRenderer& renderer, pw::World& world) { renderer.render(world, 540, 960); });
}
BENCHMARK(BM_RenderFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The window's frame of the same scene: drawn where it is shown, as the game's window does.
void BM_RenderToWindow(benchmark::State& state) {
    timeSceneFrames(state, [](FrameRenderer& renderer, pw::World& world) { renderer.renderToWindow(world, 540, 960); });
}
BENCHMARK(BM_RenderToWindow)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Where the first live drag handle of the round is on the screen (the middle when there is none).
pw::Vec2 handleOnScreen(pw::World& world) {
    for (GameAssets::Scripts::GamePlay::DragControl* handle : world.findAll<GameAssets::Scripts::GamePlay::DragControl>()) {
        if (!handle->live()) continue;
        if (const auto point = ScreenTarget::pointOf(world, handle->object())) return *point;
    }
    return world.screenSize() * 0.5f;
}

// The win's bloom at its height (PlayerWinSequence's peak intensity).
constexpr float kWinBloomPeak = 105.0f;

// The shipped game's whole frame in the window (events, game logic, drawing, presenting) during a
// round, with the frame limiter off so that the work itself is measured. arg 0: posing (a handle
// held and moved every frame); arg 1: the same with every effect volume at the win's bloom peak.
void BM_GameFrame(benchmark::State& state) {
    CommandLineOptions options;
    options.fixedStep = true;
    options.size = WindowSize{540, 960};
    GameSettings settings;
    settings.assetsFolder = POSEWISE_ASSET_DIR;
    const pw::test::TempFolder data("posewise-bench-render");
    settings.dataDir = data.path();
    const auto game = GameWindow::open(options, settings.assetsFolder,
                                       [&settings](pw::World& world, pw::StartSteps& steps) {
                                           GameSession::addSteps(world, std::make_shared<const GameSettings>(settings), steps);
                                       });
    if (!game) {
        state.SkipWithError("the game window did not open");
        return;
    }
    pw::World& world = game->world();
    for (int i = 0; i < 10; ++i) game->frame();
    // The whole title screen is the button: a tap anywhere starts the round.
    world.input().setPointerPosition(world.screenSize() * 0.5f);
    world.input().pointerDown();
    game->frame();
    world.input().pointerUp();
    for (int i = 0; i < 360; ++i) game->frame();  // the talk, the camera slide, the handles
    world.clock().targetFrameRate = -1;
    world.clock().vSyncCount = 0;
    if (state.range(0) == 1) {
        for (pw::EffectVolume* volume : world.findAll<pw::EffectVolume>()) volume->profile.bloom.intensity = kWinBloomPeak;
    }
    // A hand's handle held and swung in a small circle, so that the solvers work every frame.
    const pw::Vec2 handle = handleOnScreen(world);
    world.input().setPointerPosition(handle);
    world.input().pointerDown();
    int step = 0;
    timeFrames(state, game->renderer(), [&] {
        const float angle = 0.1f * static_cast<float>(++step);
        world.input().setPointerPosition(handle + pw::Vec2{std::cos(angle), std::sin(angle)} * 30.0f);
        game->frame();
    });
    world.input().pointerUp();
}
BENCHMARK(BM_GameFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char** argv) {
    if (!GlfwWindow::displayAvailable()) {
        std::puts("bench_render: skipped, no display (run it under scripts/virtual-display.sh)");
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
