/*
 * Flips a saved settings switch and picks the icon that matches it. The three setters differ only
 * in what they pass to flip(): the member of the saved record, the manager's method that stores
 * it, and the pair of icons. The record is reached through the save manager of the given world, so
 * no copy of the switch is kept here.
 */
#include "game/audio/AudioAsset.h"

#include "engine/assets/DataTypes.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UiImage.h"
#include "game/data/UserDataManager.h"

namespace GameAssets::Scripts::GameModel {

namespace {

using GameManager::UserDataManager;

// Flips one saved switch (through the manager, which saves) and shows its icon.
void flip(pw::World& world, pw::UiImage* image, bool change, bool UserDataSave::*saved,
          void (UserDataManager::*store)(bool), const std::shared_ptr<pw::Sprite>& on,
          const std::shared_ptr<pw::Sprite>& off) {
    UserDataManager* udm = UserDataManager::Instance(world);
    if (!udm) {
        pw::Log::error("AudioAsset: [settings switch] no save manager to read the switch from");
        return;
    }
    // The flag is read directly but written through the manager's method. A saved true with
    // `change` set stores false, and the icon choice, which reads the record afresh, then takes
    // the off icon.
    if (change) (udm->*store)(!(udm->userDataSave.*saved));
    // A null image is allowed: the switch still flips, only no icon is set.
    if (image) image->sprite = udm->userDataSave.*saved ? on : off;
}

} // namespace

void AudioAsset::RegisterFields() {
    pw::DataTypes::global()
        .add<AudioAsset>("AudioAsset")
        .field("uiSoundOn", &AudioAsset::uiSoundOn)
        .field("uiSoundOff", &AudioAsset::uiSoundOff)
        .field("uiMusicOn", &AudioAsset::uiMusicOn)
        .field("uiMusicOff", &AudioAsset::uiMusicOff)
        .field("uiVibrationOn", &AudioAsset::uiVibrationOn)
        .field("uiVibrationOff", &AudioAsset::uiVibrationOff);
}

void AudioAsset::SetSound(pw::World& world, pw::UiImage* imgSound, bool change) const {
    flip(world, imgSound, change, &UserDataSave::sound, &UserDataManager::SetSound, uiSoundOn, uiSoundOff);
}

void AudioAsset::SetMusic(pw::World& world, pw::UiImage* imgMusic, bool change) const {
    flip(world, imgMusic, change, &UserDataSave::music, &UserDataManager::SetMusic, uiMusicOn, uiMusicOff);
}

void AudioAsset::SetVibration(pw::World& world, pw::UiImage* imgVibration, bool change) const {
    flip(world, imgVibration, change, &UserDataSave::vibration, &UserDataManager::SetVibration, uiVibrationOn,
         uiVibrationOff);
}

} // namespace GameAssets::Scripts::GameModel
