#include "engine/audio/SoundSource.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "game/helpers/PoolManager.h"
#include "game/helpers/Runner.h"
#include "tests/support/Frame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using pw::test::FRAME;

std::shared_ptr<pw::Template> tile(const std::string& name) {
    auto t = std::make_shared<pw::Template>();
    t->name = name;
    t->root.name = name;
    return t;
}

class RunnerTrack : public ::testing::Test {
protected:
    void SetUp() override {
        pw::Log::clear();
        pools = &world.createObject("PoolManager").addComponent<PoolManager>();
        runnerObject = &world.createObject("Runner");
        sound = &runnerObject->addComponent<pw::SoundSource>();
        pw::SceneObject& cameraObject = world.createObject("Main Camera", &runnerObject->transform());
        cameraObject.setTag("MainCamera");
        camera = &cameraObject.addComponent<pw::Camera>();
        camera->projection.fieldOfView = 60.0f;
    }
    Runner& runner(std::vector<std::shared_ptr<pw::Template>> tiles) {
        Runner& r = runnerObject->addComponent<Runner>();
        r.Tiles = std::move(tiles);
        return r;
    }
    void seconds(float s) {
        for (int i = 0; i < static_cast<int>(std::lround(s / FRAME)); ++i) world.step(FRAME);
    }
    /// Template names of the pooled tiles (only the active ones, unless `all`), by z.
    std::vector<std::pair<float, std::string>> laid(bool all = false) const {
        std::vector<std::pair<float, std::string>> out;
        for (const auto& t : {a, b}) {
            for (pw::SceneObject* go : pools->Queue(pools->KeyOf(t))) {
                if (go && (all || go->ownActive())) out.emplace_back(go->transform().position().z, go->name());
            }
        }
        std::sort(out.begin(), out.end());
        return out;
    }

    pw::World world;
    PoolManager* pools = nullptr;
    pw::SceneObject* runnerObject = nullptr;
    pw::SoundSource* sound = nullptr;
    pw::Camera* camera = nullptr;
    std::shared_ptr<pw::Template> a = tile("A");
    std::shared_ptr<pw::Template> b = tile("B");
};

TEST_F(RunnerTrack, TilesAlternateFromZeroInStepsOfFifty) {
    Runner& r = runner({a, b});
    r.starTiles = 2;
    world.step(FRAME); // start lays two tiles; the next place, 100, is not less than 0 + 100 yet
    std::vector<std::pair<float, std::string>> tiles = laid();
    ASSERT_EQ(tiles.size(), 2u);
    EXPECT_EQ(tiles[0].first, 0.0f);
    EXPECT_EQ(tiles[1].first, 50.0f);
    EXPECT_NE(tiles[0].second, tiles[1].second);

    // Moving on, a tile is laid whenever the next place is less than 100 ahead; names keep alternating.
    runnerObject->transform().setPosition({0, 0, 10});
    world.step(FRAME);
    EXPECT_EQ(r.ZPos(), 150.0f);
    runnerObject->transform().setPosition({0, 0, 60});
    world.step(FRAME);
    EXPECT_EQ(r.ZPos(), 200.0f);
    // Two instances per template, all four in use now; the camera (on the runner) has left the
    // first tile more than 25 behind, so the pool switched it off.
    tiles = laid(true);
    ASSERT_EQ(tiles.size(), 4u);
    EXPECT_EQ(laid().front().first, 50.0f);
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        EXPECT_EQ(tiles[i].first, 50.0f * static_cast<float>(i));
        if (i > 0) {
            EXPECT_NE(tiles[i].second, tiles[i - 1].second) << "tile " << i;
        }
    }
}

TEST_F(RunnerTrack, TheSameTemplateListedTwiceGetsOneQueue) {
    runner({a, a});
    world.step(FRAME);
    EXPECT_EQ(pools->Queue(pools->KeyOf(a)).size(), 2u);
    EXPECT_EQ(pools->KeyOf(a), pools->KeyOf(a));
    EXPECT_NE(pools->KeyOf(a), 0);
    EXPECT_NE(pools->KeyOf(a), pools->KeyOf(b));
    // One template cannot alternate: it follows itself rather than searching for ever.
    const std::vector<pw::SceneObject*> queue = pools->Queue(pools->KeyOf(a));
    EXPECT_TRUE(queue[0]->ownActive() && queue[1]->ownActive());
}

TEST_F(RunnerTrack, AnEmptyTileListLaysNothing) {
    Runner& r = runner({});
    seconds(0.5f);
    EXPECT_EQ(r.ZPos(), 0.0f);
    EXPECT_EQ(world.activeScene().rootCount(), 2u) << "no tiles made";
}

