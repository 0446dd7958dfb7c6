/*
 * Writes each device call into a log and keeps the set of sounding voices apart from it, so
 * trimming or clearing the log never changes which voices count as sounding.
 */
#include "engine/audio/SilentAudioBackend.h"

#include "engine/audio/SoundClip.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace pw {

// The oldest calls go in one block once twice the kept number piled up, so recording stays cheap.
void SilentAudioBackend::record(AudioCall call) {
    _calls.push_back(std::move(call));
    // With 1024 kept, the 2048th call drops the oldest 1024.
    if (_calls.size() >= 2 * CALLS_KEPT) _calls.erase(_calls.begin(), _calls.end() - static_cast<std::ptrdiff_t>(CALLS_KEPT));
}

void SilentAudioBackend::startVoice(const VoiceStart& start) {
    record({AudioCall::Kind::Start, start.voice, start.clip ? start.clip->name : std::string(), start.volume,
                      start.loop});
    _sounding.insert(start.voice);
}

void SilentAudioBackend::stopVoice(VoiceId voice) {
    record({AudioCall::Kind::Stop, voice, {}, 0.0f, false});
    // An unknown id changes nothing in the set, though its call is still logged.
    _sounding.erase(voice);
}

void SilentAudioBackend::setVoiceVolume(VoiceId voice, float volume) {
    record({AudioCall::Kind::Volume, voice, {}, volume, false});
}

void SilentAudioBackend::setVoicePitch(VoiceId voice, float pitch) {
    record({AudioCall::Kind::Pitch, voice, {}, pitch, false});
}

// Counts only what is still in the log; calls already trimmed or cleared are missing from the
// result.
std::size_t SilentAudioBackend::count(AudioCall::Kind kind) const {
    return static_cast<std::size_t>(
        std::count_if(_calls.begin(), _calls.end(), [kind](const AudioCall& c) { return c.kind == kind; }));
}

} // namespace pw
