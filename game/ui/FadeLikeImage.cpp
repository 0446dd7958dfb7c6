/*
 * Copies one image's alpha to the fade group on the same object, after each frame.
 */
#include "game/ui/FadeLikeImage.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/UiImage.h"

namespace GameAssets::Scripts::GameUI {

void FadeLikeImage::RegisterFields() {
    pw::ComponentTypes::global().add<FadeLikeImage>("FadeLikeImage").field("image", &FadeLikeImage::image);
}

void FadeLikeImage::afterFrame() {
    const pw::UiImage* followed = image.get();
    pw::FadeGroup* group = _group.on(object());
    // With either one absent nothing is written, so the group keeps its last alpha.
    if (followed && group) group->alpha = followed->color.a;
}

} // namespace GameAssets::Scripts::GameUI
