#include "game/ui/PlayFeedbackComponents.h"

#include "game/gameplay/HandleTether.h"
#include "game/gameplay/LimbDoneMarks.h"
#include "game/gameplay/PoseUndo.h"
#include "game/ui/CompletionSummary.h"
#include "game/ui/FirstLevelHint.h"
#include "game/ui/LevelNameLabel.h"
#include "game/ui/UIPause.h"

namespace GameAssets::Scripts::GameUI {

void RegisterPlayFeedbackComponents() {
    LevelNameLabel::RegisterFields();
    FirstLevelHint::RegisterFields();
    GamePlay::LimbDoneMarks::RegisterFields();
    GamePlay::HandleTether::RegisterFields();
    GamePlay::PoseUndo::RegisterFields();
    CompletionSummary::RegisterFields();
    UIPause::RegisterFields();
}

} // namespace GameAssets::Scripts::GameUI
