#include "game/ui/UIGameComplete.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "game/core/LevelChoice.h"
#include "game/core/SceneManager.h"
#include "game/ui/UIHelper.h"

namespace GameAssets::Scripts::GameUI::UIGameComplete {

using GameHelper::UIHelper;
using GameManager::LevelChoice;
using GameManager::SceneManager;

void UIGameComplete::RegisterFields() {
    pw::ComponentTypes::global()
        .add<UIGameComplete>("UIGameComplete")
        .field("uiType", &UIGameComplete::uiType)
        .field("btnGameComplete", &UIGameComplete::btnGameComplete)
        .field("imgTransition", &UIGameComplete::imgTransition)
        .field("transition", &UIGameComplete::transition)
        .field("transitionSpeed", &UIGameComplete::transitionSpeed);
}

void UIGameComplete::whenCreated() {
    if (pw::UiButton* button = btnGameComplete.get())
        button->addPressHandler(pw::UiButton::PressHandler::bind<&UIGameComplete::OnTapNext>(*this));
}

// The won level was committed at the finish (WonLevel): this only moves on, and gives up a level
// picked again. One press only: a second one during the transition would load twice.
void UIGameComplete::OnTapNext() {
    if (_leaving) return;
    _leaving = true;
    if (LevelChoice::IsReplay(world())) world().system<LevelChoice>().Clear();

    pw::UiImage* image = imgTransition.get();
    // A speed of 0 would never end the transition, and so never load the next level.
    if (!image || !image->material || !(transitionSpeed > 0.0f)) {
        if (image && !(transitionSpeed > 0.0f))
            pw::Log::error("UIGameComplete: [" + object().path() + "] transitionSpeed must be above 0; loading at once");
        ResetCurrentScene();
        return;
    }
    // The material is shared and keeps its progress; each level change plays the whole transition.
    image->material->setFloat("_Progress", 0.0f);
    pw::World* w = &world();
    pw::Ref<pw::UiImage> shown(image);
    UIHelper::SceneTransition(
        *image, transition, transitionSpeed,
        [shown] {
            if (pw::UiImage* i = shown.get()) i->object().setOwnActive(true);
        },
        [w] { SceneManager::ResetCurrentScene(*w); });
}

} // namespace GameAssets::Scripts::GameUI::UIGameComplete
