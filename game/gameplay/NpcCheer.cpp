/*
 * Puts a bystander's animator into "State" 3 on the Winner event and back to 0 on completion, with
 * the subscription held from creation to destruction.
 */
#include "game/gameplay/NpcCheer.h"

#include "engine/animation/AnimationController.h"
#include "engine/core/ComponentTypes.h"
#include "game/core/GameEvent.h"
#include "game/helpers/AnimatorHelper.h"

namespace GameAssets::Scripts::GamePlay {

using ::GameAssets::Scripts::GameEvent::GameEvent;

namespace {
constexpr int CHEER_STATE = 3;
}

void NpcCheer::RegisterFields() {
    pw::ComponentTypes::global().add<NpcCheer>("NpcCheer").field("animator", &NpcCheer::animator);
}

void NpcCheer::whenCreated() { GameEvent::Of(world()).OnWinner.subscribe(GameEvent::Winner::bind<&NpcCheer::OnWinner>(*this)); }

void NpcCheer::whenDestroyed() { GameEvent::Of(world()).OnWinner.unsubscribe(GameEvent::Winner::bind<&NpcCheer::OnWinner>(*this)); }

// Back to standing once the cheer has played, so that the tap's reaction cheers again.
void NpcCheer::OnWinner() {
    pw::AnimationController* controller = animator.get();
    if (!controller) return;
    controller->setInteger("State", CHEER_STATE);
    const pw::Ref<pw::AnimationController> cheering(controller);
    GameHelper::AnimatorHelper::OnComplete(*controller, [cheering] {
        // Both checks matter by the time this runs: the controller may be gone, and another
        // component, such as Npc starting its walk with 2, may have changed the state, which must
        // not be overwritten with 0.
        if (cheering && cheering->integer("State") == CHEER_STATE) cheering->setInteger("State", 0);
    });
}

} // namespace GameAssets::Scripts::GamePlay
