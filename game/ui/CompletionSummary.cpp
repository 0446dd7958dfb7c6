/*
 * Fills in the completion screen each time it is switched on and stores the stars earned. The
 * headline depends only on the level manager, while the percentage and stars are read from the
 * fill bar of the round's own screen. That one reading feeds the star row, the stored result and
 * the text, in that order. Without the bar only the headline part is updated and nothing is
 * stored.
 */
#include "game/ui/CompletionSummary.h"

#include "engine/core/ComponentTypes.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLabel.h"
#include "engine/core/World.h"
#include "game/data/LevelManager.h"
#include "game/core/LevelChoice.h"
#include "game/data/LevelStars.h"
#include "game/ui/StarRow.h"
#include "game/ui/UIGameStart.h"
#include "game/ui/UIManager.h"

#include <array>
#include <cstdio>

namespace GameAssets::Scripts::GameUI {

void CompletionSummary::RegisterFields() {
    pw::ComponentTypes::global()
        .add<CompletionSummary>("CompletionSummary")
        .field("txtTitle", &CompletionSummary::txtTitle)
        .field("txtPercent", &CompletionSummary::txtPercent)
        .field("allDone", &CompletionSummary::allDone)
        .field("stars", &CompletionSummary::stars)
        .field("levelDoneText", &CompletionSummary::levelDoneText)
        .field("allDoneText", &CompletionSummary::allDoneText);
}

void CompletionSummary::whenEnabled() {
    const auto* levels = GameManager::LevelManager::Instance(world());
    // Without a level manager this counts as an ordinary level, and the line below also hides the
    // notice left from an earlier showing.
    const bool last = levels && levels->IsLastLevel();
    if (pw::UiLabel* title = txtTitle.get()) title->text = last ? allDoneText : levelDoneText;
    if (pw::SceneObject* done = allDone.get()) done->setOwnActive(last);
    // The bar keeps the measure of the last drag: the win's snap onto the target is not measured.
    const auto* screens = GameManager::UIManager::Instance(world());
    const auto* round = screens ? screens->GetUI<UIGameStart::UIGameStart>() : nullptr;
    const pw::UiImage* bar = round ? round->imgCompleteFill.get() : nullptr;
    if (!bar) return;
    // A fill of 0.873 becomes 87.3. The stars are worked out from the unrounded value while the
    // text rounds to one decimal, so 89.96 is shown as 90.0%.
    const float reached = bar->fillAmount() * 100.0f;
    const int earned = GameManager::LevelStars::ForPercent(reached);
    if (StarRow* row = stars.get()) row->Show(earned);
    // A pose's stars are not a numbered level's: the level it stands in for keeps its own best.
    if (levels && !levels->PlaysAPose()) GameManager::LevelStars::Record(world().prefs(), levels->CurrentLevelNumber(), earned);
    const std::string day = GameManager::LevelChoice::DailyDate(world());
    // A pose is stored under its day, and only if there is one; with an empty day its stars are
    // shown but not kept.
    if (levels && levels->PlaysAPose() && !day.empty()) GameManager::LevelStars::RecordForDay(world().prefs(), day, earned);
    pw::UiLabel* percent = txtPercent.get();
    // Checked last, so that a screen without this label still stores its stars.
    if (!percent) return;
    std::array<char, 48> text{};
    std::snprintf(text.data(), text.size(), "Pose matched: %.1f%%", static_cast<double>(reached));
    percent->text = text.data();
}

} // namespace GameAssets::Scripts::GameUI
