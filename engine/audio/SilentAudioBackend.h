#pragma once
// The backend of headless runs and tests: plays nothing and records every call it is given, in
// order, so that a test can check what a device would have been told.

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
    std::vector<AudioCall> _calls;
    std::set<VoiceId> _sounding;
};

} // namespace pw
