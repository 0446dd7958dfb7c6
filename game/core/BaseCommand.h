#pragma once
// A command that does nothing until a subclass says otherwise.

#include "game/core/Interface/ICommand.h"

namespace GameAssets::Scripts::GameBase {

class BaseCommand : public Interface::ICommand {
public:
    void Execute() override {}
    void Undo() override {}
    bool IsFinished() override { return false; }
};

} // namespace GameAssets::Scripts::GameBase
