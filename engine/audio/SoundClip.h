#pragma once
// A piece of recorded sound: its length, channel count and sample rate, with the samples in memory
// (made in code) or a file the device backend streams or decodes. Clips are shared assets; sound
// sources play them.

#include "engine/core/Asset.h"

#include <memory>
#include <string>
#include <vector>

namespace pw {

class SoundClip : public Asset {
public:
    /// A clip of samples in memory (interleaved, -1..1), its length derived from their count.
    static std::shared_ptr<SoundClip> fromSamples(std::string clipName, std::vector<float> interleaved, int channels,
                                                  int sampleRate);
    /// A clip of a given length with nothing in memory: a file, or silence in tests.
    static std::shared_ptr<SoundClip> ofLength(std::string clipName, float seconds, int channels = 2,
                                               int sampleRate = 44100);

    bool hasSamples() const { return !samples.empty(); }

    /// Seconds, >= 0.
    float length = 0.0f;
    /// 1 (mono) or more.
    int channels = 2;
    /// Samples per second per channel, > 0.
    int sampleRate = 44100;
    /// Interleaved samples, -1..1; empty when the sound is in `file`.
    std::vector<float> samples;
    /// Sound file for the device backend, relative to the assets folder; empty for none.
    std::string file;
};

} // namespace pw
