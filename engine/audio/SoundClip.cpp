/*
 * Builds clips in two ways: from samples, which fix the length, or from a stated length with the
 * samples left empty.
 */
#include "engine/audio/SoundClip.h"

#include <cassert>

namespace pw {

std::shared_ptr<SoundClip> SoundClip::fromSamples(std::string clipName, std::vector<float> interleaved, int channels,
                                                  int sampleRate) {
    assert(channels > 0 && sampleRate > 0 && "a clip needs at least one channel and a positive sample rate");
    auto clip = std::make_shared<SoundClip>();
    clip->name = std::move(clipName);
    clip->channels = channels;
    clip->sampleRate = sampleRate;
    // 88200 values in 2 channels at 44100 per second give 1 second. This has to come before the
    // move below, which takes the values away.
    clip->length = static_cast<float>(static_cast<double>(interleaved.size()) / channels / sampleRate);
    clip->samples = std::move(interleaved);
    return clip;
}

std::shared_ptr<SoundClip> SoundClip::ofLength(std::string clipName, float seconds, int channels, int sampleRate) {
    auto clip = std::make_shared<SoundClip>();
    clip->name = std::move(clipName);
    clip->length = seconds;
    clip->channels = channels;
    clip->sampleRate = sampleRate;
    return clip;
}

} // namespace pw
