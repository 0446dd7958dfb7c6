#include "game/gameplay/NpcCheer.h"

#include "engine/animation/AnimationController.h"
#include "engine/core/ComponentTypes.h"
#include "game/core/GameEvent.h"

namespace GameAssets::Scripts::GamePlay {

using GameEvent::GameEvent;

namespace {
constexpr int CHEER_STATE = 3;
}

void NpcCheer::RegisterFields() {
    pw::ComponentTypes::global().add<NpcCheer>("NpcCheer").field("animator", &NpcCheer::animator);
}

void NpcCheer::whenCreated() { GameEvent::OnWinner.subscribe(GameEvent::Winner::bind<&NpcCheer::OnWinner>(*this)); }

void NpcCheer::whenDestroyed() { GameEvent::OnWinner.unsubscribe(GameEvent::Winner::bind<&NpcCheer::OnWinner>(*this)); }

void NpcCheer::OnWinner() {
    if (pw::AnimationController* controller = animator.get()) controller->setInteger("State", CHEER_STATE);
}

} // namespace GameAssets::Scripts::GamePlay
