/*
 * Decides, each time it is enabled, whether the current level is the last, and swaps the finale
 * panel with the objects it covers. After the last level it also fills in the totals and starts
 * the confetti. Its own button has no logic for moving on and passes the press to btnNext.
 */
#include "game/ui/UIFinale.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/World.h"
#include "engine/render/ParticleEffect.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiLabel.h"
#include "game/data/LevelManager.h"
#include "game/data/LevelStars.h"
#include "game/data/UserDataManager.h"

namespace GameAssets::Scripts::GameUI {

using GameManager::LevelStars;

void UIFinale::RegisterFields() {
    pw::ComponentTypes::global()
        .add<UIFinale>("UIFinale")
        .field("panel", &UIFinale::panel)
        .field("txtLevels", &UIFinale::txtLevels)
        .field("txtStars", &UIFinale::txtStars)
        .field("txtTime", &UIFinale::txtTime)
        .field("btnAgain", &UIFinale::btnAgain)
        .field("btnNext", &UIFinale::btnNext)
        .field("covered", &UIFinale::covered)
        .field("confetti", &UIFinale::confetti);
}

void UIFinale::whenCreated() {
    if (pw::UiButton* again = btnAgain.get()) again->addPressHandler(pw::UiButton::PressHandler::bind<&UIFinale::OnAgain>(*this));
}

// After the completion's summary, which has just kept this level's stars.
void UIFinale::whenEnabled() {
    const auto* levels = GameManager::LevelManager::Instance(world());
    pw::SceneObject* shown = panel.get();
    const bool last = levels && levels->IsLastLevel();
    if (shown) shown->setOwnActive(last);
    for (const auto& ref : covered) {
        // Without a panel the covered objects stay active even after the last level, so the player
        // still has a way on.
        if (pw::SceneObject* o = ref.get()) o->setOwnActive(!last || !shown);
    }
    if (!last || !shown) return;
    const auto count = static_cast<std::int32_t>(levels->LevelCount());
    int earned = 0;
    // Levels are numbered from 0, and each adds its best result from the preferences, so the total
    // includes stars earned in earlier sessions.
    for (std::int32_t level = 0; level < count; ++level) earned += LevelStars::Best(world().prefs(), level);
    if (pw::UiLabel* label = txtLevels.get()) label->text = "All " + std::to_string(count) + " poses struck!";
    if (pw::UiLabel* label = txtStars.get())
        label->text = std::to_string(earned) + " of " + std::to_string(count * LevelStars::MOST) + " stars";
    const auto* data = GameManager::UserDataManager::Instance(world());
    if (pw::UiLabel* label = txtTime.get(); label && data) label->text = "Time played: " + data->userDataSave.GetTimePlayed();
    if (pw::ParticleEffect* effect = confetti.get()) {
        // The effect's object is switched on before play is called, in case it was inactive.
        effect->object().setOwnActive(true);
        effect->play();
    }
}

void UIFinale::OnAgain() {
    // Firing the press runs the handlers already on that button; with no btnNext set, the finale's
    // button does nothing.
    if (pw::UiButton* next = btnNext.get()) next->firePress();
}

} // namespace GameAssets::Scripts::GameUI
