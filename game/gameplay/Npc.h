#pragma once
// A bystander of the level's little story: it talks when the round is about to start (and the end
// of its talk lets the camera move), walks after the win unless `move` is set, and turns towards
// the player and reacts when the player's tap action reaches it.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace pw {
class AnimationController;
class Collidable;
} // namespace pw

namespace GameAssets::Scripts::GamePlay {

class Npc : public pw::Component {
public:
    /// Plays the talk animation; raises CameraMove once its clip has played to the end.
    void Talking();
    /// The reaction to the tap action: stops walking, turns away from the player, plays "State" 3.
    void SetBeHeek();

    static void RegisterFields();

    /// Plays the bystander's animations; its integer "State" selects them.
    pw::Ref<pw::AnimationController> animator;
    /// Where a walking bystander is put back after each walk loop (world x and z of its object).
    pw::Ref<pw::Collidable> areaStartMove;
    /// Seconds of one walk loop.
    float moveSpeed = 0.0f;
    /// When set, the bystander does not walk after the win.
    bool move = false;
    /// Set once the bystander has reacted to the tap action.
    bool heek = false;

protected:
    void whenCreated() override;
    void whenDestroyed() override;

private:
    /// The walk, on StartMove.
    void SetPosition();
    void ReturnToStart();
    void SetState(int value);
};

} // namespace GameAssets::Scripts::GamePlay
