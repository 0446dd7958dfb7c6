/*
 * Brings both kinds of clip to interleaved 16-bit samples. decode passes a clip with a file name
 * to decodeFile and converts the float samples of other clips itself.
 */
#include "app/audio/ClipDecoder.h"

#include "engine/audio/SoundClip.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include <stb_vorbis.h>

namespace pw::app {

pw::Result<DecodedClip> ClipDecoder::decodeFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return pw::Error{"audio: [" + file.string() + "] cannot be read"};
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    int channels = 0;
    int rate = 0;
    short* output = nullptr;
    const int frames = stb_vorbis_decode_memory(bytes.data(), static_cast<int>(bytes.size()), &channels, &rate, &output);
    // output may still be null here, which free accepts, so one branch serves each kind of
    // failure.
    if (frames < 0 || !output || channels < 1 || rate < 1) {
        std::free(output);
        return pw::Error{"audio: [" + file.string() + "] is not an Ogg Vorbis file that can be decoded"};
    }
    DecodedClip clip;
    clip.channels = channels;
    clip.sampleRate = rate;
    // The decoder counts frames, one sample per channel, so 1000 stereo frames are 2000 values.
    clip.samples.assign(output, output + static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels));
    std::free(output);
    return clip;
}

pw::Result<DecodedClip> ClipDecoder::decode(const pw::SoundClip& clip, const std::filesystem::path& assetsFolder) {
    if (!clip.file.empty()) return decodeFile(assetsFolder / clip.file);
    DecodedClip out;
    out.channels = clip.channels;
    out.sampleRate = clip.sampleRate;
    out.samples.reserve(clip.samples.size());
    for (float s : clip.samples) {
        // NaN becomes silence and the rest is clamped, so the scaled value fits 16 bits: 1.0 gives
        // 32767, 0.5 gives 16384 and -3.0 gives -32767.
        const float clamped = std::isnan(s) ? 0.0f : (s < -1.0f ? -1.0f : (s > 1.0f ? 1.0f : s));
        out.samples.push_back(static_cast<std::int16_t>(std::lround(clamped * 32767.0f)));
    }
    return out;
}

} // namespace pw::app
