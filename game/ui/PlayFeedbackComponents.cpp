#include "game/ui/PlayFeedbackComponents.h"

#include "game/ui/CompletionSummary.h"
#include "game/ui/FirstLevelHint.h"
#include "game/ui/LevelNameLabel.h"
#include "game/ui/UIPause.h"

namespace GameAssets::Scripts::GameUI {

void RegisterPlayFeedbackComponents() {
    LevelNameLabel::RegisterFields();
    FirstLevelHint::RegisterFields();
    CompletionSummary::RegisterFields();
    UIPause::RegisterFields();
}

} // namespace GameAssets::Scripts::GameUI
