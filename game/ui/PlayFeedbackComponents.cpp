/*
 * Gathers the RegisterFields calls of the play feedback components in one function, where a new
 * component of this group adds its own call.
 */
#include "game/ui/PlayFeedbackComponents.h"

#include "game/ui/CompletionSummary.h"
#include "game/ui/FadeLikeImage.h"
#include "game/ui/FirstLevelHint.h"
#include "game/ui/LeftHandedSwitch.h"
#include "game/ui/LevelNameLabel.h"
#include "game/ui/RequestBubble.h"
#include "game/ui/StarRow.h"
#include "game/ui/UIFinale.h"
#include "game/ui/UIPause.h"

namespace GameAssets::Scripts::GameUI {

void RegisterPlayFeedbackComponents() {
    LevelNameLabel::RegisterFields();
    FirstLevelHint::RegisterFields();
    LeftHandedSwitch::RegisterFields();
    CompletionSummary::RegisterFields();
    UIPause::RegisterFields();
    StarRow::RegisterFields();
    UIFinale::RegisterFields();
    FadeLikeImage::RegisterFields();
    // This call also adds RequestSpeaker, which therefore has no line of its own here.
    RequestBubble::RegisterFields();
}

} // namespace GameAssets::Scripts::GameUI
