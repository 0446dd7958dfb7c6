#pragma once
// The world system that runs the audio model: once per frame, after the after-frame calls, every
// live sound source moves on by the frame's game time (so pausing game time pauses the model) and
// passes what changed to the backend. The program sets a device backend; by default sound goes to
// a silent one that records the calls.

#include "engine/audio/AudioBackend.h"
#include "engine/core/DeferredList.h"
#include "engine/core/WorldSystem.h"

#include <memory>

namespace pw {

class SoundSource;

class SoundPlayback : public WorldSystem {
public:
    SoundPlayback();

    /// Set it before anything plays: voices already sounding are not moved to the new backend.
    void setBackend(std::shared_ptr<AudioBackend> backend);
    AudioBackend& backend() { return *_backend; }
    VoiceId nextVoice() { return ++_lastVoice; }

    PhaseSet phases() const override { return {FramePhase::AfterFrameCalls}; }
    void runPhase(World& world, FramePhase phase) override;
    void track(SoundSource& source);
    void untrack(SoundSource& source);

private:
    std::shared_ptr<AudioBackend> _backend;
    VoiceId _lastVoice = 0;
    DeferredList<SoundSource> _sources;
};

} // namespace pw
