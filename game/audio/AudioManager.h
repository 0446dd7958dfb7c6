#pragma once
// Owns the game's two sound sources, effects and music. When it is created it turns the saved sound
// and music switches into volumes (exactly 1 or 0), starts "Background" when music is on, and wires
// the three switch buttons. Music is started or stopped only then: a later press changes the volume.
// Named clips play once as a one-shot, or several times in a row, a start every half clip length.

#include "engine/core/Handle.h"
#include "engine/tasks/DetachedTask.h"
#include "game/audio/AndroidVibration.h"
#include "game/core/BaseSingleton.h"
#include "game/core/Enums.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pw {
class SoundClip;
class SoundSource;
class UiButton;
class UiImage;
} // namespace pw

namespace GameAssets::Scripts::GameModel {
class AudioAsset;
class AudioConfig;
} // namespace GameAssets::Scripts::GameModel

namespace GameAssets::Scripts::GameManager {

class AudioManager : public GameBase::BaseSingleton<AudioManager> {
public:
    void StopMusic();
    /// `loopTimes` below 2 plays the clip once over whatever sounds; from 2 on, the clip becomes the
    /// sound source's and starts `loopTimes` times, half its length apart in game time.
    void PlaySoundLoop(std::string_view clipName, std::int32_t loopTimes);
    void StopSound();

    /// The short effects of the round: a handle pressed and released, the finish, the win. Played
    /// once on the sound source, so the sound switch governs them; nothing without a manager.
    static void PlayEffect(pw::World& world, std::string_view clipName);
    static constexpr std::string_view PRESS = "Press";
    static constexpr std::string_view RELEASE = "Release";
    static constexpr std::string_view FINISH = "Finish";
    static constexpr std::string_view WIN = "Win";
    /// A short pulse of the platform's vibrator (a handle pressed, the finish, the win) while the
    /// vibration switch is on; nothing without a manager or a vibrator.
    static void PlayVibrate(pw::World& world, General::VibrationType type);

    static void RegisterFields();

    std::vector<std::shared_ptr<GameModel::AudioConfig>> audioClips;
    std::shared_ptr<GameModel::AudioAsset> audioAsset;
    pw::Ref<pw::SoundSource> audioSound;
    /// Whether the music loops is this source's own setting.
    pw::Ref<pw::SoundSource> audioMusic;
    pw::Ref<pw::UiButton> btnSound;
    pw::Ref<pw::UiImage> imgSound;
    pw::Ref<pw::UiButton> btnMusic;
    pw::Ref<pw::UiImage> imgMusic;
    pw::Ref<pw::UiButton> btnVibration;
    pw::Ref<pw::UiImage> imgVibration;

protected:
    void whenCreated() override;
    void whenDestroyed() override;

private:
    void PlayMusic(std::string_view clipName);
    std::shared_ptr<pw::SoundClip> GetClip(std::string_view soundName) const;
    pw::DetachedTask Loop(std::shared_ptr<pw::SoundClip> clip, std::int32_t loop);
    void StartLoop(std::shared_ptr<pw::SoundClip> clip, std::int32_t loop);
    void OnEnableAudio();
    void OnUpdateVolume();
    void OnPressSound();
    void OnPressMusic();
    void OnPressVibration();
    void ShowSavedIcons();

    /// Made at the first pulse, from the platform the program installed.
    std::unique_ptr<AndroidVibration> _vibration;
    /// Plays made so far by the current repetition; two repetitions at once share it.
    std::int32_t _loop = 0;
};

} // namespace GameAssets::Scripts::GameManager
