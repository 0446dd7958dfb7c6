#pragma once
// A state whose work runs only while its character is alive and the round is Playing, and which a
// subclass can pause by raising its completed flags until they are consumed.

#include "engine/core/Handle.h"
#include "game/core/Interface/IState.h"

namespace GameAssets::Scripts::GameBase {

class BaseState : public Interface::IState {
public:
    BaseCharacter* GetCharacter() const override { return Character; }
    void SetCharacter(BaseCharacter* character) override { Character = character; }
    void StartState(pw::Component* target) final;
    void UpdateState() final;
    void ExitState() override {}
    std::string ToString() const override { return "GameAssets.Scripts.GameBase.BaseState"; }

    BaseCharacter* Character = nullptr;
    pw::Ref<pw::Component> Target;

protected:
    virtual void InnerStartState() {}
    virtual void InnerUpdateState() {}
    virtual void InnerOnComplete() {}
    virtual void InnerOnFrameCompleted() {}

    void SetIsCompleted(bool completed) { _isCompleted = completed; }
    void SetIsFrameCompleted(bool frameCompleted) { _isFrameCompleted = frameCompleted; }
    void OnCompleted();
    void OnFrameCompleted();

    bool _isCompleted = false;
    bool _isFrameCompleted = false;

private:
    bool mayRun() const;
};

} // namespace GameAssets::Scripts::GameBase
