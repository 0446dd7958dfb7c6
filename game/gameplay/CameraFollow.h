#pragma once
// The singleton that holds the level's confetti effect. Nothing in the game switches it on by
// itself: a scene binds EnableConfetti to whatever should celebrate (a button, an animation event).

#include "engine/core/Handle.h"
#include "game/core/BaseSingleton.h"

namespace pw {
class ParticleEffect;
}

namespace GameAssets::Scripts::GameManager {

class CameraFollow : public GameBase::BaseSingleton<CameraFollow> {
public:
    /// Switches the confetti's object on and plays it; nothing without an effect.
    void EnableConfetti();

    static void RegisterFields();

    /// The confetti; none allowed.
    pw::Ref<pw::ParticleEffect> confettiFx;
};

} // namespace GameAssets::Scripts::GameManager
