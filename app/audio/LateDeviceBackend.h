#pragma once
// A sound device opened only once sound can play. A browser plays none before the player's first
// touch, and making its audio context costs the page's start a long task (about 80 ms on a first
// visit) for nothing: the page opens the device at that touch instead. Until the device is open the
// looping voices (the music) are kept with their latest volume and pitch and start when it opens; a
// one-shot started before could not have been heard and is dropped. A device that cannot be opened
// leaves the game silent.

#include "engine/audio/AudioBackend.h"

#include <functional>
#include <map>
#include <memory>

namespace pw::app {

class LateDeviceBackend final : public pw::AudioBackend {
public:
    /// Opens the device; null when there is none (it has said why).
    using Open = std::function<std::shared_ptr<pw::AudioBackend>()>;

    explicit LateDeviceBackend(Open open) : _open(std::move(open)) {}

    /// Opens the device the first time and starts the kept voices on it; later calls do nothing.
    void openNow();
    bool opened() const { return _opened; }

    void startVoice(const pw::VoiceStart& start) override;
    void stopVoice(pw::VoiceId voice) override;
    void setVoiceVolume(pw::VoiceId voice, float volume) override;
    void setVoicePitch(pw::VoiceId voice, float pitch) override;

private:
    Open _open;
    bool _opened = false;
    std::shared_ptr<pw::AudioBackend> _device;
    std::map<pw::VoiceId, pw::VoiceStart> _looping;
};

} // namespace pw::app
