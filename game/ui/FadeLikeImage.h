#pragma once
// Makes a branch of the interface fade with one image: after every frame the fade group on this
// object takes the image's alpha. For a menu item whose widget fades only its first image (the
// settings menu), so that the icon and the label on it fade along.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/KeptComponent.h"

namespace pw {
class FadeGroup;
class UiImage;
}

namespace GameAssets::Scripts::GameUI {

class FadeLikeImage : public pw::Component {
public:
    static void RegisterFields();

    pw::Ref<pw::UiImage> image;

protected:
    void afterFrame() override;

private:
    pw::KeptComponent<pw::FadeGroup> _group;
};

} // namespace GameAssets::Scripts::GameUI
