#pragma once
// What the sound device is told: voices start (a clip with volume, pitch, loop and an offset),
// stop, and change volume or pitch. The audio model (sources advanced by SoundPlayback) decides;
// the backend only carries it out, so the game runs the same with the silent backend of headless
// runs and tests as with the device backend of the program.

#include <cstdint>
#include <memory>

namespace pw {

class SoundClip;

using VoiceId = std::uint32_t;

struct VoiceStart {
    /// Never 0; unique for the run of one playback system.
    VoiceId voice = 0;
    std::shared_ptr<const SoundClip> clip;
    /// 0..1, the source's volume (zero when muted) times a one-shot's scale.
    float volume = 1.0f;
    /// Playback speed; 1 is as recorded.
    float pitch = 1.0f;
    bool loop = false;
    /// Seconds into the clip to start from.
    float offset = 0.0f;
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void startVoice(const VoiceStart& start) = 0;
    /// Also sent for voices that ran to their end, so the device may free them; unknown ids are ignored.
    virtual void stopVoice(VoiceId voice) = 0;
    virtual void setVoiceVolume(VoiceId voice, float volume) = 0;
    virtual void setVoicePitch(VoiceId voice, float pitch) = 0;
};

} // namespace pw
