/*
 * Keeps the list of tracked sound sources and the one backend they all talk to. Sources add and
 * remove themselves, and each run of the phase advances them by the clock's delta.
 */
#include "engine/audio/SoundPlayback.h"

#include "engine/audio/SilentAudioBackend.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/World.h"

#include <cassert>

namespace pw {

// Starting with a silent backend means backend() has an object to return before any device is set.
SoundPlayback::SoundPlayback() : _backend(std::make_shared<SilentAudioBackend>()) {}

void SoundPlayback::setBackend(std::shared_ptr<AudioBackend> backend) {
    assert(backend && "the audio model needs a backend; use SilentAudioBackend for none");
    _backend = std::move(backend);
}

void SoundPlayback::runPhase(World& world, FramePhase) {
    const float seconds = world.clock().deltaTime;
    _sources.forEach([seconds](SoundSource& source) { source.advance(seconds); });
}

void SoundPlayback::track(SoundSource& source) { _sources.add(source); }

void SoundPlayback::untrack(SoundSource& source) { _sources.remove(source); }

} // namespace pw
