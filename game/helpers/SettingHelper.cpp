/*
 * Runs a fold-out menu: pressing the main button slides the items out from under it or back again,
 * fading their images along the way. Starting registers the press handler, works out the spacing
 * and stacks the items on the button. ShowMenu then flips the open state on each press and hands
 * the movement to the tween system. Without a main button nothing is registered and the menu stays
 * inert.
 */
#include "game/helpers/SettingHelper.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Quat.h"
#include "engine/motion/Tweens.h"
#include "engine/ui/ImageTweens.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"

namespace GameAssets::Scripts::GameHelper {

namespace {

using Press = pw::UiButton::PressHandler;

// An image on the item itself wins over one further down; an item with neither is moved without a
// fade.
pw::UiImage* imageOf(pw::SceneObject& item) {
    if (auto* own = item.component<pw::UiImage>()) return own;
    return item.componentInChildren<pw::UiImage>(true);
}

} // namespace

void SettingHelper::RegisterFields() {
    pw::ComponentTypes::global()
        .add<SettingHelper>("SettingHelper")
        .field("items", &SettingHelper::items)
        .field("mainButton", &SettingHelper::mainButton)
        .field("offset", &SettingHelper::offset)
        .field("rotationDuration", &SettingHelper::rotationDuration)
        .field("rotationEase", &SettingHelper::rotationEase)
        .field("expandDuration", &SettingHelper::expandDuration)
        .field("collapseDuration", &SettingHelper::collapseDuration)
        .field("expandEase", &SettingHelper::expandEase)
        .field("collapseEase", &SettingHelper::collapseEase)
        .field("expandFadeDuration", &SettingHelper::expandFadeDuration)
        .field("collapseFadeDuration", &SettingHelper::collapseFadeDuration);
}

void SettingHelper::whenStarted() {
    pw::UiButton* button = mainButton.get();
    if (!button) return;
    button->addPressHandler(Press::bind<&SettingHelper::ShowMenu>(*this));
    _mainButtonT = &button->transform();
    // Last among its siblings, so it is drawn over the items stacked under it.
    button->transform().setAsLastSibling();
    // A screen 1080 high gives 30 - 120 = -90 per item, so the items open downwards. It is worked
    // out once, at the start.
    _spacing = pw::Vec3(0.0f, 30.0f - world().screenSize().y / 9.0f, 0.0f);
    ResetItems();
}

void SettingHelper::whenDestroyed() {
    // Binding the same method and object again gives the handler to remove. It has to go because
    // the button may outlive this component.
    if (pw::UiButton* button = mainButton.get()) button->removePressHandler(Press::bind<&SettingHelper::ShowMenu>(*this));
}

// Reads _mainButtonT unchecked, so it may run only after whenStarted has set it.
void SettingHelper::ResetItems() {
    const pw::Vec3 home = _mainButtonT->position();
    for (const auto& item : items) {
        if (item) item->transform().setPosition(home);
    }
}

void SettingHelper::ShowMenu() {
    pw::Transform* main = _mainButtonT.get();
    if (!main) return;
    const bool wasOpen = _isExpand;
    _isExpand = !_isExpand;
    pw::Tweens& tweens = world().system<pw::Tweens>();
    // Read on each press, so the menu opens from wherever the button is now.
    const pw::Vec3 home = main->position();
    for (std::size_t i = 0; i < items.size(); ++i) {
        pw::SceneObject* item = items[i].get();
        // An empty slot still uses up its index, which leaves a gap in the opened menu.
        if (!item) continue;
        pw::UiImage* image = imageOf(*item);
        if (wasOpen) {
            tweens.move(item->transform(), home, collapseDuration).setEase(collapseEase);
            if (image) pw::tweenFade(tweens, *image, 0.0f, collapseFadeDuration);
            continue;
        }
        // With a spacing of -90 the third item opens 270 below the button. The offset shifts the
        // first item alone.
        pw::Vec3 open = home + _spacing * static_cast<float>(i + 1);
        if (i == 0) open = open - offset;
        tweens.move(item->transform(), open, expandDuration).setEase(expandEase);
        if (image) {
            // Starting from transparent makes the fade visible even for an image that has not been
            // through a collapse yet.
            image->color.a = 0.0f;
            pw::tweenFade(tweens, *image, 1.0f, expandFadeDuration);
        }
    }
    // The previous press left the button turned; going back to upright first gives this press a
    // full half turn as well, whether the menu opens or closes.
    main->setRotation(pw::Quat::identity());
    tweens.rotate(*main, pw::Vec3(0.0f, 0.0f, 180.0f), rotationDuration).setEase(rotationEase);
}

} // namespace GameAssets::Scripts::GameHelper
