#include "game/ui/PlayFeedbackComponents.h"

#include "game/gameplay/HandleTether.h"
#include "game/gameplay/LimbDoneMarks.h"
#include "game/gameplay/PoseUndo.h"
#include "game/ui/CompletionSummary.h"
#include "game/gameplay/TargetGuides.h"
#include "game/ui/FirstLevelHint.h"
#include "game/ui/InPlaceCounter.h"
#include "game/ui/LeftHandedSwitch.h"
#include "game/ui/LevelNameLabel.h"
#include "game/ui/UIPause.h"

namespace GameAssets::Scripts::GameUI {

void RegisterPlayFeedbackComponents() {
    LevelNameLabel::RegisterFields();
    FirstLevelHint::RegisterFields();
    GamePlay::LimbDoneMarks::RegisterFields();
    GamePlay::HandleTether::RegisterFields();
    GamePlay::PoseUndo::RegisterFields();
    GamePlay::TargetGuides::RegisterFields();
    InPlaceCounter::RegisterFields();
    LeftHandedSwitch::RegisterFields();
    CompletionSummary::RegisterFields();
    UIPause::RegisterFields();
}

} // namespace GameAssets::Scripts::GameUI
