/*
 * Gathers a character's component references, gates its three frame hooks and switches its current
 * state. Each hook tests GateOpen again, so a death or a round change in one hook already holds
 * back the next. A character without a stat never passes the gate.
 */
#include "game/core/BaseCharacter.h"

#include "engine/animation/AnimationController.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collidable.h"
#include "engine/physics/SolidBody.h"
#include "game/core/BaseSingleton.h"

namespace GameAssets::Scripts::GameBase {
namespace {

// The part of a state's text after its last full stop (the whole text when it has none).
std::string shortName(const std::string& text) {
    // "Game.States.Run" gives "Run"; a text ending in a full stop gives an empty name.
    const std::size_t dot = text.rfind('.');
    return dot == std::string::npos ? text : text.substr(dot + 1);
}

} // namespace

void BaseCharacter::Initiation() {
    _initiated = true;
    animator = object().componentInChildren<pw::AnimationController>(true);
    collider = object().component<pw::Collidable>();
    rb = object().component<pw::SolidBody>();
    stat = object().component<BaseStat>();
}

void BaseCharacter::whenCreated() {
    if (!_initiated) Initiation();
}

bool BaseCharacter::GateOpen() const {
    const BaseStat* s = stat.get();
    return FrameGateOpen(world()) && s && s->IsAlive();
}

void BaseCharacter::everyFrame() {
    if (GateOpen()) InnerUpdate();
}

void BaseCharacter::everyPhysicsStep() {
    if (GateOpen()) InnerFixedUpdate();
}

void BaseCharacter::afterFrame() {
    if (GateOpen()) InnerLateUpdate();
}

void BaseCharacter::ChangeState(std::shared_ptr<Interface::IState> state, pw::Component* target) {
    if (currentState) currentState->ExitState();
    stateName = state ? std::optional<std::string>(shortName(state->ToString())) : std::nullopt;
    currentState = state;
    // Motion is cleared before StartState, so speed set by the new state's start is kept.
    if (pw::SolidBody* body = rb.get()) body->clearMotion();
    if (state) {
        state->SetCharacter(this);
        // Nothing is written after this call, so a state that switches again from its own start
        // leaves the newer one in place.
        state->StartState(target);
        return;
    }
    BaseStat* s = stat.get();
    if (s && !s->IsCharacterState(General::CharacterState::IdleOrRespawn)) {
        s->ChangeCharacterState(General::CharacterState::IdleOrRespawn);
    }
}

} // namespace GameAssets::Scripts::GameBase
