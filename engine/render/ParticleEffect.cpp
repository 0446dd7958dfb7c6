/*
 * Emits, moves and ages particles that live in world space. While enabled, the effect is tracked
 * by the world's ParticleSimulation; simulate() advances it by one time step, first moving and
 * removing the old particles and then emitting, so new ones start at age 0 where the object is.
 * Stopping ends only the emission: the stop action waits until the last particle has died.
 */
#include "engine/render/ParticleEffect.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/MathUtil.h"
#include "engine/math/Quat.h"
#include "engine/render/ParticleSimulation.h"

#include <algorithm>
#include <cmath>

namespace pw {

namespace {

constexpr float GRAVITY = 9.81f;

} // namespace

void ParticleEffect::play() {
    // Playing again while already playing does not restart the cycle or add a burst.
    if (_playing) return;
    _playing = true;
    // Playing again before the last particles have died cancels the waiting stop action.
    _stopActionDue = false;
    _cycleTime = 0.0f;
    _emissionDebt = 0.0f;
    // Reseeded at each start, so the same seed gives the same random sequence.
    _randomState = randomSeed == 0 ? 1u : randomSeed;  // xorshift cannot leave 0
    emit(burstCount);
}

void ParticleEffect::stop() {
    if (!_playing) return;
    _playing = false;
    _stopActionDue = true;
}

void ParticleEffect::simulate(float seconds) {
    const Vec3 fall{0.0f, -GRAVITY * gravityScale, 0.0f};
    for (Particle& p : _particles) {
        p.age += seconds;
        p.velocity += fall * seconds;
        p.position += p.velocity * seconds;
    }
    std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });

    if (_playing) {
        _cycleTime += seconds;
        // Carries the fraction of a particle over to later steps. At 10 per second and steps of
        // 0.016 s each adds 0.16, so the seventh reaches 1.12, emits one and keeps 0.12.
        _emissionDebt += std::max(0.0f, emissionRate) * seconds;
        const int due = static_cast<int>(_emissionDebt);
        _emissionDebt -= static_cast<float>(due);
        emit(due);
        if (_cycleTime >= duration) {
            if (looping) {
                // Keeps the overshoot so that loops do not drift: 2.05 s into a duration of 2
                // becomes 0.05. A duration of 0 would make fmod return NaN.
                _cycleTime = duration > 0.0f ? std::fmod(_cycleTime, duration) : 0.0f;
                emit(burstCount);
            } else {
                _playing = false;
                _stopActionDue = true;
            }
        }
    }

    if (_stopActionDue && _particles.empty()) {
        _stopActionDue = false;
        if (stopAction == ParticleStopAction::SwitchOffObject) object().setOwnActive(false);
    }
}

void ParticleEffect::emit(int count) {
    const Vec3 origin = transform().position();
    const Quat rotation = transform().rotation();
    // 0 degrees gives 1, so every particle flies straight ahead; 180 gives -1, the whole sphere.
    const float cosSpread = std::cos(math::deg2rad(std::clamp(spreadAngle, 0.0f, 180.0f)));
    // Particles beyond maxParticles are dropped, not made up for later.
    for (int i = 0; i < count && static_cast<int>(_particles.size()) < maxParticles; ++i) {
        // Uniform over the spherical cap around +z, then turned by the object's rotation.
        const float z = 1.0f - random01() * (1.0f - cosSpread);
        const float around = random01() * 2.0f * math::PI;
        const float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
        const Vec3 direction = rotation * Vec3(ring * std::cos(around), ring * std::sin(around), z);
        Particle p;
        p.position = origin;
        p.velocity = direction * startSpeed;
        p.lifetime = lifetime;
        p.size = startSize;
        p.color = startColor;
        if (!startColors.empty()) {
            const auto pick = static_cast<std::size_t>(random01() * static_cast<float>(startColors.size()));
            // random01() stays below 1, but the float product may round up to the size itself,
            // hence the min.
            p.color = startColors[std::min(pick, startColors.size() - 1)];
        }
        _particles.push_back(p);
    }
}

float ParticleEffect::random01() {
    _randomState ^= _randomState << 13;
    _randomState ^= _randomState >> 17;
    _randomState ^= _randomState << 5;
    // Uses the upper 24 bits, which a float holds exactly, so the result is at least 0 and never
    // reaches 1.
    return static_cast<float>(_randomState >> 8) / static_cast<float>(1u << 24);
}

Bounds ParticleEffect::localBounds() const {
    if (_particles.empty()) return Bounds{};
    Bounds box{_particles.front().position, {}};
    float largest = 0.0f;
    for (const Particle& p : _particles) {
        box.encapsulate(p.position);
        largest = std::max(largest, p.size);
    }
    box.extents += Vec3::one() * (largest * 0.5f);
    return box;
}

Bounds ParticleEffect::worldBounds() const {
    // Without particles the box is a point at the object, not at the world's origin. Otherwise
    // both boxes agree, as particle positions are already in world space.
    if (_particles.empty()) return Bounds{transform().position(), {}};
    return localBounds();
}

void ParticleEffect::whenEnabled() {
    world().system<ParticleSimulation>().track(*this);
    if (playOnStart) play();
}

void ParticleEffect::whenDisabled() {
    // Nothing flies on while the object is off; switched on again, the effect starts afresh.
    world().system<ParticleSimulation>().untrack(*this);
    _playing = false;
    _stopActionDue = false;
    _particles.clear();
}

} // namespace pw
