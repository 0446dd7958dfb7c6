#pragma once
// The audio model's device backend on OpenAL Soft: each voice is one OpenAL source on a buffer of
// its clip (decoded once per clip and kept). It opens either the system's output device or a
// loopback device that renders the mix into memory on request, so that a run with no sound card
// can still hear itself (`--audio-out`). Opening fails softly: the caller keeps the silent backend.

#include "app/audio/ClipDecoder.h"
#include "app/audio/OpenAlLibrary.h"
#include "engine/audio/AudioBackend.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace pw::app {

class OpenAlAudioBackend final : public pw::AudioBackend {
public:
    /// The default output device; null (with `why`) when there is none or no OpenAL at all.
    static std::unique_ptr<OpenAlAudioBackend> openDevice(std::filesystem::path assetsFolder, std::string& why);
    /// A loopback device mixing 16-bit stereo at `sampleRate`; null (with `why`) when unavailable.
    static std::unique_ptr<OpenAlAudioBackend> openLoopback(std::filesystem::path assetsFolder, int sampleRate,
                                                            std::string& why);
    ~OpenAlAudioBackend() override;
    OpenAlAudioBackend(const OpenAlAudioBackend&) = delete;
    OpenAlAudioBackend& operator=(const OpenAlAudioBackend&) = delete;

    void startVoice(const pw::VoiceStart& start) override;
    void stopVoice(pw::VoiceId voice) override;
    void setVoiceVolume(pw::VoiceId voice, float volume) override;
    void setVoicePitch(pw::VoiceId voice, float pitch) override;

    /// Holds `decoded` as the clip's samples from now on, so that its voices start without decoding
    /// it (a clip already held keeps what it has).
    void keepDecoded(const std::shared_ptr<const pw::SoundClip>& clip, const DecodedClip& decoded);

    /// Loopback only: mixes the next `frames` stereo frames and appends them to `out`.
    void render(std::size_t frames, std::vector<std::int16_t>& out);
    int sampleRate() const { return _sampleRate; }

private:
    OpenAlAudioBackend(const OpenAlLibrary& al, ALCdevice* device, ALCcontext* context, std::filesystem::path assets,
                       int sampleRate);
    /// 0 when the clip has nothing to play (logged once per clip).
    ALuint bufferOf(const std::shared_ptr<const pw::SoundClip>& clip);
    ALuint bufferFrom(const std::shared_ptr<const pw::SoundClip>& clip, const DecodedClip& decoded);
    void current() const;
    /// Deletes the stopped voices whose fade is over (`all`: every one).
    void reapFaded(bool all = false);

    const OpenAlLibrary& _al;
    ALCdevice* _device = nullptr;
    ALCcontext* _context = nullptr;
    std::filesystem::path _assets;
    int _sampleRate = 0;
    // Keyed by the clip object; the clip is kept alive with its buffer, so the key cannot be reused.
    std::map<const pw::SoundClip*, std::pair<std::shared_ptr<const pw::SoundClip>, ALuint>> _buffers;
    std::map<pw::VoiceId, ALuint> _sources;
    /// Stopped voices, silenced and waiting for the mixer to have ramped them down.
    struct Fading {
        ALuint source = 0;
        std::chrono::steady_clock::time_point since;
        float gain = 0.0f;    // loopback: the gain it has come down to
        bool silent = false;  // loopback: at 0, with the ramp's end mixed
    };
    /// Loopback: a stopped voice goes from its gain to 0 over 10 ms, in steps of 64 frames.
    static constexpr std::size_t FADE_STEP = 64;
    static constexpr std::size_t FADE_FRAMES = 441;
    /// The output device mixes in updates of some tens of milliseconds.
    static constexpr std::chrono::milliseconds FADE_TIME{100};
    std::vector<Fading> _fading;
};

} // namespace pw::app
