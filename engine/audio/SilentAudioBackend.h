#pragma once
// The backend of headless runs and tests: plays nothing and records the calls it is given, in
// order, so that a test can check what a device would have been told. Only the newest calls are
// kept (at least CALLS_KEPT), so a long headless run does not grow with every sound it plays.

#include "engine/audio/AudioBackend.h"

#include <cstddef>
#include <set>
#include <string>
#include <vector>

namespace pw {

struct AudioCall {
    enum class Kind { Start, Stop, Volume, Pitch };
    Kind kind = Kind::Start;
    VoiceId voice = 0;
    /// The clip's name (Start only).
    std::string clip;
    /// Volume for Start and Volume, pitch for Pitch.
    float value = 0.0f;
    /// Start only.
    bool loop = false;
};

class SilentAudioBackend : public AudioBackend {
public:
    static constexpr std::size_t CALLS_KEPT = 1024;

    void startVoice(const VoiceStart& start) override;
    void stopVoice(VoiceId voice) override;
    void setVoiceVolume(VoiceId voice, float volume) override;
    void setVoicePitch(VoiceId voice, float pitch) override;

    const std::vector<AudioCall>& calls() const { return _calls; }
    std::size_t count(AudioCall::Kind kind) const;
    /// Voices started and not stopped since.
    const std::set<VoiceId>& soundingVoices() const { return _sounding; }
    void clear() { _calls.clear(); }

private:
    void record(AudioCall call);

    std::vector<AudioCall> _calls;
    std::set<VoiceId> _sounding;
};

} // namespace pw
