#pragma once
// The base of the game's characters: references to its collider, animation controller, rigid body
// and stat, one current state, and frame hooks that run only while the round is Playing and the
// character is alive.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/core/BaseStat.h"
#include "game/core/Interface/IState.h"

#include <memory>
#include <optional>
#include <string>

namespace pw {
class AnimationController;
class Collidable;
class SolidBody;
} // namespace pw

namespace GameAssets::Scripts::GameBase {

class BaseCharacter : public pw::Component {
public:
    /// Switches the current state (none is allowed); `target` is handed to the new state's start.
    void ChangeState(std::shared_ptr<Interface::IState> state, pw::Component* target);

    /// True when the round is Playing and the stat reports alive, tested anew on every call.
    bool GateOpen() const;

    pw::Ref<pw::Collidable> collider;
    pw::Ref<pw::AnimationController> animator;
    std::shared_ptr<Interface::IState> currentState;
    pw::Ref<pw::SolidBody> rb;
    pw::Ref<BaseStat> stat;
    /// The short class name of the current state, for inspection.
    std::optional<std::string> stateName;

protected:
    /// Gathers the references; runs from the validation step. Subclasses call the base first.
    virtual void Initiation();
    virtual void InnerUpdate() {}
    virtual void InnerFixedUpdate() {}
    virtual void InnerLateUpdate() {}

    void editorValidate() override { Initiation(); }
    // Objects made in code never pass a validation step, so the references are gathered here then.
    void whenCreated() override;

private:
    void everyFrame() final;
    void everyPhysicsStep() final;
    void afterFrame() final;

    bool _initiated = false;
};

} // namespace GameAssets::Scripts::GameBase
