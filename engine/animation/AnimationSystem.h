#pragma once
// Advances every enabled animation controller in the Animation phase by the scaled delta time, in
// the order they were enabled. Controllers sign in and out from their enable and disable steps,
// also from inside the walk (an event of one clip may switch another controller off).

#include "engine/core/DeferredList.h"
#include "engine/core/WorldSystem.h"


namespace pw {

class AnimationController;

class AnimationSystem final : public WorldSystem {
public:
    void add(AnimationController& controller);
    void remove(AnimationController& controller);
    PhaseSet phases() const override { return {FramePhase::Animation}; }
    void runPhase(World& world, FramePhase phase) override;

private:
    DeferredList<AnimationController> _controllers;
};

} // namespace pw
