#pragma once
// An action that can be carried out, undone and asked whether it has finished.

namespace GameAssets::Scripts::GameBase::Interface {

class ICommand {
public:
    virtual ~ICommand() = default;
    virtual void Execute() = 0;
    virtual void Undo() = 0;
    virtual bool IsFinished() = 0;
};

} // namespace GameAssets::Scripts::GameBase::Interface
