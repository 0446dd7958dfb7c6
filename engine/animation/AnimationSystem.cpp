#include "engine/animation/AnimationSystem.h"

#include "engine/animation/AnimationController.h"
#include "engine/core/World.h"

#include <algorithm>

namespace pw {

void AnimationSystem::add(AnimationController& controller) {
    if (std::find(_controllers.begin(), _controllers.end(), &controller) == _controllers.end())
        _controllers.emplace_back(controller);
}

void AnimationSystem::remove(AnimationController& controller) {
    std::erase_if(_controllers, [&](const Ref<AnimationController>& c) { return c.get() == &controller || !c; });
}

void AnimationSystem::runPhase(World& world, FramePhase) {
    const float dt = world.clock().deltaTime;
    for (std::size_t i = 0; i < _controllers.size(); ++i) {
        AnimationController* c = _controllers[i].get();
        if (c && c->live()) c->advance(dt);
    }
}

} // namespace pw
