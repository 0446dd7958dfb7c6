#pragma once
// The on and off icons of the three settings switches (sound, music, vibration), and the presses
// that flip a switch: the saved record changes and is saved at once, then the image shows the icon
// of the switch as it now stands.

#include "engine/assets/DataAsset.h"

#include <memory>

namespace pw {
class Sprite;
class UiImage;
class World;
} // namespace pw

namespace GameAssets::Scripts::GameModel {

class AudioAsset final : public pw::DataAsset {
public:
    static void RegisterFields();

    // The record is the save manager's of `world` at the time of the call, so a scene reload that
    // makes a new manager is followed. With `change` false only the icon is brought in line.
    void SetSound(pw::World& world, pw::UiImage* imgSound, bool change) const;
    void SetMusic(pw::World& world, pw::UiImage* imgMusic, bool change) const;
    void SetVibration(pw::World& world, pw::UiImage* imgVibration, bool change) const;

    std::shared_ptr<pw::Sprite> uiSoundOn;
    std::shared_ptr<pw::Sprite> uiSoundOff;
    std::shared_ptr<pw::Sprite> uiMusicOn;
    std::shared_ptr<pw::Sprite> uiMusicOff;
    std::shared_ptr<pw::Sprite> uiVibrationOn;
    std::shared_ptr<pw::Sprite> uiVibrationOff;
};

} // namespace GameAssets::Scripts::GameModel
