#include "engine/render/ParticleSimulation.h"

#include "engine/core/World.h"
#include "engine/render/ParticleEffect.h"


namespace pw {

void ParticleSimulation::runPhase(World& world, FramePhase) {
    const float seconds = world.clock().deltaTime;
    // A stop action may switch effects off (and so untrack them) during the walk.
    _effects.forEach([seconds](ParticleEffect& effect) { effect.simulate(seconds); });
}

void ParticleSimulation::track(ParticleEffect& effect) { _effects.add(effect); }

void ParticleSimulation::untrack(ParticleEffect& effect) { _effects.remove(effect); }

} // namespace pw
