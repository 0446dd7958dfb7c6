#pragma once
// A sound source on a scene object: plays its clip from the start (play), stops (stop), and plays
// other clips once over it without replacing its clip (playOneShot). The world's SoundPlayback
// advances every playing voice with game time and tells the audio backend what to do; a clip that
// does not loop stops after its length divided by the pitch. A source that goes off stops sounding.

#include "engine/audio/AudioBackend.h"
#include "engine/core/Component.h"

#include <memory>
#include <optional>
#include <vector>

namespace pw {

class SoundClip;

struct SoundVoice {
    VoiceId id = 0;
    std::shared_ptr<SoundClip> clip;
    /// Seconds into the clip.
    float position = 0.0f;
    /// Multiplies the source's volume (one-shots), 0..1.
    float volumeScale = 1.0f;
    bool loop = false;
    /// Game time (World clock) of the start. A voice started inside a frame has not sounded for any
    /// of that frame's delta, so its first advance covers only the game time since its start.
    double startedAt = 0.0;
    bool fresh = true;
    float toldVolume = 0.0f;
    float toldPitch = 1.0f;
};

class SoundSource : public Component {
public:
    /// Plays `clip` from its start, cutting off a play in progress (one-shots go on). Logs and
    /// plays nothing without a clip or while the source is off.
    void play();
    /// Stops the clip and every one-shot.
    void stop();
    /// The clip or any one-shot is sounding.
    bool isPlaying() const { return _main.has_value() || !_oneShots.empty(); }
    /// Plays `once` to its end at volume x volumeScale (0..1), alongside whatever plays; `clip` stays.
    void playOneShot(std::shared_ptr<SoundClip> once, float volumeScale = 1.0f);
    /// Seconds into the clip being played; 0 when it is not playing.
    float time() const { return _main ? _main->position : 0.0f; }

    /// Moves every voice on by `seconds` of game time (less for voices started this frame), ends the
    /// finished ones and passes volume and pitch changes to the backend. Called by SoundPlayback once per frame.
    void advance(float seconds);

    std::shared_ptr<SoundClip> clip;
    /// 0..1; values outside are clamped when the device is told.
    float volume = 1.0f;
    /// Playback speed, > 0; 1 is as recorded. At 0 or below the voices stand still.
    float pitch = 1.0f;
    /// The clip starts again at its end instead of stopping (one-shots never loop).
    bool loop = false;
    /// Silences the source without stopping it.
    bool mute = false;
    /// Plays the clip each time the source becomes live.
    bool playOnStart = false;

protected:
    void whenEnabled() override;
    void whenDisabled() override;

private:
    void begin(SoundVoice& voice);
    void end(const SoundVoice& voice);
    /// Advances one voice; false once it has run to its end.
    bool advanceVoice(SoundVoice& voice, float seconds);
    float deviceVolume(const SoundVoice& voice) const;
    float devicePitch() const;
    AudioBackend& backend();

    std::optional<SoundVoice> _main;
    std::vector<SoundVoice> _oneShots;
};

} // namespace pw
