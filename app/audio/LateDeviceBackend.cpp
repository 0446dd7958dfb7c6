/*
 * Passes voice calls straight to the device once there is one. Before openNow(), looping voices
 * wait in a map keyed by voice id that stop, volume and pitch calls edit in place, so opening
 * replays only their current state.
 */
#include "app/audio/LateDeviceBackend.h"

namespace pw::app {

void LateDeviceBackend::openNow() {
    if (_opened) return;
    _opened = true;
    _device = _open();
    _open = nullptr;
    if (_device) {
        for (const auto& [voice, start] : _looping) _device->startVoice(start);
    }
    // Emptied even when no device came: with _opened set nothing is kept again, so later calls
    // find no voice.
    _looping.clear();
}

void LateDeviceBackend::startVoice(const pw::VoiceStart& start) {
    if (_device) {
        _device->startVoice(start);
    } else if (!_opened && start.loop) {
        _looping[start.voice] = start;
    }
}

void LateDeviceBackend::stopVoice(pw::VoiceId voice) {
    if (_device) {
        _device->stopVoice(voice);
    } else {
        _looping.erase(voice);
    }
}

void LateDeviceBackend::setVoiceVolume(pw::VoiceId voice, float volume) {
    if (_device) {
        _device->setVoiceVolume(voice, volume);
    } else if (auto kept = _looping.find(voice); kept != _looping.end()) {
        kept->second.volume = volume;
    }
}

void LateDeviceBackend::setVoicePitch(pw::VoiceId voice, float pitch) {
    if (_device) {
        _device->setVoicePitch(voice, pitch);
    } else if (auto kept = _looping.find(voice); kept != _looping.end()) {
        kept->second.pitch = pitch;
    }
}

} // namespace pw::app
