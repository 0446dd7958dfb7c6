/*
 * Checks the life of a particle effect: emission, stopping, the stop action, and the velocity and
 * colour of its particles. The fixture prepares one effect that does not start by itself; a test
 * sets its fields, calls play() and advances the world in fixed frames with run(). Emission,
 * ageing and the stop action happen while the world steps, so a result that depends on time shows
 * up after run() or step(). The numbers expected follow from the fixture's rate of 60 a second and
 * lifetime of half a second unless a test changes them.
 */
#include "engine/core/World.h"
#include "engine/render/ParticleEffect.h"
#include "tests/support/Frame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace pw {
namespace {

using pw::test::FRAME;

class ParticleEffectTest : public ::testing::Test {
protected:
    // The order of these three members matters: holder is made from world, and addEffect() uses
    // holder, so each must be initialized after the one it needs.
    World world;
    SceneObject& holder = world.createObject("Confetti");
    ParticleEffect& effect = addEffect();

    // Added while the object is off, so that playOnStart is cleared before the effect goes live.
    ParticleEffect& addEffect() {
        holder.setOwnActive(false);
        auto& e = holder.addComponent<ParticleEffect>();
        e.playOnStart = false;
        e.emissionRate = 60.0f;
        e.lifetime = 0.5f;
        holder.setOwnActive(true);
        return e;
    }
    void run(float seconds) {
        // Rounds to the nearest whole frame count, because a quotient that lands just below a
        // whole number would lose a frame if it were cut off.
        for (int frames = static_cast<int>(seconds / FRAME + 0.5f); frames > 0; --frames) world.step(FRAME);
    }
};

TEST_F(ParticleEffectTest, EmitsAtItsRateAndParticlesDieAfterTheirLifetime) {
    effect.play();
    run(0.25f);
    // 60 a second x 0.25 s = 15, and none has reached its lifetime of 0.5 s yet.
    EXPECT_EQ(effect.particles().size(), 15u);
    run(1.0f);
    // 60 x 0.5 = 30; the margin of one allows for a particle that is born or dies right at the
    // frame where they are counted.
    EXPECT_NEAR(static_cast<double>(effect.particles().size()), 30.0, 1.0);  // steady: rate x lifetime
    for (const Particle& p : effect.particles()) EXPECT_LT(p.age, p.lifetime);
}

TEST_F(ParticleEffectTest, StopActionSwitchesTheObjectOffOnlyAfterTheLastParticleDied) {
    effect.stopAction = ParticleStopAction::SwitchOffObject;
    effect.play();
    run(0.5f);
    effect.stop();
    // stop() ends the emission but keeps the particles in flight, which is why the effect is no
    // longer playing and yet still alive.
    EXPECT_FALSE(effect.isPlaying());
    EXPECT_TRUE(effect.isAlive());

    // The youngest particle was born about when stop() was called and lives 0.5 s: after 0.45 s it
    // is still there, after 0.55 s it is gone and the stop action has run.
    run(0.45f);
    EXPECT_TRUE(holder.ownActive()) << "particles still in flight";
    EXPECT_FALSE(effect.particles().empty());
    run(0.1f);
    EXPECT_FALSE(holder.ownActive());

    // Switched on and played again, as the confetti helper does: it runs afresh.
    holder.setOwnActive(true);
    // Switching the object on does not restart the effect, since playOnStart is false here.
    EXPECT_FALSE(effect.isPlaying());
    effect.play();
    run(0.1f);
    EXPECT_TRUE(holder.ownActive());
    EXPECT_FALSE(effect.particles().empty());
}

TEST_F(ParticleEffectTest, StoppingWithoutParticlesSwitchesOffOnTheNextStep) {
    effect.stopAction = ParticleStopAction::SwitchOffObject;
    effect.emissionRate = 0.0f;
    effect.play();
    effect.stop();
    // stop() itself leaves the object on even with nothing in flight; the stop action waits for
    // the next step.
    EXPECT_TRUE(holder.ownActive());
    world.step(FRAME);
    EXPECT_FALSE(holder.ownActive());
}

TEST_F(ParticleEffectTest, WithoutStopActionTheObjectStaysOn) {
    effect.play();
    run(0.2f);
    effect.stop();
    run(1.0f);
    EXPECT_FALSE(effect.isAlive());
    EXPECT_TRUE(holder.ownActive());
}

TEST_F(ParticleEffectTest, OneCycleEndsByItselfAndThenRunsTheStopAction) {
    effect.looping = false;
    effect.duration = 0.25f;
    effect.burstCount = 5;
    effect.stopAction = ParticleStopAction::SwitchOffObject;
    effect.play();
    // The burst is there as soon as play() returns, before the world has stepped.
    EXPECT_EQ(effect.particles().size(), 5u);
    // The cycle of 0.25 s is over at 0.3 s, but particles born near its end live until about 0.75
    // s. The second run reaches 0.8 s, past the last of them.
    run(0.3f);
    EXPECT_FALSE(effect.isPlaying());
    EXPECT_TRUE(holder.ownActive());
    run(0.5f);
    EXPECT_FALSE(holder.ownActive());
}

TEST_F(ParticleEffectTest, PlaysOnStartWhenSwitchedOnAndFreezesWithGameTime) {
    SceneObject& other = world.createObject("Sparks");
    other.setOwnActive(false);
    auto& sparks = other.addComponent<ParticleEffect>();
    sparks.emissionRate = 100.0f;
    // playOnStart keeps its default here, and adding the component to an inactive object does not
    // start it; switching the object on does.
    EXPECT_FALSE(sparks.isPlaying());
    other.setOwnActive(true);
    EXPECT_TRUE(sparks.isPlaying());

    // At normal speed, 100 a second for 0.5 s would emit about 50 particles; with the clock scaled
    // to zero the steps emit none.
    world.clock().timeScale = 0.0f;
    run(0.5f);
    EXPECT_TRUE(sparks.particles().empty());
}

TEST_F(ParticleEffectTest, SameSeedGivesTheSameParticlesAndTheyFlyInsideTheCone) {
    effect.spreadAngle = 30.0f;
    effect.startSpeed = 2.0f;
    holder.transform().setRotation(Quat::euler(-90, 0, 0));
    const Vec3 axis = holder.transform().forward();
    // Guards the cone check below: if the turned axis stayed near the default one, an effect that
    // ignored the object's rotation would pass as well.
    ASSERT_GT(Vec3::angle(axis, Vec3::forward()), 80.0f) << "the cone must not be the unturned one";
    SceneObject& twinHolder = world.createObject("Twin");
    twinHolder.setOwnActive(false);
    auto& twin = twinHolder.addComponent<ParticleEffect>();
    twin.playOnStart = false;
    twin.emissionRate = effect.emissionRate;
    twin.lifetime = effect.lifetime;
    twin.spreadAngle = effect.spreadAngle;
    twin.startSpeed = effect.startSpeed;
    // The twin must match in rotation too, because the particle velocities compared below follow
    // the direction of the object.
    twin.transform().setRotation(holder.transform().rotation());

    twinHolder.setOwnActive(true);
    effect.play();
    twin.play();
    run(0.2f);
    ASSERT_EQ(effect.particles().size(), twin.particles().size());
    for (std::size_t i = 0; i < effect.particles().size(); ++i) {
        const Vec3 v = effect.particles()[i].velocity;
        EXPECT_EQ(v, twin.particles()[i].velocity);
        // The speed stays at startSpeed only while nothing accelerates the particles, so a gravity
        // scale set here would break this check.
        EXPECT_NEAR(v.length(), 2.0f, 1e-4f);
        EXPECT_LE(Vec3::angle(v, axis), 30.0f + 1e-3f);
    }
}

// Confetti in several colours: each particle takes one of the list, and all of them come up.
TEST_F(ParticleEffectTest, AListOfColoursGivesEachParticleOneOfThem) {
    const std::vector<Color> palette{{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    effect.startColors = palette;
    effect.burstCount = 90;
    effect.play();
    run(0.05f);
    std::vector<int> seen(palette.size(), 0);
    for (const Particle& p : effect.particles()) {
        const auto found = std::find(palette.begin(), palette.end(), p.color);
        ASSERT_NE(found, palette.end());
        ++seen[static_cast<std::size_t>(found - palette.begin())];
    }
    // The burst of 90 and about 3 more from 0.05 s of emission make some 31 for each of the three
    // colours; more than 15 leaves room for an uneven draw.
    for (int count : seen) EXPECT_GT(count, 15);
}

TEST_F(ParticleEffectTest, GravityPullsParticlesDown) {
    effect.startSpeed = 0.0f;
    effect.gravityScale = 1.0f;
    effect.burstCount = 1;
    effect.emissionRate = 0.0f;
    effect.play();
    run(0.25f);
    ASSERT_EQ(effect.particles().size(), 1u);
    // Starting from rest, the speed after 0.25 s is 9.81 x 0.25 = 2.4525 downwards. The run must
    // stay below the lifetime of 0.5 s, or there would be no particle left to look at.
    EXPECT_NEAR(effect.particles()[0].velocity.y, -9.81f * 0.25f, 1e-3f);
    EXPECT_LT(effect.particles()[0].position.y, 0.0f);
}

} // namespace
} // namespace pw
