/*
 * Keeps the list of signed-in controllers and, when its phase runs, advances the live ones by the
 * frame's delta time, read once so that the whole walk shares it.
 */
#include "engine/animation/AnimationSystem.h"

#include "engine/animation/AnimationController.h"
#include "engine/core/World.h"


namespace pw {

void AnimationSystem::add(AnimationController& controller) { _controllers.add(controller); }

void AnimationSystem::remove(AnimationController& controller) { _controllers.remove(controller); }

void AnimationSystem::runPhase(World& world, FramePhase) {
    const float dt = world.clock().deltaTime;
    _controllers.forEach([dt](AnimationController& c) {
        if (c.live()) c.advance(dt);
    });
}

} // namespace pw
