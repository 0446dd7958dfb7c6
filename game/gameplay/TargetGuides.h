#pragma once
// Guides to where the limbs go: a small dot of the target's colour on every target end that the
// level asks to move, shown while that end's ring is not green and until the win begins. The dot is
// the child of the target pose's marker whose name begins with `guideName`. Sits on the player's
// object, beside the rings (LimbDoneMarks), which it asks.

#include "engine/core/Component.h"
#include "engine/core/KeptComponent.h"

#include <string>

namespace GameAssets::Scripts::GamePlay {

class LimbDoneMarks;
namespace Player {
class Player;
}

class TargetGuides : public pw::Component {
public:
    static void RegisterFields();

    std::string guideName = "Guide";

protected:
    void everyFrame() override;

private:
    pw::KeptComponent<Player::Player> _player;
    pw::KeptComponent<LimbDoneMarks> _rings;
};

} // namespace GameAssets::Scripts::GamePlay
