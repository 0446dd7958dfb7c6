/*
 * Makes the posing components known to the engine by calling the RegisterFields of each in turn.
 */
#include "game/gameplay/PosingComponents.h"

#include "game/gameplay/DragControl.h"
#include "game/gameplay/HandleTether.h"
#include "game/gameplay/InPlaceCounter.h"
#include "game/gameplay/InverseKinematic.h"
#include "game/gameplay/LimbDoneMarks.h"
#include "game/gameplay/Player.h"
#include "game/gameplay/PoseStudio.h"
#include "game/gameplay/PoseUndo.h"
#include "game/gameplay/TargetGuides.h"

namespace GameAssets::Scripts::GamePlay {

// PoseStudio and PoseUndo, for instance, add their type name and settable fields to
// ComponentTypes::global() in these calls. A new posing component needs its own call here.
void RegisterPosingComponents() {
    InverseKinematic::RegisterFields();
    DragControl::RegisterFields();
    Player::Player::RegisterFields();
    LimbDoneMarks::RegisterFields();
    HandleTether::RegisterFields();
    PoseUndo::RegisterFields();
    TargetGuides::RegisterFields();
    InPlaceCounter::RegisterFields();
    PoseStudio::RegisterFields();
}

} // namespace GameAssets::Scripts::GamePlay
