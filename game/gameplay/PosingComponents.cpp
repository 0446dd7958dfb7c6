#include "game/gameplay/PosingComponents.h"

#include "game/gameplay/DragControl.h"
#include "game/gameplay/InverseKinematic.h"
#include "game/gameplay/LimbDoneMarks.h"
#include "game/gameplay/Player.h"

namespace GameAssets::Scripts::GamePlay {

void RegisterPosingComponents() {
    InverseKinematic::RegisterFields();
    DragControl::RegisterFields();
    Player::Player::RegisterFields();
    LimbDoneMarks::RegisterFields();
}

} // namespace GameAssets::Scripts::GamePlay
