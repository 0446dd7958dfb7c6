#pragma once
// One state of a character's state machine.

#include <string>

namespace pw {
class Component;
}

namespace GameAssets::Scripts::GameBase {
class BaseCharacter;
}

namespace GameAssets::Scripts::GameBase::Interface {

class IState {
public:
    virtual ~IState() = default;
    virtual BaseCharacter* GetCharacter() const = 0;
    virtual void SetCharacter(BaseCharacter* character) = 0;
    virtual void StartState(pw::Component* target) = 0;
    virtual void UpdateState() = 0;
    virtual void ExitState() = 0;
    /// The state's text: its full class name unless the class gives another.
    virtual std::string ToString() const = 0;
};

} // namespace GameAssets::Scripts::GameBase::Interface