TEST_F(RunnerTrack, HoldingSpeedsUpAndReleasingSlowsDownWithinZeroToOne) {
    Runner& r = runner({a, b});
    world.input().pointerDown();
    seconds(2.0f);
    EXPECT_NEAR(r.speed, 0.3f, 0.01f);
    EXPECT_FLOAT_EQ(r.acceleration, 0.15f);
    EXPECT_NEAR(camera->projection.fieldOfView, 63.0f, 0.05f);

    seconds(5.0f); // 0.15 per second reaches 1 after about 6.7 s
    EXPECT_FLOAT_EQ(r.speed, 1.0f);
    seconds(8.0f); // 1.5 degrees per second: 80 after about 13.3 s
    EXPECT_FLOAT_EQ(r.speed, 1.0f) << "clamped";
    EXPECT_FLOAT_EQ(camera->projection.fieldOfView, 80.0f);

    world.input().pointerUp();
    const float z = runnerObject->transform().position().z;
    world.step(FRAME);
    EXPECT_NEAR(r.acceleration, -1.0f, 1e-4f);
    EXPECT_LT(r.speed, 1.0f);
    EXPECT_NEAR(runnerObject->transform().position().z - z, r.speed, 1e-3f) << "speed is distance per frame";
    seconds(10.0f);
    EXPECT_GE(r.speed, 0.0f);
    EXPECT_LT(r.speed, 0.01f);
    // The narrowing slows with the speed: sqrt(speed) falls by 1/2 per second, so the view gives
    // back 10 x (integral of sqrt(speed)) = 10 degrees and stays there.
    EXPECT_NEAR(camera->projection.fieldOfView, 70.0f, 0.2f);
}

TEST_F(RunnerTrack, SoundPitchAndVolumeFollowTheSpeed) {
    Runner& r = runner({a, b});
    const std::pair<float, float> pitches[] = {{0.0f, 1.25f}, {0.1f, 1.25f}, {0.4f, 2.0f}, {0.9f, 3.0f}, {1.0f, 3.0f}};
    for (const auto& [speed, pitch] : pitches) {
        r.speed = speed + FRAME * std::sqrt(speed); // what the frame's slow-down takes off again
        world.step(FRAME);
        EXPECT_NEAR(sound->pitch, pitch, 0.01f) << "speed " << speed;
        EXPECT_FLOAT_EQ(sound->volume, 0.5f);
    }
}

TEST(PoolManager, RoundRobinAndHidingBehindTheCamera) {
    pw::World world;
    PoolManager& pools = world.createObject("PoolManager").addComponent<PoolManager>();
    pw::SceneObject& cameraObject = world.createObject("Main Camera");
    cameraObject.setTag("MainCamera");
    cameraObject.addComponent<pw::Camera>();
    EXPECT_EQ(PoolManager::Instance(world), &pools);

    const std::shared_ptr<pw::Template> crate = tile("Crate");
    crate->root.position = {1, 2, 3};
    pools.CreatePool(crate, 2);
    pools.CreatePool(crate, 5); // a key with a queue is left alone
    const int key = pools.KeyOf(crate);
    std::vector<pw::SceneObject*> queue = pools.Queue(key);
    ASSERT_EQ(queue.size(), 2u);
    EXPECT_FALSE(queue[0]->ownActive());
    EXPECT_EQ(queue[0]->transform().position(), pw::Vec3(1, 2, 3));

    pools.Reuse(key, {0, 0, 10}, pw::Quat::identity());
    pools.Reuse(key, {0, 0, 60}, pw::Quat::identity());
    EXPECT_EQ(queue[0]->transform().position(), pw::Vec3(0, 0, 10));
    EXPECT_EQ(queue[1]->transform().position(), pw::Vec3(0, 0, 60));
    EXPECT_EQ(pools.Queue(key), queue) << "taken from the head, back at the tail";
    pools.Reuse(key);
    EXPECT_EQ(queue[0]->transform().position(), pw::Vec3(0, 0, 10)) << "placement unchanged";

    // More than 25 behind the camera: switched off that frame, and back on where it is placed next.
    cameraObject.transform().setPosition({0, 0, 36});
    world.step(FRAME);
    EXPECT_FALSE(queue[0]->ownActive()) << "10 + 25 < 36";
    EXPECT_TRUE(queue[1]->ownActive());
    pools.Reuse(key, {0, 0, 110}, pw::Quat::identity());
    pools.Reuse(key, {0, 0, 160}, pw::Quat::identity());
    world.step(FRAME);
    EXPECT_TRUE(queue[1]->ownActive() && queue[0]->ownActive());
    EXPECT_EQ(queue[1]->transform().position(), pw::Vec3(0, 0, 110));

    pw::Log::clear();
    pools.Reuse(key + 7);
    EXPECT_TRUE(pw::Log::contains("has no objects to reuse"));
}

} // namespace
