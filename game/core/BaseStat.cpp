/*
 * Keeps a character's current health, its state and the three flags in step: state changes made
 * here also rewrite the move, attack and alive flags together.
 */
#include "game/core/BaseStat.h"

namespace GameAssets::Scripts::GameBase {

using General::CharacterState;

void BaseStat::setFlags(bool move, bool attack, bool alive) {
    _isMove = move;
    _isAttack = attack;
    _isAlive = alive;
}

bool BaseStat::ChangeCharacterState(CharacterState state) {
    if (characterState == state) return false;
    characterState = state;
    switch (state) {
    case CharacterState::IdleOrRespawn: setFlags(false, false, true); break;
    case CharacterState::Move: setFlags(true, false, true); break;
    case CharacterState::Attack: setFlags(false, true, true); break;
    case CharacterState::Death: setFlags(false, false, false); break;
    }
    return true;
}

float BaseStat::ResetHp() {
    _hp = hp;
    if (characterState != CharacterState::IdleOrRespawn) {
        characterState = CharacterState::IdleOrRespawn;
        setFlags(false, false, true);
    }
    return _hp;
}

// Damage is a negative h: from full health with hp 100, AddHp(-30) leaves 70 and returns 0.7; a
// further -80 leaves -10, moves the state to Death and returns 0.
float BaseStat::AddHp(float h) {
    _hp += h;
    if (_hp > 0.0f) return _hp / hp;
    if (characterState != CharacterState::Death) {
        characterState = CharacterState::Death;
        setFlags(false, false, false);
    }
    return 0.0f;
}

void BaseStat::ChangeHp(float h) {
    hp += h;
    _hp = hp;
}

} // namespace GameAssets::Scripts::GameBase
