#include "engine/audio/SilentAudioBackend.h"

#include "engine/audio/SoundClip.h"

#include <algorithm>

namespace pw {

void SilentAudioBackend::startVoice(const VoiceStart& start) {
    _calls.push_back({AudioCall::Kind::Start, start.voice, start.clip ? start.clip->name : std::string(), start.volume,
                      start.loop});
    _sounding.insert(start.voice);
}

void SilentAudioBackend::stopVoice(VoiceId voice) {
    _calls.push_back({AudioCall::Kind::Stop, voice, {}, 0.0f, false});
    _sounding.erase(voice);
}

void SilentAudioBackend::setVoiceVolume(VoiceId voice, float volume) {
    _calls.push_back({AudioCall::Kind::Volume, voice, {}, volume, false});
}

void SilentAudioBackend::setVoicePitch(VoiceId voice, float pitch) {
    _calls.push_back({AudioCall::Kind::Pitch, voice, {}, pitch, false});
}

std::size_t SilentAudioBackend::count(AudioCall::Kind kind) const {
    return static_cast<std::size_t>(
        std::count_if(_calls.begin(), _calls.end(), [kind](const AudioCall& c) { return c.kind == kind; }));
}

} // namespace pw
