/*
 * Keeps the voices of one source, at most one for its clip plus a list of one-shots, and mirrors
 * them to the backend. Starting a voice goes through begin(), which gives it an id and tells the
 * device; advance() then moves its position and decides when it ends. The device is never asked
 * how far it got, so the position kept here is what counts.
 */
#include "engine/audio/SoundSource.h"

#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundPlayback.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

#include <cmath>

namespace pw {

namespace {

// NaN counts as silence: a broken volume must not reach the device.
float unitRange(float value) { return value > 0.0f ? (value < 1.0f ? value : 1.0f) : 0.0f; }

} // namespace

void SoundSource::play() {
    if (!live()) {
        Log::warning("audio: [source \"" + object().path() + "\"] cannot play while switched off");
        return;
    }
    // Ended before the clip is checked, so play() on a source without a clip still cuts off the
    // old sound.
    if (_main) end(*_main);
    _main.reset();
    if (!clip) {
        Log::warning("audio: [source \"" + object().path() + "\"] has no clip to play");
        return;
    }
    SoundVoice voice;
    voice.clip = clip;
    voice.loop = loop;
    // Fills in the id and the told values, so it must run before the voice is moved into its
    // place.
    begin(voice);
    _main = std::move(voice);
}

void SoundSource::stop() {
    if (_main) end(*_main);
    _main.reset();
    for (const SoundVoice& voice : _oneShots) end(voice);
    _oneShots.clear();
}

void SoundSource::playOneShot(std::shared_ptr<SoundClip> once, float volumeScale) {
    if (!live()) {
        Log::warning("audio: [source \"" + object().path() + "\"] cannot play while switched off");
        return;
    }
    if (!once) {
        Log::warning("audio: [source \"" + object().path() + "\"] was given no clip to play once");
        return;
    }
    SoundVoice voice;
    voice.clip = std::move(once);
    voice.volumeScale = unitRange(volumeScale);
    begin(voice);
    _oneShots.push_back(std::move(voice));
}

void SoundSource::advance(float seconds) {
    if (_main && !advanceVoice(*_main, seconds)) _main.reset();
    // advanceVoice has already sent the stop for a finished voice; here only its record goes.
    std::erase_if(_oneShots, [&](SoundVoice& voice) { return !advanceVoice(voice, seconds); });
}

bool SoundSource::advanceVoice(SoundVoice& voice, float seconds) {
    if (voice.fresh) {
        voice.fresh = false;
        // A voice started at 2.00 and first advanced at 2.01 moves by 0.01, however long the
        // frame's delta is.
        seconds = static_cast<float>(world().clock().time - voice.startedAt);
    }
    voice.position += seconds * devicePitch();
    const float length = voice.clip->length;
    if (voice.position >= length) {
        if (!voice.loop) {
            end(voice);
            return false;
        }
        // Keeps the overshoot so that loops stay in time: position 5.5 in a clip of 2 seconds
        // becomes 1.5. A length of 0 is kept away from fmod, which would give NaN.
        voice.position = length > 0.0f ? std::fmod(voice.position, length) : 0.0f;
    }
    // The loop flag is read once at the start: the device cannot change it on a sounding voice.
    const float volumeNow = deviceVolume(voice);
    // Compared with what the device last heard, so an unchanged volume costs no call.
    if (volumeNow != voice.toldVolume) {
        voice.toldVolume = volumeNow;
        backend().setVoiceVolume(voice.id, volumeNow);
    }
    const float pitchNow = devicePitch();
    if (pitchNow != voice.toldPitch) {
        voice.toldPitch = pitchNow;
        backend().setVoicePitch(voice.id, pitchNow);
    }
    return true;
}

void SoundSource::begin(SoundVoice& voice) {
    voice.id = world().system<SoundPlayback>().nextVoice();
    voice.startedAt = world().clock().time;
    voice.toldVolume = deviceVolume(voice);
    voice.toldPitch = devicePitch();
    backend().startVoice({voice.id, voice.clip, voice.toldVolume, voice.toldPitch, voice.loop, voice.position});
}

void SoundSource::end(const SoundVoice& voice) { backend().stopVoice(voice.id); }

float SoundSource::deviceVolume(const SoundVoice& voice) const {
    // Clamped before scaling: volume 1.5 with scale 0.5 gives 0.5, not 0.75.
    return mute ? 0.0f : unitRange(volume) * voice.volumeScale;
}

float SoundSource::devicePitch() const { return pitch > 0.0f ? pitch : 0.0f; }

AudioBackend& SoundSource::backend() { return world().system<SoundPlayback>().backend(); }

void SoundSource::whenEnabled() {
    world().system<SoundPlayback>().track(*this);
    if (playOnStart && clip) play();
}

void SoundSource::whenDisabled() {
    // Voices must end first, since an untracked source is no longer advanced and could not finish
    // them.
    stop();
    world().system<SoundPlayback>().untrack(*this);
}

} // namespace pw
