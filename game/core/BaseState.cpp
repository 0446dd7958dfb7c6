/*
 * Guards a state's hooks: starting, updating and completing reach the subclass only if mayRun
 * agrees at that moment.
 */
#include "game/core/BaseState.h"

#include "game/core/BaseCharacter.h"
#include "game/core/BaseSingleton.h"

namespace GameAssets::Scripts::GameBase {

bool BaseState::mayRun() const {
    const BaseStat* s = Character ? Character->stat.get() : nullptr;
    return s && s->IsAlive() && FrameGateOpen(Character->world());
}

void BaseState::StartState(pw::Component* target) {
    if (target) Target = target;
    if (mayRun()) InnerStartState();
}

void BaseState::UpdateState() {
    if (!_isCompleted && !_isFrameCompleted && mayRun()) InnerUpdateState();
}

// The flag is lowered before the hook runs, so the hook can raise it again; while mayRun is false
// it stays up for a later call.
void BaseState::OnCompleted() {
    if (_isCompleted && mayRun()) {
        _isCompleted = false;
        InnerOnComplete();
    }
}

void BaseState::OnFrameCompleted() {
    if (_isFrameCompleted && mayRun()) {
        _isFrameCompleted = false;
        InnerOnFrameCompleted();
    }
}

} // namespace GameAssets::Scripts::GameBase
