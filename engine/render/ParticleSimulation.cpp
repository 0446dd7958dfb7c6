#include "engine/render/ParticleSimulation.h"

#include "engine/core/World.h"
#include "engine/render/ParticleEffect.h"

#include <algorithm>

namespace pw {

void ParticleSimulation::runPhase(World& world, FramePhase) {
    const float seconds = world.clock().deltaTime;
    // A stop action may switch effects off (and so untrack them) during the walk: untracking only
    // empties the slot, and effects tracked meanwhile wait for the next frame.
    _stepping = true;
    const std::size_t count = _effects.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (ParticleEffect* effect = _effects[i].get()) effect->simulate(seconds);
    }
    _stepping = false;
    std::erase_if(_effects, [](const Ref<ParticleEffect>& effect) { return !effect; });
}

void ParticleSimulation::track(ParticleEffect& effect) {
    if (std::find(_effects.begin(), _effects.end(), &effect) == _effects.end()) _effects.emplace_back(&effect);
}

void ParticleSimulation::untrack(ParticleEffect& effect) {
    for (Ref<ParticleEffect>& slot : _effects) {
        if (slot == &effect) slot.reset();
    }
    if (!_stepping) std::erase_if(_effects, [](const Ref<ParticleEffect>& e) { return !e; });
}

} // namespace pw
