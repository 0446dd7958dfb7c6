#pragma once
// Advances every enabled animation controller in the Animation phase by the scaled delta time, in
// the order they were enabled. Controllers sign in and out from their enable and disable steps.

#include "engine/core/Handle.h"
#include "engine/core/WorldSystem.h"

#include <vector>

namespace pw {

class AnimationController;

class AnimationSystem final : public WorldSystem {
public:
    void add(AnimationController& controller);
    void remove(AnimationController& controller);
    PhaseSet phases() const override { return {FramePhase::Animation}; }
    void runPhase(World& world, FramePhase phase) override;

private:
    std::vector<Ref<AnimationController>> _controllers;
};

} // namespace pw
