#pragma once
// A character's numbers and what it is doing. The flags follow the character state through
// ChangeCharacterState; the frame gate of characters and states asks IsAlive.

#include "engine/core/Component.h"
#include "game/core/Enums.h"

namespace GameAssets::Scripts::GameBase {

class BaseStat : public pw::Component {
public:
    float ResetHp();
    /// Adds to the current health; the health fraction while above 0, else 0 (and the character dies).
    float AddHp(float h);
    /// Moves the maximum by h and refills the character to it.
    void ChangeHp(float h);
    bool IsCharacterState(General::CharacterState state) const { return characterState == state; }
    void SetCharacterState(General::CharacterState state) { characterState = state; }
    bool ChangeCharacterState(General::CharacterState state);

    bool IsMove() const { return _isMove; }
    bool IsAttack() const { return _isAttack; }
    void SetIsAttack(bool attack) { _isAttack = attack; }
    bool IsAlive() const { return _isAlive; }

    General::CharacterState characterState = General::CharacterState::IdleOrRespawn;
    /// A rank for the author; nothing reads it.
    General::PriorityLevel priorityLevel = General::PriorityLevel::Low;
    float hp = 0.0f;        ///< maximum health
    float atk = 0.0f;       ///< attack value
    float atkSpeed = 0.0f;  ///< attacks per second
    float atkRange = 0.0f;  ///< world units
    float vision = 0.0f;    ///< world units
    float moveSpeed = 0.0f; ///< world units per second

private:
    void setFlags(bool move, bool attack, bool alive);

    bool _isMove = false;
    bool _isAttack = false;
    bool _isAlive = true;
    float _hp = 0.0f;
};

} // namespace GameAssets::Scripts::GameBase
