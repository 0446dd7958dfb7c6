#pragma once
// A bystander cheers the moment the round is won: its controller's "State" goes to the reaction
// (3) so it jumps with its arms up in front of the camera, then back to standing (0); walking and
// the tap's reaction follow as before.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace pw {
class AnimationController;
}

namespace GameAssets::Scripts::GamePlay {

class NpcCheer : public pw::Component {
public:
    static void RegisterFields();

    pw::Ref<pw::AnimationController> animator;

protected:
    void whenCreated() override;
    void whenDestroyed() override;

private:
    void OnWinner();
};

} // namespace GameAssets::Scripts::GamePlay
