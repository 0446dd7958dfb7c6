// The helper scenes, loaded from assets/ the way `posewise --scene NAME` starts them: each one
// builds and runs without an error, and each is driven by a replay script through the real input
// path (pointer presses and drags fed to the input model, one frame at a time).

#include "app/GameSession.h"
#include "app/SceneCatalog.h"
#include "app/replay/PointerDriver.h"
#include "app/replay/ReplayRunner.h"
#include "app/replay/ReplayScript.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/SolidBody.h"
#include "game/demos/BodyHerd.h"
#include "game/demos/FlightLoop.h"
#include "game/helpers/ParabolaHelper.h"
#include "game/helpers/Runner.h"
#include "tests/support/ShippedSettings.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace pw::app {
namespace {

class SceneRun {
public:
    explicit SceneRun(std::string_view name) {
        GameSettings settings = pw::test::shippedSettings();
        settings.scene = std::string(findScene(name)->file);
        _session = std::make_unique<GameSession>(settings);
        _started = _session->start();
        _driver = std::make_unique<PointerDriver>(_session->world(), [this] {
            _session->step();
            return true;
        });
    }

    bool started() const { return _started; }
    pw::World& world() { return _session->world(); }

    /// Plays the script; the pointer stays as the script left it for the next one.
    ReplayOutcome play(const std::string& text) {
        pw::Result<std::vector<ReplayCommand>> script = ReplayScript::parse(text, "test.replay");
        if (!script) return {2, script.error()};
        ReplayRunner runner(world(), *_driver);
        return runner.run(*script, "test.replay");
    }

private:
    std::unique_ptr<GameSession> _session;
    std::unique_ptr<PointerDriver> _driver;
    bool _started = false;
};

std::size_t errorLines() {
    std::size_t n = 0;
    for (const pw::LogLine& line : pw::Log::lines()) n += line.level != pw::LogLevel::Info;
    return n;
}

TEST(HelperScenes, EveryCatalogSceneBuildsAndRunsWithoutErrors) {
    for (const SceneEntry& entry : sceneCatalog()) {
        SCOPED_TRACE(std::string(entry.name));
        pw::Log::clear();
        SceneRun run(entry.name);
        ASSERT_TRUE(run.started());
        EXPECT_EQ(run.world().activeSceneName(), entry.file);
        ASSERT_EQ(run.play("wait 120\n").exitCode, 0);
        EXPECT_EQ(errorLines(), 0u) << (pw::Log::lines().empty() ? "" : pw::Log::lines().back().text);
    }
}

TEST(HelperScenes, ParabolaFliesItsArcsAndATapRestartsIt) {
    pw::Log::clear();
    SceneRun run("parabola");
    ASSERT_TRUE(run.started());
    const ReplayOutcome flown = run.play("wait 3s\nexpect \"into the next arc\"\ntap Flyer\nexpect \"flight restarted from point 0\"\n");
    EXPECT_EQ(flown.exitCode, 0) << flown.message;
    auto* loop = run.world().findFirst<GameAssets::Scripts::Demos::FlightLoop>();
    auto* flyer = run.world().findFirst<GameAssets::Scripts::GameHelper::ParabolaHelper>();
    ASSERT_TRUE(loop && flyer);
    EXPECT_EQ(loop->Restarts(), 1);
    EXPECT_GE(loop->ArcChanges(), 1);
    // A frame after the restart (the tap's release), the flyer is one frame from point 0.
    const pw::Vec3 start = flyer->GetPoints().front()->position();
    EXPECT_LT(pw::Vec3::distance(flyer->transform().position(), start), 0.2f);
    EXPECT_TRUE(flyer->Following());
}

TEST(HelperScenes, BodiesSteerToThePressedGroundAndStopOnRelease) {
    pw::Log::clear();
    SceneRun run("bodies");
    ASSERT_TRUE(run.started());
    ASSERT_EQ(run.play("wait 1\n").exitCode, 0); // the herd spawns when it starts
    auto* herd = run.world().findFirst<GameAssets::Scripts::Demos::BodyHerd>();
    ASSERT_TRUE(herd);
    ASSERT_EQ(herd->Bodies().size(), 8u);
    // The ground's origin, where the camera sees it, is the ground point (0, 0, 0).
    const auto spread = [&herd] {
        float sum = 0.0f;
        for (const pw::SolidBody* b : herd->Bodies()) {
            const pw::Vec3 p = b->transform().position();
            sum += pw::Vec2(p.x, p.z).length();
        }
        return sum;
    };
    const float before = spread();
    ASSERT_EQ(run.play("press Ground\nwait 1s\nexpect \"drag began\"\n").exitCode, 0);
    EXPECT_TRUE(herd->Steering());
    EXPECT_LT(spread(), before * 0.5f);
    const ReplayOutcome released = run.play("release\nwait 5\nexpect \"drag ended, bodies stopped\"\n");
    EXPECT_EQ(released.exitCode, 0) << released.message;
    for (const pw::SolidBody* b : herd->Bodies()) EXPECT_EQ(b->velocity(), pw::Vec3());
}

TEST(HelperScenes, DraggingALineEndAcrossTheOtherSegmentTurnsTheProbeToCrossing) {
    pw::Log::clear();
    SceneRun run("lines");
    ASSERT_TRUE(run.started());
    ASSERT_EQ(run.play("wait 10\n").exitCode, 0);
    EXPECT_FALSE(pw::Log::contains("We have an intersection point!"));
    const ReplayOutcome crossed = run.play(
        "press Segment2End\n"
        "drag Segment1End 30\n"
        "drag-by 0 80 20\n"
        "release\n"
        "wait 5\n"
        "expect \"We have an intersection point!\"\n");
    EXPECT_EQ(crossed.exitCode, 0) << crossed.message;
}

TEST(HelperScenes, HoldingSpeedsTheRunnerUpAndLettingGoSlowsItDown) {
    pw::Log::clear();
    SceneRun run("runner");
    ASSERT_TRUE(run.started());
    auto* runner = run.world().findFirst<Runner>();
    ASSERT_TRUE(runner);
    ASSERT_EQ(run.play("press Runner\nwait 2s\n").exitCode, 0);
    const float held = runner->speed;
    EXPECT_NEAR(held, 0.3f, 0.02f);
    const float z = runner->transform().position().z;
    ASSERT_EQ(run.play("release\nwait 1s\n").exitCode, 0);
    EXPECT_LT(runner->speed, held);
    EXPECT_GT(runner->transform().position().z, z) << "still rolling";
    // Far along the track, tiles keep coming: the next place stays at most 100 + 50 ahead.
    EXPECT_GT(runner->ZPos(), runner->transform().position().z);
    EXPECT_LE(runner->ZPos(), runner->transform().position().z + 150.0f);
}

} // namespace
} // namespace pw::app
