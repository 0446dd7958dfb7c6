#pragma once
// The title screen: "Level n" for the saved level and a tap-to-play button that starts the
// bystanders' talk. The first talk to end slides the camera into place and starts the round; a
// class-wide flag lets only that first one through until the screen is destroyed with its scene.

#include "engine/core/Handle.h"
#include "engine/math/Vec3.h"
#include "game/ui/BaseUI.h"

namespace pw {
class UiButton;
class UiImage;
class UiLabel;
class UiRect;
} // namespace pw

namespace GameAssets::Scripts::GameUI::UIPlay::GamePlay {

class UIPlaySgp : public GameBase::BaseUI {
public:
    static void RegisterFields();

    /// Whether the camera move has been started in this world's scene (one flag per world, shared
    /// by every title screen in it; the title's destruction clears it).
    static bool& CameraMoveStarted(pw::World& world);

protected:
    void whenCreated() override;
    void whenDestroyed() override;

private:
    void OnTapToPlay();
    /// The CameraMove handler.
    void CameraMove();

    /// The background; the author's look only.
    pw::Ref<pw::UiImage> imgBg;
    /// Hides the title and starts the talk.
    pw::Ref<pw::UiButton> btnTapToPlay;
    /// Layout of the title; the author's look only.
    pw::Ref<pw::UiRect> rtTitle;
    /// Layout of the tap-to-play button; the author's look only.
    pw::Ref<pw::UiRect> rtTapToPlay;
    /// Unused by the code; kept for the author's scenes.
    pw::Vec3 minScale{};
    /// Shows "Level n".
    pw::Ref<pw::UiLabel> txtTitle;
    /// Seconds of the camera's slide to x = 0.
    float lerpSpeed = 0.25f;
    /// Unused by the code; kept for the author's scenes.
    float bgSpeed = 1.5f;
    /// Unused by the code; kept for the author's scenes.
    float baseAnchoredY = 100.0f;
};

} // namespace GameAssets::Scripts::GameUI::UIPlay::GamePlay
