#pragma once
// A particle effect (confetti, sparks): while playing it emits particles from its object along the
// object's forward axis, and every particle flies, falls and dies after its lifetime. The world's
// ParticleSimulation advances it in the animation phase; the same seed gives the same particles.
// Stopping ends the emission; once the last particle has died the stop action runs (for instance
// switching the object off), so an effect can be told to tidy itself away.

#include "engine/math/Color.h"
#include "engine/math/Vec3.h"
#include "engine/render/Visual.h"

#include <cstdint>
#include <vector>

namespace pw {

enum class ParticleStopAction { None, SwitchOffObject };

struct Particle {
    /// World units, world space.
    Vec3 position;
    /// World units per second.
    Vec3 velocity;
    /// Seconds since it was emitted.
    float age = 0.0f;
    /// Seconds it lives in all.
    float lifetime = 1.0f;
    /// World units across.
    float size = 1.0f;
    Color color;
};

class ParticleEffect : public Visual {
public:
    /// Starts emitting from the beginning of a cycle (burst included) with the random sequence
    /// reset to the seed. Does nothing while already playing.
    void play();
    /// Ends the emission; particles in flight live out their lifetimes, then the stop action runs.
    void stop();
    /// Removes every particle at once.
    void clear() { _particles.clear(); }
    /// Emitting.
    bool isPlaying() const { return _playing; }
    /// Emitting or with particles still in flight.
    bool isAlive() const { return _playing || !_particles.empty(); }
    const std::vector<Particle>& particles() const { return _particles; }

    /// One step of `seconds` game time: particles age, move and fall, the dead are removed, new
    /// ones are emitted, and a stopped effect with no particles left carries out its stop action.
    void simulate(float seconds);

    /// Particles are in world space: their box, or an empty box at the object without particles.
    Bounds localBounds() const override;
    Bounds worldBounds() const override;

    /// Seconds of one emission cycle, > 0.
    float duration = 5.0f;
    /// Starts a new cycle after each one; off: the emission ends after one cycle.
    bool looping = true;
    /// Plays each time the effect becomes live.
    bool playOnStart = true;
    /// Particles per second, >= 0.
    float emissionRate = 10.0f;
    /// Particles emitted at once at the start of every cycle, >= 0.
    int burstCount = 0;
    /// Seconds each particle lives, > 0.
    float lifetime = 5.0f;
    /// World units per second at emission.
    float startSpeed = 5.0f;
    /// World units across at emission.
    float startSize = 1.0f;
    Color startColor = Color::white();
    /// When not empty, each particle takes one of these at random instead of `startColor`.
    std::vector<Color> startColors;
    /// Degrees, 0..180: half the opening of the cone around the object's forward axis.
    float spreadAngle = 25.0f;
    /// Multiples of 9.81 world units per second squared, pulling towards -y.
    float gravityScale = 0.0f;
    /// Particles in flight at most, >= 0; emission waits while it is reached.
    int maxParticles = 1000;
    /// Seeds the random directions; the same seed gives the same effect.
    std::uint32_t randomSeed = 1;
    /// What happens once the effect has stopped and its last particle has died.
    ParticleStopAction stopAction = ParticleStopAction::None;

protected:
    void whenEnabled() override;
    void whenDisabled() override;

private:
    void emit(int count);
    float random01();

    std::vector<Particle> _particles;
    bool _playing = false;
    bool _stopActionDue = false;  // stopped (or a cycle ran out) since the last play
    float _cycleTime = 0.0f;
    float _emissionDebt = 0.0f;  // fraction of a particle owed to the next step
    std::uint32_t _randomState = 1;
};

} // namespace pw
