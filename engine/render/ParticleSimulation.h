#pragma once
// The world system that advances every live particle effect by the frame's game time, in the
// animation phase, in the order the effects became live. Effects sign themselves in and out.

#include "engine/core/DeferredList.h"
#include "engine/core/WorldSystem.h"


namespace pw {

class ParticleEffect;

class ParticleSimulation : public WorldSystem {
public:
    PhaseSet phases() const override { return {FramePhase::Animation}; }
    void runPhase(World& world, FramePhase phase) override;

    void track(ParticleEffect& effect);
    void untrack(ParticleEffect& effect);

private:
    DeferredList<ParticleEffect> _effects;
};

} // namespace pw
