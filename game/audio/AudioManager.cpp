/*
 * Connects the saved sound, music and vibration switches with the two sound sources and the
 * vibrator. A press on sound or music first flips the saved record through the AudioAsset, then
 * OnUpdateVolume reads the record back into volumes, so that order matters. A volume of 1 doubles
 * as the sign that music is on. PlayEffect and PlayVibrate find the world's manager themselves,
 * and clips are looked up by name in audioClips.
 */
#include "game/audio/AudioManager.h"

#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/HapticsAccess.h"
#include "engine/tasks/Tasks.h"
#include "engine/tasks/Wait.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "game/audio/AudioAsset.h"
#include "game/audio/AudioConfig.h"
#include "game/data/UserDataManager.h"

namespace GameAssets::Scripts::GameManager {

namespace {

using Press = pw::UiButton::PressHandler;

} // namespace

void AudioManager::RegisterFields() {
    // The strings are the names scene data uses, so changing one cuts existing scenes off from the
    // field. Run-time state such as _loop is not registered.
    pw::ComponentTypes::global()
        .add<AudioManager>("AudioManager")
        .field("isDontDestroy", &AudioManager::isDontDestroy)
        .field("audioClips", &AudioManager::audioClips)
        .field("audioAsset", &AudioManager::audioAsset)
        .field("audioSound", &AudioManager::audioSound)
        .field("audioMusic", &AudioManager::audioMusic)
        .field("btnSound", &AudioManager::btnSound)
        .field("imgSound", &AudioManager::imgSound)
        .field("btnMusic", &AudioManager::btnMusic)
        .field("imgMusic", &AudioManager::imgMusic)
        .field("btnVibration", &AudioManager::btnVibration)
        .field("imgVibration", &AudioManager::imgVibration);
}

// The icons show the saved switches from the start: a menu that says "on" over a switch saved
// off is wrong to the player.
void AudioManager::whenCreated() {
    BaseSingleton::whenCreated();
    OnEnableAudio();
    ShowSavedIcons();
    // Each handler added here needs its removal in whenDestroyed, where a newly bound delegate of
    // the same method and object stands for it.
    if (auto* b = btnSound.get()) b->addPressHandler(Press::bind<&AudioManager::OnPressSound>(*this));
    if (auto* b = btnMusic.get()) b->addPressHandler(Press::bind<&AudioManager::OnPressMusic>(*this));
    if (auto* b = btnVibration.get()) b->addPressHandler(Press::bind<&AudioManager::OnPressVibration>(*this));
}

// The buttons may outlive the manager (a duplicate removes itself, the canvas stays).
void AudioManager::whenDestroyed() {
    if (auto* b = btnSound.get()) b->removePressHandler(Press::bind<&AudioManager::OnPressSound>(*this));
    if (auto* b = btnMusic.get()) b->removePressHandler(Press::bind<&AudioManager::OnPressMusic>(*this));
    if (auto* b = btnVibration.get()) b->removePressHandler(Press::bind<&AudioManager::OnPressVibration>(*this));
    BaseSingleton::whenDestroyed();
}

void AudioManager::OnPressSound() {
    if (audioAsset) audioAsset->SetSound(world(), imgSound.get(), true);
    OnUpdateVolume();
}

// Music switched on is heard at once: a music source that was never started (music off at
// creation) starts now instead of waiting for the next scene.
void AudioManager::OnPressMusic() {
    if (audioAsset) audioAsset->SetMusic(world(), imgMusic.get(), true);
    OnUpdateVolume();
    const pw::SoundSource* music = audioMusic.get();
    // Switching music off only sets the volume to 0, so a source that is still playing goes on
    // from where it is rather than beginning again.
    if (music && music->volume >= 1.0f && !music->isPlaying()) PlayMusic("Background");
}

void AudioManager::ShowSavedIcons() {
    if (!audioAsset) return;
    audioAsset->SetSound(world(), imgSound.get(), false);
    audioAsset->SetMusic(world(), imgMusic.get(), false);
    audioAsset->SetVibration(world(), imgVibration.get(), false);
}

void AudioManager::OnPressVibration() {
    // There is no volume to update: PlayVibrate reads the saved switch at each pulse.
    if (audioAsset) audioAsset->SetVibration(world(), imgVibration.get(), true);
}

void AudioManager::OnEnableAudio() {
    // Must come first, since the test below reads the volume it sets.
    OnUpdateVolume();
    const pw::SoundSource* music = audioMusic.get();
    if (music && music->volume >= 1.0f) {
        PlayMusic("Background");
    } else {
        StopMusic();
    }
}

void AudioManager::OnUpdateVolume() {
    const UserDataManager* udm = UserDataManager::Instance(world());
    // Without a save manager both volumes keep their present values, and OnEnableAudio then
    // decides by those.
    if (!udm) {
        pw::Log::error("AudioManager: [" + object().path() + "] no save manager to read the switches from");
        return;
    }
    if (auto* sound = audioSound.get()) sound->volume = udm->userDataSave.sound ? 1.0f : 0.0f;
    // Callers test for 1.0f or more, so a level between 0 and 1 would count as music switched off.
    if (auto* music = audioMusic.get()) music->volume = udm->userDataSave.music ? 1.0f : 0.0f;
}

void AudioManager::PlayMusic(std::string_view clipName) {
    std::shared_ptr<pw::SoundClip> clip = GetClip(clipName);
    pw::SoundSource* music = audioMusic.get();
    if (!clip || !music) return;
    music->clip = std::move(clip);
    music->play();
}

std::shared_ptr<pw::SoundClip> AudioManager::GetClip(std::string_view soundName) const {
    for (const auto& entry : audioClips) {
        // The first match wins. Its clip may be null, which callers treat like an unknown name.
        if (entry && entry->clipName == soundName) return entry->clipSound;
    }
    return nullptr;
}

void AudioManager::PlaySoundLoop(std::string_view clipName, std::int32_t loopTimes) {
    std::shared_ptr<pw::SoundClip> clip = GetClip(clipName);
    pw::SoundSource* sound = audioSound.get();
    if (!clip || !sound) return;
    // Zero and negative counts also play once, and the source keeps the clip it has.
    if (loopTimes < 2) {
        sound->playOneShot(std::move(clip));
        return;
    }
    _loop = 0;
    sound->clip = clip;
    StartLoop(std::move(clip), loopTimes);
}

void AudioManager::StartLoop(std::shared_ptr<pw::SoundClip> clip, std::int32_t loop) {
    world().system<pw::Tasks>().run(Loop(std::move(clip), loop), "AudioManager.Loop", *this);
}

// Each run is one play and one wait, then a new task for the next. With a count of 3 and a clip of
// 2 seconds, _loop goes 1, 2, 3 and the plays start at 0, 1 and 2 seconds; after the third, 3 < 3
// fails and the chain ends. The clip is taken by value, so the coroutine keeps it alive across the
// wait.
pw::DetachedTask AudioManager::Loop(std::shared_ptr<pw::SoundClip> clip, std::int32_t loop) {
    ++_loop;
    if (auto* sound = audioSound.get()) sound->play();
    co_await pw::waitSeconds(clip->length / 2.0f);
    // The task is dropped with the manager, so `this` is alive here.
    if (_loop < loop) StartLoop(clip, loop);
}

void AudioManager::StopMusic() {
    if (auto* music = audioMusic.get(); music && music->isPlaying()) music->stop();
}

void AudioManager::StopSound() {
    if (auto* sound = audioSound.get(); sound && sound->isPlaying()) sound->stop();
}

void AudioManager::PlayVibrate(pw::World& world, General::VibrationType type) {
    AudioManager* audio = Instance(world);
    const UserDataManager* data = UserDataManager::Instance(world);
    if (!audio || !data || !data->userDataSave.vibration) return;
    // Made only once the switch is found on, then kept, so that the system level it reads and its
    // note of having logged a missing vibrator last from pulse to pulse.
    if (!audio->_vibration) audio->_vibration = std::make_unique<AndroidVibration>(world.system<pw::HapticsAccess>().platform());
    audio->_vibration->Haptic(type);
}

void AudioManager::PlayEffect(pw::World& world, std::string_view clipName) {
    if (AudioManager* audio = Instance(world)) audio->PlaySoundLoop(clipName, 1);
}

} // namespace GameAssets::Scripts::GameManager
