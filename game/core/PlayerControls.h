#pragma once
// What the round's screens ask of the posing player. The player lives on the floor above the
// screens (gameplay), so they reach it through this port: the world's current player, which the
// player itself records while it lives.

#include "engine/core/Handle.h"

namespace pw {
class Component;
class World;
} // namespace pw

namespace GameAssets::Scripts::GameBase {

class PlayerControls {
public:
    virtual ~PlayerControls() = default;

    /// The world's current player: the first one created and still alive; null without one.
    static PlayerControls* Of(pw::World& world);
    /// The slot of the world that holds it.
    static pw::Ref<pw::Component>& Slot(pw::World& world);

    /// Restores the starting pose, if a handle was pressed since the last replay.
    virtual void Replay() = 0;
    /// The tap action, played by the in-round screen's tap button.
    virtual void Heek() = 0;
    /// Puts back the pose before the last drag; false when there is none or the win has begun.
    virtual bool Undo() = 0;
    /// Forgets the drags to undo (the pose was reset).
    virtual void ForgetUndo() = 0;
    /// The sum of the paired marker distances as the pose stands now.
    virtual float Measure() const = 0;
};

} // namespace GameAssets::Scripts::GameBase
