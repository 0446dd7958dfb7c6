#include "engine/audio/SoundPlayback.h"

#include "engine/audio/SilentAudioBackend.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/World.h"

#include <algorithm>
#include <cassert>

namespace pw {

SoundPlayback::SoundPlayback() : _backend(std::make_shared<SilentAudioBackend>()) {}

void SoundPlayback::setBackend(std::shared_ptr<AudioBackend> backend) {
    assert(backend && "the audio model needs a backend; use SilentAudioBackend for none");
    _backend = std::move(backend);
}

void SoundPlayback::runPhase(World& world, FramePhase) {
    const float seconds = world.clock().deltaTime;
    _advancing = true;
    const std::size_t count = _sources.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (SoundSource* source = _sources[i].get()) source->advance(seconds);
    }
    _advancing = false;
    std::erase_if(_sources, [](const Ref<SoundSource>& s) { return !s; });
}

void SoundPlayback::track(SoundSource& source) {
    if (std::find(_sources.begin(), _sources.end(), &source) == _sources.end()) _sources.emplace_back(&source);
}

void SoundPlayback::untrack(SoundSource& source) {
    for (Ref<SoundSource>& slot : _sources) {
        if (slot == &source) slot.reset();
    }
    if (!_advancing) std::erase_if(_sources, [](const Ref<SoundSource>& s) { return !s; });
}

} // namespace pw
